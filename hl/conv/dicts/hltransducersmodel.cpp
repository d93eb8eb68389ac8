/*
 * Presents a dictionary's transducers as a table of name and type, and narrows it with proxy
 * models. The base model follows the dictionary's append and remove signals and listens to each
 * item for changes of its texts. Each proxy reads transducers through a row provider, which can be
 * another proxy, so filters can be stacked and a row is resolved step by step down to the base
 * model. In-place renaming goes through the modification tracker.
 */
#include "hl/conv/dicts/hltransducersmodel.h"

#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/conv/dicts/hltransducerparamconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

namespace {
class HLTransducersModelParamName final : public TableParameter<HLConfigTransducer *>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducersModel)
public:
    QString name() const override { return tr("Name"); }
    int defaultWidth() const override { return 175; }
    QVariant value(HLConfigTransducer *transducer, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
            return transducer->displayName();
        return QVariant();
    }
    bool setValue(HLConfigTransducer *transducer, const QVariant &value, int role) override
    {
        // Only a finished edit renames; other roles are refused.
        if (role != Qt::EditRole)
            return false;
        // The new name comes back through the transducer's modified signal.
        HLConfigModificationTracker::instance()->execute(
            new HLTransducerParamConfigOpRename(*transducer, value.toString()));
        return false;
    }
};

// Has no setValue of its own and reports each cell as read-only, so a transducer's type cannot be
// changed in the table.
class HLTransducersModelParamType final : public TableParameter<HLConfigTransducer *>
{
    Q_DECLARE_TR_FUNCTIONS(HLTransducersModel)
public:
    QString name() const override { return tr("Type"); }
    int defaultWidth() const override { return 155; }
    bool isReadOnly(HLConfigTransducer *) const override { return true; }
    QVariant value(HLConfigTransducer *transducer, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
            return transducer->typeRef()->displayText();
        return QVariant();
    }
};
} // namespace

HLTransducersModel::HLTransducersModel(QObject *parent)
    : TableParamsModel<HLConfigTransducer>(parent)
{
    addParam(new HLTransducersModelParamName);
    addParam(new HLTransducersModelParamType);
}

HLTransducersModel::~HLTransducersModel() = default;

void HLTransducersModel::setTransducers(HLConfigTransducers *transducers)
{
    // Without this, additions and removals in the previous dictionary would still alter the rows
    // of the new one.
    if (m_transducers)
        disconnect(m_transducers, nullptr, this, nullptr);
    m_transducers = transducers;
    // Replaces all rows at once; a null dictionary leaves the table empty.
    resetItems(transducers ? transducers->transducers() : QList<HLConfigTransducer *>());
    if (transducers) {
        connect(transducers, &HLConfigTransducers::transducerAppend, this, &HLTransducersModel::onTransducerAppend);
        connect(transducers, &HLConfigTransducers::transducerRemoved, this, &HLTransducersModel::onTransducerRemoved);
    }
}

// A row outside the list, such as the -1 of an empty selection, gives null.
HLConfigTransducer *HLTransducersModel::transducerAt(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

int HLTransducersModel::rowOf(const HLObjectInstanceRef &ref) const
{
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->instanceRef() == ref)
            return row;
    }
    return -1;
}

int HLTransducersModel::rowOf(const HLConfigTransducer *transducer) const
{
    return transducer ? itemRow(transducer) : -1;
}

void HLTransducersModel::onTransducerAppend(HLConfigTransducer &transducer, int pos)
{
    if (!m_transducers)
        return;
    // A negative or too large position means the end: with 5 items, both -1 and 9 become 5, while
    // 2 stays 2.
    if (pos < 0 || pos > items.size())
        pos = items.size();
    insertItem(pos, &transducer);
}

void HLTransducersModel::onTransducerRemoved(HLConfigTransducer &transducer)
{
    if (m_transducers)
        removeItemAt(itemRow(&transducer));
}

