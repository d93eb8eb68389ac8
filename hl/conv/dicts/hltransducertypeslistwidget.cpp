/*
 * Shows transducer types in a table fed by a model through a context filter. Row numbers from the
 * view are filter rows, so currentType() and selectType() go through the filter and not the model.
 */
#include "hl/conv/dicts/hltransducertypeslistwidget.h"

#include "hl/widgets/tables/tableparamsview.h"

#include <QItemSelectionModel>

HLTransducerTypesListWidget::HLTransducerTypesListWidget(QWidget *parent)
    : HLDictionaryListWidget(parent, QStringLiteral("HLTransducerTypesListWidget"), QSize(400, 300))
{
    m_filter.setSourceProvider(&m_model);
    setListModel(&m_model, &m_filter);
    // Must come after setListModel(): a Qt view gets a new selection model along with its model.
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTransducerTypesListWidget::currentTypeChanged);
}

HLTransducerTypesListWidget::~HLTransducerTypesListWidget()
{
    // Done in this destructor because the models are members, gone by the time the base destructor
    // runs.
    saveViewState();
}

void HLTransducerTypesListWidget::setConfig(HLConfigTransducerTypes *types, bool editEnabled,
                                            const HLConfigDataConverterContext *context,
                                            const HLConfigChannelDataDescr *input)
{
    // Set before the types, so their rows are filtered from the start.
    if (context && input)
        m_filter.setContext(context, input);
    m_model.setTypes(types);
    m_model.readOnly = !editEnabled;
    setViewEditEnabled(editEnabled);
}

HLConfigTransducerType *HLTransducerTypesListWidget::currentType() const
{
    return m_filter.rowType(currentRow());
}

HLConfigInstanceIDNamedObject *HLTransducerTypesListWidget::currentItem() const
{
    return currentType();
}

void HLTransducerTypesListWidget::selectType(const HLConfigTransducerType *type)
{
    // A type that is null, unknown or filtered out gives -1, and the selection stays.
    const int row = m_filter.typeRow(type);
    if (row >= 0)
        view()->selectRow(row);
}
