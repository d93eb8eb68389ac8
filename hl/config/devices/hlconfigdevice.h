#ifndef HLCONFIGDEVICE_H
#define HLCONFIGDEVICE_H

#include "acq/core/acqerror.h"
#include "hl/config/hlconfiginstanceidobject.h"

#include <QList>
#include <QSharedPointer>

#include <memory>

namespace Acq {
class DeviceConfig;
class DeviceRef;
} // namespace Acq
class HLConfigChannel;
class HLConfigChannelAdc;
class HLConfigChannelCntrIn;
class HLConfigChannelDac;
class HLConfigChannelDigIn;
class HLConfigChannelDigOut;
class HLConfigChannelSyncMarks;
class HLConfigDevice;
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

// What the device list last found out about a configured device: its reference and error.
class HLConfigDeviceStateRef
{
public:
    HLConfigDeviceStateRef(const Acq::DeviceRef &ref, const AcqError &err);
    ~HLConfigDeviceStateRef();

    bool isSameDevice(const Acq::DeviceRef &ref) const;
    bool isSameLocation(const Acq::DeviceRef &ref) const;
    const Acq::DeviceRef &ref() const { return *m_ref; }
    const AcqError &error() const { return m_err; }

private:
    std::unique_ptr<Acq::DeviceRef> m_ref;
    AcqError m_err;
};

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
    const QList<HLConfigChannelAdc *> &adcChannels() const { return m_adc; }
    const QList<HLConfigChannelDac *> &dacChannels() const { return m_dac; }
    const QList<HLConfigChannelDigOut *> &digOutChannels() const { return m_digOut; }
    const QList<HLConfigChannelDigIn *> &digInChannels() const { return m_digIn; }
    const QList<HLConfigChannelCntrIn *> &cntrInChannels() const { return m_cntrIn; }
    const QList<HLConfigChannelSyncMarks *> &syncMarksChannels() const { return m_syncMarks; }
    HLConfigDeviceFrameReqGen *frameReqGen() const { return m_frameReqGen; }
    const QSharedPointer<HLConfigDeviceStateRef> &stateRef() const { return m_stateRef; }
    // The device's present errors (a child object); the devices tree marks a device that has any.
    HLErrorsSource *errorsSource() const { return m_errors; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool en);

    // Replaces the reference (taken); the configuration gets its type information.
    void setDeviceRef(Acq::DeviceRef *ref);
    // Inserts by reference position, after children of an equal position; returns the index.
    int appendChild(HLConfigDevice *child);
    void removeChild(HLConfigDevice *child);
    HLConfigChannel *findChannel(const QString &configKey) const;

    int enabledAdcChannelsCount() const;
    int enabledDacChannelsCount() const;
    int enabledDigOutChannelsCount() const;
    int enabledDigInChannelsCount() const;
    int enabledCntrInChannelsCount() const;
    int enabledSyncMarksChannelsCount() const;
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

    const HLDevicePlugin *m_plugin;
    HLConfigDevice *m_parent = nullptr;
    QList<HLConfigDevice *> m_children;
    std::unique_ptr<Acq::DeviceRef> m_ref;
    QSharedPointer<Acq::DeviceConfig> m_devConfig;
    HLConfigDeviceChannelSource *m_source;
    QList<HLConfigChannelAdc *> m_adc;
    QList<HLConfigChannelDac *> m_dac;
    QList<HLConfigChannelDigOut *> m_digOut;
    QList<HLConfigChannelDigIn *> m_digIn;
    QList<HLConfigChannelCntrIn *> m_cntrIn;
    QList<HLConfigChannelSyncMarks *> m_syncMarks;
    HLConfigDeviceFrameReqGen *m_frameReqGen = nullptr;
    HLErrorsSource *m_errors;
    QSharedPointer<HLConfigDeviceStateRef> m_stateRef;
    QString m_customName;
    bool m_enabled = true;
};

#endif // HLCONFIGDEVICE_H