void HLTransducersModel::itemAdded(int, HLConfigTransducer *item)
{
    // The row is looked up when the signal comes, because it shifts as other items come and go. An
    // item added at row 3 sits at row 2 after a removal above it, and a captured 3 would refresh
    // the wrong row.
    const auto update = [this, item]() {
        const int row = itemRow(item);
        if (row >= 0)
            rowChanged(row);
    };
    connect(item, &HLStoredObject::modified, this, update);
    // The type's name shows in both columns.
    connect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this, update);
}

void HLTransducersModel::itemRemoved(int, HLConfigTransducer *item)
{
    // Also drops the lambda connections, as they were made with this model as receiver. Otherwise
    // a removed item that lives on would keep calling the model, and one added again would be
    // connected twice.
    disconnect(item, nullptr, this, nullptr);
}

// ---- filters

HLTransducersProxyModel::HLTransducersProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

HLTransducersProxyModel::~HLTransducersProxyModel() = default;

// The provider is stored before the source model is set, since filtering the new rows already asks
// it for transducers.
void HLTransducersProxyModel::setSourceProvider(HLModelRowTransducerProvider *provider)
{
    m_source = provider;
    setSourceModel(provider ? provider->model() : nullptr);
    invalidateFilter();
}

// Takes a row of the source, as filterAcceptsRow receives it, whereas transducerAt takes a row of
// this proxy.
HLConfigTransducer *HLTransducersProxyModel::sourceTransducer(int sourceRow) const
{
    return m_source ? m_source->transducerAt(sourceRow) : nullptr;
}

HLConfigTransducer *HLTransducersProxyModel::transducerAt(int row) const
{
    if (!m_source || row < 0 || row >= rowCount())
        return nullptr;
    // With source rows 0 to 3 of which only 0 and 2 pass in that order, row 1 here maps to source
    // row 2, and the provider is asked for that one.
    return m_source->transducerAt(mapToSource(index(row, 0)).row());
}

int HLTransducersProxyModel::fromSourceRow(int sourceRow) const
{
    if (sourceRow < 0 || !sourceModel())
        return -1;
    // A row that the filter hides maps to an invalid index, whose row is -1, so hidden and unknown
    // transducers look the same to the caller.
    return mapFromSource(sourceModel()->index(sourceRow, 0)).row();
}

int HLTransducersProxyModel::rowOf(const HLObjectInstanceRef &ref) const
{
    return m_source ? fromSourceRow(m_source->rowOf(ref)) : -1;
}

int HLTransducersProxyModel::rowOf(const HLConfigTransducer *transducer) const
{
    // The provider first finds the row in its own numbering, which is then mapped to this proxy.
    // If the provider is a proxy too, it does the same one level down.
    return m_source ? fromSourceRow(m_source->rowOf(transducer)) : -1;
}

void HLTransducersContextFilterModel::setContext(const HLConfigDataConverterContext *context,
                                                 const HLConfigChannelDataDescr *input)
{
    m_context = context;
    m_input = input;
    invalidateFilter();
}

bool HLTransducersContextFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Until both parts are set there is nothing to judge by, so every row passes.
    if (!m_context || !m_input)
        return true;
    const HLConfigTransducer *transducer = sourceTransducer(sourceRow);
    return transducer && transducer->isApplicable(m_context, m_input);
}

void HLTransducersFilterModel::setFilter(HLConfigTransducerFilter *filter)
{
    // The old filter must stop triggering refreshes here once it is replaced.
    if (m_filter)
        disconnect(m_filter, nullptr, this, nullptr);
    m_filter = filter;
    // A change inside the filter alters which rows pass, so the rows are checked again each time
    // it reports one.
    if (filter)
        connect(filter, &HLConfigTransducerFilter::modified, this, &HLTransducersFilterModel::invalidateFilter);
    invalidateFilter();
}

bool HLTransducersFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!m_filter)
        return true;
    const HLConfigTransducer *transducer = sourceTransducer(sourceRow);
    // A row for which the source gives no transducer is rejected before the filter is asked.
    return transducer && m_filter->check(*transducer);
}
