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
    // Whether the row may write the configuration by itself (a row following another one); true by default, false
    // on a read-only page.
    void setEditEnabled(bool en) { m_editEnabled = en; }
    bool isEditEnabled() const { return m_editEnabled; }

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
    // Disables the channel because the row lost its availability (another row took its input): nothing on a
    // read-only row or a disabled channel. A write made outside an operation (the configuration loaded or
    // refreshed) leaves the script modified.
    void disableUnavailable();

private:
    HLConfigDeviceChannel *m_channel;
    bool m_editEnabled = true;
};

#endif // HLDEVCHANNELCONFIGUI_H
