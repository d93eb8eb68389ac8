/*
 * Filters rows by asking the context for each source row's channel and the filter for its verdict.
 * It is also a channel provider itself, answering in its own row numbers.
 */
#include "hl/widgets/channels/hlchannelsfiltermodel.h"

#include "hl/config/channels/hlconfigchannelsfilter.h"

HLChannelsFilterModel::HLChannelsFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

HLChannelsFilterModel::~HLChannelsFilterModel()
{
    delete m_filter;
}

void HLChannelsFilterModel::setFilter(HLConfigChannelsFilter *filter)
{
    if (filter == m_filter)
        return;
    // Deleting the old filter also ends its connection, so only the current filter can trigger
    // refiltering.
    delete m_filter;
    m_filter = filter;
    if (m_filter)
        connect(m_filter, &HLConfigChannelsFilter::modified, this, &HLChannelsFilterModel::invalidateFilter);
    invalidateFilter();
}

void HLChannelsFilterModel::setFilterContext(HLModelRowChannelProvider *provider)
{
    m_context = provider;
    invalidateFilter();
}

bool HLChannelsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (!m_context || !m_filter)
        return true;
    // With both context and filter set, a row without a channel is hidden.
    const HLConfigChannel *ch = m_context->rowChannel(sourceRow);
    // The filters take a modifiable channel but only read it.
    return ch && m_filter->accepts(const_cast<HLConfigChannel *>(ch));
}

const HLConfigChannel *HLChannelsFilterModel::rowChannel(int row) const
{
    if (!m_context || !sourceModel())
        return nullptr;
    // The context counts source rows: if source row 0 is hidden, row 0 here asks for source row 1.
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? m_context->rowChannel(source.row()) : nullptr;
}
