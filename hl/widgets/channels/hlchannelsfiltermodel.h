#ifndef HLCHANNELSFILTERMODEL_H
#define HLCHANNELSFILTERMODEL_H

#include "hl/widgets/channels/hlmodelrowchannelprovider.h"

#include <QSortFilterProxyModel>

class HLConfigChannelsFilter;

// Hides the rows whose channel a channel filter rejects. The rows' channels come from the source model's row-channel
// provider (the context); without a context or a filter every row shows. GUI thread only.
class HLChannelsFilterModel : public QSortFilterProxyModel, public HLModelRowChannelProvider
{
    Q_OBJECT
public:
    explicit HLChannelsFilterModel(QObject *parent = nullptr);
    ~HLChannelsFilterModel() override;

    // Takes ownership of filter (may be null) and deletes the previous one; filters again at once and on every
    // `modified` of the filter.
    void setFilter(HLConfigChannelsFilter *filter);
    HLConfigChannelsFilter *filter() const { return m_filter; }
    // The source model's provider (not owned); filters again.
    void setFilterContext(HLModelRowChannelProvider *provider);

    const HLConfigChannel *rowChannel(int row) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    HLModelRowChannelProvider *m_context = nullptr;
    HLConfigChannelsFilter *m_filter = nullptr;
};

#endif // HLCHANNELSFILTERMODEL_H
