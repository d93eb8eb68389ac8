#ifndef HLCONFIGCHANNELSELECTIONWIDGET_H
#define HLCONFIGCHANNELSELECTIONWIDGET_H

#include "hl/config/channels/hlconfigchannel.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class HLChannelsDefaultDisplayModel;
class HLConfigChannelsRef;
class TableParamsView;

// Picks one channel out of the channels of a reference: a table of them in the reference's own order, following
// its appends, removals and moves. A click selects, a double click also finishes. The table header is kept in
// the group "HLConfigChannelSelectionWidget". GUI thread only.
class HLConfigChannelSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLConfigChannelSelectionWidget(QWidget *parent = nullptr);
    ~HLConfigChannelSelectionWidget() override;

    // Shows ref's channels (ref not owned, may be null) and preselects current when the table holds it; the
    // preselection is not announced. Called once after construction.
    void setChannelsRef(const HLConfigChannelsRef *ref, HLConfigChannel *current);
    // Null when no channel is chosen.
    HLConfigChannel *currentChannel() const { return m_current; }

    TableParamsView *channelsView() const { return m_view; }
    HLChannelsDefaultDisplayModel *model() const { return m_model; }

signals:
    // The user has finished (a double click on a channel).
    void configFinish();
    void channelChanged(HLConfigChannel *ch);

public slots:
    // Leaves no channel chosen.
    void clearSelection();
    void selectionChanged(const QItemSelection &selected);
    void onDoubleClick(const QModelIndex &index);

private:
    HLConfigChannel *rowChannel(int row) const;

    HLChannelsDefaultDisplayModel *m_model;
    TableParamsView *m_view;
    QPointer<HLConfigChannel> m_current;
};

#endif // HLCONFIGCHANNELSELECTIONWIDGET_H
