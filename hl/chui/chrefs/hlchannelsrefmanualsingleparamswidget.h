#ifndef HLCHANNELSREFMANUALSINGLEPARAMSWIDGET_H
#define HLCHANNELSREFMANUALSINGLEPARAMSWIDGET_H

#include "hl/widgets/channels/hlchannelsrefparamswidget.h"

#include <QPointer>

class HLChannelsRefManualSingleConfig;
class HLConfigChannel;
class HLConfigChannelSelectionWidget;

// The editor of a single chosen channel: a picker over the reference's source; a pick sets the channel of the
// reference in place, a double click also finishes. GUI thread only.
class HLChannelsRefManualSingleParamsWidget : public HLChannelsRefParamsWidget
{
    Q_OBJECT
public:
    // ref: not owned, may be null.
    HLChannelsRefManualSingleParamsWidget(HLChannelsRefManualSingleConfig *ref, bool editEnabled,
                                          QWidget *parent = nullptr);
    ~HLChannelsRefManualSingleParamsWidget() override;

    bool canReset() const override;
    HLConfigChannelSelectionWidget *channelWidget() const { return m_channelWidget; }

public slots:
    // Leaves no channel chosen.
    void resetConfig() override;

private slots:
    void onChannelChanged(HLConfigChannel *ch);

private:
    QPointer<HLChannelsRefManualSingleConfig> m_ref;
    HLConfigChannelSelectionWidget *m_channelWidget;
};

#endif // HLCHANNELSREFMANUALSINGLEPARAMSWIDGET_H
