/*
 * Supplies the rows of the transducer types table and narrows them to the types usable in a
 * context. The first model mirrors the dictionary: it copies the list in setTypes(), then follows
 * the append and removal signals, and repaints a row when its type reports a change. The filter
 * model sits on top and implements the same row lookup interface by translating row numbers to and
 * from the source. Renaming goes the other way, from the cell to an operation in the tracker, and
 * returns as a change signal.
 */
#include "hl/conv/dicts/hltransducertypesmodel.h"

#include "hl/conv/dicts/hltransducertypeparamconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

namespace {
class HLTransducerTypesModelParamCustomName final : public TableParameter<HLConfigTransducerType *>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducerTypesModel)
public:
    QString name() const override { return tr("Custom name"); }
    int defaultWidth() const override { return 175; }
    QVariant value(HLConfigTransducerType *type, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
            return type->customName();
        return QVariant();
    }
    // Returns false even after a rename was executed, because the model itself wrote nothing; the
    // repaint comes from the modified signal.
    bool setValue(HLConfigTransducerType *type, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The new name comes back through the type's modified signal; a refused one leaves the cell as it was.
        HLConfigModificationTracker::instance()->execute(
            new HLTransducerTypeParamConfigOpRename(*type, value.toString()));
        return false;
    }
};
} // namespace

HLTransducerTypesModel::HLTransducerTypesModel(QObject *parent)
    : TableParamsModel<HLConfigTransducerType>(parent)
{
    addParam(new HLTransducerTypesModelParamCustomName);
}

HLTransducerTypesModel::~HLTransducerTypesModel() = default;

void HLTransducerTypesModel::setTypes(HLConfigTransducerTypes *types)
{
    // Without this, the previous dictionary would go on adding and removing rows here.
    if (m_types)
        disconnect(m_types, nullptr, this, nullptr);
    m_types = types;
    resetItems(types ? types->types() : QList<HLConfigTransducerType *>());
    // Connected after the rows are rebuilt from the full list, so later signals bring just the
    // differences.
    if (types) {
        connect(types, &HLConfigTransducerTypes::typeAppend, this, &HLTransducerTypesModel::onTypeAppend);
        connect(types, &HLConfigTransducerTypes::typeRemoved, this, &HLTransducerTypesModel::onTypeRemoved);
    }
}

HLConfigTransducerType *HLTransducerTypesModel::rowType(int row) const
{
    // Callers pass -1 for "no row", so the range check covers both ends.
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

int HLTransducerTypesModel::typeRowByRef(const HLObjectInstanceRef &ref) const
{
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->instanceRef() == ref)
            return row;
    }
    return -1;
}

int HLTransducerTypesModel::typeRow(const HLConfigTransducerType *type) const
{
    return type ? itemRow(type) : -1;
}

void HLTransducerTypesModel::onTypeAppend(HLConfigTransducerType &type, int pos)
{
    if (!m_types)
        return;
    // An out-of-range position means the end: with 3 rows, both -1 and 5 become 3.
    if (pos < 0 || pos > items.size())
        pos = items.size();
    insertItem(pos, &type);
}

void HLTransducerTypesModel::onTypeRemoved(HLConfigTransducerType &type)
{
    if (!m_types)
        return;
    removeItemAt(itemRow(&type));
}

void HLTransducerTypesModel::itemAdded(int, HLConfigTransducerType *item)
{
    // The row is looked up at each signal and not captured, since insertions and removals shift
    // it.
    connect(item, &HLStoredObject::modified, this, [this, item]() {
        const int row = itemRow(item);
        if (row >= 0)
            rowChanged(row);
    });
}

void HLTransducerTypesModel::itemRemoved(int, HLConfigTransducerType *item)
{
    // A removed type may live on, and its changes must no longer reach this model.
    disconnect(item, nullptr, this, nullptr);
}

// ---- context filter

HLTransducerTypesContextFilterModel::HLTransducerTypesContextFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

HLTransducerTypesContextFilterModel::~HLTransducerTypesContextFilterModel() = default;

void HLTransducerTypesContextFilterModel::setSourceProvider(HLModelRowTransducerTypeProvider *provider)
{
    // Stored before setSourceModel(), because filterAcceptsRow() asks the provider for the type of
    // each row.
    m_source = provider;
    setSourceModel(provider ? provider->model() : nullptr);
    invalidateFilter();
}

void HLTransducerTypesContextFilterModel::setContext(const HLConfigDataConverterContext *context,
                                                     const HLConfigChannelDataDescr *input)
{
    m_context = context;
    m_input = input;
    // The rows depend on the context, which the proxy cannot see changing, so it has to be told to
    // filter again.
    invalidateFilter();
}

bool HLTransducerTypesContextFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // With an incomplete context the filter lets each row through.
    if (!m_source || !m_context || !m_input)
        return true;
    const HLConfigTransducerType *type = m_source->rowType(sourceRow);
    return type && type->isApplicable(m_context, m_input);
}

HLConfigTransducerType *HLTransducerTypesContextFilterModel::rowType(int row) const
{
    if (!m_source || row < 0 || row >= rowCount())
        return nullptr;
    // Translates to a source row first: if source rows 1 and 3 pass, filter row 1 is source row 3.
    return m_source->rowType(mapToSource(index(row, 0)).row());
}

int HLTransducerTypesContextFilterModel::fromSourceRow(int sourceRow) const
{
    // Passes a "not found" -1 straight through.
    if (sourceRow < 0 || !sourceModel())
        return sourceRow;
    // A row that is filtered out maps to an invalid index, whose row() is -1, so hidden and
    // unknown types look the same to callers.
    return mapFromSource(sourceModel()->index(sourceRow, 0)).row();
}

int HLTransducerTypesContextFilterModel::typeRowByRef(const HLObjectInstanceRef &ref) const
{
    // The source finds the type in its own numbering, and the result is then translated to a
    // filter row.
    return m_source ? fromSourceRow(m_source->typeRowByRef(ref)) : -1;
}

int HLTransducerTypesContextFilterModel::typeRow(const HLConfigTransducerType *type) const
{
    return m_source ? fromSourceRow(m_source->typeRow(type)) : -1;
}
