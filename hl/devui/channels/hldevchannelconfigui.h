#ifndef HLDEVCHANNELCONFIGUI_H
#define HLDEVCHANNELCONFIGUI_H

#include <QObject>

class HLChannelConfigRangeUI;
class HLConfigDevice;
class HLConfigDeviceChannel;

// One row of a device channel table: stands between the table and one configured device channel, answers whether
// the channel may be enabled, carries the kind's extra state (ranges, mode) and passes the channel's changes on as
// signals. Owned by its model; it never outlives it. GUI thread only.
class HLDevChannelConfigUI : public QObject
{
    Q_OBJECT
public:
    // The channel is not owned; it outlives the row.
    explicit HLDevChannelConfigUI(HLConfigDeviceChannel *channel);
    ~HLDevChannelConfigUI() override;

    // Whether the channel may be enabled now; the channel's availability by default. Called by the columns and
    // setEnabled.
    virtual bool canEnable() const;
    // The row's range list, or null (the default).
    virtual HLChannelConfigRangeUI *rangeUI();

    // Sets the enabled state: nothing (true) when the channel already has it; false when enabling is refused;
    // else applyEnabled, the device configuration brought up to date, configChanged, true.
    bool setEnabled(bool en);

    HLConfigDeviceChannel *channel() const { return m_channel; }
    // The device owning the channel.
    HLConfigDevice *device() const;
    // The channel's current number within its device's channels of its kind, from 0.
    int channelNum() const;
    // Available and enabled.
    bool isEnabled() const;

signals:
    void configChanged();
    void availabilityChanged();
    void enableStateChanged(bool en);

public slots:
    // Re-reads what the row caches from the configuration (nothing by default); called by the model's
    // updateAllData.
    virtual void update();

protected:
    // Writes the enabled state into the device configuration; called by setEnabled with a state the channel
    // does not have.
    virtual void applyEnabled(bool en) = 0;
    // Runs the device configuration's update() after a row changed it, so its derived values follow.
    void updateDevConfig() const;

private:
    HLConfigDeviceChannel *m_channel;
};

#endif // HLDEVCHANNELCONFIGUI_H
