/*
 * Shows transducers through a chain of models: the full list feeds the context filter, which feeds
 * the transducer filter, which feeds the view. Rows taken from the view therefore belong to the
 * last filter and are translated back through it.
 */
#include "hl/conv/dicts/hltransducerslistwidget.h"

#include "hl/widgets/tables/tableparamsview.h"

#include <QItemSelectionModel>

HLTransducersListWidget::HLTransducersListWidget(QWidget *parent)
    : HLDictionaryListWidget(parent, QStringLiteral("HLTransducersListWidget"), QSize(411, 277))
{
    m_contextFilter.setSourceProvider(&m_model);
    m_filter.setSourceProvider(&m_contextFilter);
    setListModel(&m_model, &m_filter);
    // Connected after setListModel, since a Qt view gets a new selection model whenever its model
    // is set.
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTransducersListWidget::currentTransducerChanged);
}

HLTransducersListWidget::~HLTransducersListWidget()
{
    // The models are members and still exist here; they are destroyed only after this body.
    saveViewState();
}

void HLTransducersListWidget::setConfig(HLConfigTransducers *transducers, bool editEnabled,
                                        const HLConfigDataConverterContext *context,
                                        const HLConfigChannelDataDescr *input, HLConfigTransducerFilter *filter)
{
    if (context && input)
        m_contextFilter.setContext(context, input);
    if (filter)
        m_filter.setFilter(filter);
    // The limits are in place before the rows arrive, so the new rows are filtered by them at
    // once.
    m_model.setTransducers(transducers);
    m_model.readOnly = !editEnabled;
    setViewEditEnabled(editEnabled);
}

HLConfigTransducer *HLTransducersListWidget::currentTransducer() const
{
    return m_filter.transducerAt(currentRow());
}

HLConfigInstanceIDNamedObject *HLTransducersListWidget::currentItem() const
{
    return currentTransducer();
}

void HLTransducersListWidget::selectTransducer(const HLConfigTransducer *transducer)
{
    // A transducer hidden by a filter has row -1, and the selection then stays unchanged.
    const int row = m_filter.rowOf(transducer);
    if (row >= 0)
        view()->selectRow(row);
}
