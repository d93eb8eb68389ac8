#ifndef HLCONFIGDEVICE_H
#define HLCONFIGDEVICE_H

#include "acq/core/acqerror.h"
#include "hl/config/devices/hldevicechannelkind.h"
#include "hl/config/hlconfiginstanceidobject.h"

#include <QList>
#include <QSharedPointer>

#include <array>
#include <memory>

namespace Acq {
class Device;
class DeviceConfig;
class DeviceRef;
} // namespace Acq
class HLConfigChannel;
class HLConfigDevice;
class HLConfigDeviceChannel;
class HLConfigDeviceChannelSource;
class HLConfigInputSingleChannel;
class HLDevicePlugin;
class HLErrorsSource;

// The frame request generator of a device: the event channel whose events request frames. Stored {"Input"}.
class HLConfigDeviceFrameReqGen : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigDeviceFrameReqGen(HLConfigDevice *device);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    HLConfigInputSingleChannel *input() const { return m_input; }

private:
    HLConfigInputSingleChannel *m_input = nullptr;
};

// A detected device as the configuration sees it: a clone of its reference, the error of its opening and the
// device object found (null for a bare reference). Matches are decided through the device object when there is
// one, as the devices monitor decides them, else through the reference.
class HLConfigDeviceStateRef
{
public:
    HLConfigDeviceStateRef(const Acq::DeviceRef &ref, const AcqError &err,
                           const QSharedPointer<Acq::Device> &device = QSharedPointer<Acq::Device>());
    ~HLConfigDeviceStateRef();
    HLConfigDeviceStateRef(const HLConfigDeviceStateRef &) = delete;
    HLConfigDeviceStateRef &operator=(const HLConfigDeviceStateRef &) = delete;

    // ref names the device object exactly (match level 1), or the own reference names the same device.
    bool isSameDevice(const Acq::DeviceRef &ref) const;
    // The device object sits at ref's location, or the own reference names the same location.
    bool isSameLocation(const Acq::DeviceRef &ref) const;
    const Acq::DeviceRef &ref() const { return *m_ref; }
    const AcqError &error() const { return m_err; }
    const QSharedPointer<Acq::Device> &device() const { return m_device; }

private:
    std::unique_ptr<Acq::DeviceRef> m_ref;
    AcqError m_err;
    QSharedPointer<Acq::Device> m_device;
};

using HLConfigDeviceStateRefList = QList<QSharedPointer<HLConfigDeviceStateRef>>;

// One configured device: its kind, the reference to the physical device, the device library's
// configuration and the channels built from it. Devices form a tree owned by the devices module.
class HLConfigDevice : public HLConfigInstanceIDObject
{
    Q_OBJECT
public:
    // Takes the reference.
    HLConfigDevice(HLConfig *root, const HLDevicePlugin *plugin, Acq::DeviceRef *ref);
    ~HLConfigDevice() override;

    void loadInstConfig(const QJsonObject &json, AcqError &err) override;
    void saveInstConfig(QJsonObject &json) override;
    virtual QString customName() const { return m_customName; }
    virtual void setCustomName(const QString &name);

    const HLDevicePlugin *plugin() const { return m_plugin; }
    HLConfigDevice *parentDevice() const { return m_parent; }
    const QList<HLConfigDevice *> &children() const { return m_children; }
    Acq::DeviceRef *ref() const { return m_ref.get(); }
    const QSharedPointer<Acq::DeviceConfig> &devConfig() const { return m_devConfig; }
    HLConfigDeviceChannelSource *channelSource() const { return m_source; }
    // The channels of one kind, by channel number (also listed by the channel source, kinds in table order).
    const QList<HLConfigDeviceChannel *> &channels(HLDeviceChannelKindId kind) const
    {
        return m_channels.at(size_t(kind));
    }
    // The same list as the kind's class (Channel::staticKind).
    template <class Channel> QList<Channel *> channelsOf() const;
    HLConfigDeviceFrameReqGen *frameReqGen() const { return m_frameReqGen; }
    const QSharedPointer<HLConfigDeviceStateRef> &stateRef() const { return m_stateRef; }
    // The device's present errors (a child object); the devices tree marks a device that has any.
    HLErrorsSource *errorsSource() const { return m_errors; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool en);

    // Replaces the reference (taken); the configuration gets its type information.
    void setDeviceRef(Acq::DeviceRef *ref);
    // Inserts by reference position, after children of an equal position; returns the index. at >= 0: at that
    // index when the position order allows it there (a re-pointed child keeps its place).
    int appendChild(HLConfigDevice *child, int at = -1);
    void removeChild(HLConfigDevice *child);
    HLConfigChannel *findChannel(const QString &configKey) const;

    // The channels of the kind that are available and enabled.
    int enabledChannelsCount(HLDeviceChannelKindId kind) const;
    bool hasFrameReqGen() const;

    QString deviceTypeName() const;
    QString defaultName() const;
    QString displayName() const;
    QString customOrTypeName() const;
    QString treeName() const;

signals:
    void enableStateChanged(bool en);
    void customNameChanged(const QString &name);
    void childDeviceAppend(HLConfigDevice *dev);
    void childDeviceRemoved(HLConfigDevice *dev);
    void stateRefChanged();
    void deviceRefChanged(Acq::DeviceRef *ref, Acq::DeviceRef *prevRef);

public slots:
    void setDevStateRef(QSharedPointer<HLConfigDeviceStateRef> stateRef);
    void onllConfigChanged();

private:
    void createChannels();
    // Every channel checks whether it is usable now (announcing a change).
    void checkChannelsEnabled();

    const HLDevicePlugin *m_plugin;
    HLConfigDevice *m_parent = nullptr;
    QList<HLConfigDevice *> m_children;
    std::unique_ptr<Acq::DeviceRef> m_ref;
    QSharedPointer<Acq::DeviceConfig> m_devConfig;
    HLConfigDeviceChannelSource *m_source;
    std::array<QList<HLConfigDeviceChannel *>, size_t(HLDeviceChannelKindId::SyncMarks) + 1> m_channels;
    HLConfigDeviceFrameReqGen *m_frameReqGen = nullptr;
    HLErrorsSource *m_errors;
    QSharedPointer<HLConfigDeviceStateRef> m_stateRef;
    QString m_customName;
    bool m_enabled = true;
};

template <class Channel> QList<Channel *> HLConfigDevice::channelsOf() const
{
    QList<Channel *> list;
    for (HLConfigDeviceChannel *ch : channels(Channel::staticKind))
        list.append(static_cast<Channel *>(ch));
    return list;
}

#endif // HLCONFIGDEVICE_H
