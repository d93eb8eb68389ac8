#ifndef HLEXECDEVICEINITMODULE_H
#define HLEXECDEVICEINITMODULE_H

#include <QSharedPointer>

#include <memory>
#include <vector>

namespace Acq {
class Device;
}
class HLCancelIndicator;
class HLChannelDataConverterList;
class HLConfigDevice;
class HLErrorTracker;

// One step set that brings a device of a run up to date. Failures go to the error tracker.
class HLExecDeviceInitModule
{
public:
    explicit HLExecDeviceInitModule(HLConfigDevice *deviceConfig)
        : m_deviceConfig(deviceConfig)
    {}
    virtual ~HLExecDeviceInitModule();

    // On the scheme's thread while the ADC source is built, once per available and enabled ADC channel;
    // adcChannelIndex counts every ADC channel of the configuration. Must not keep the list itself.
    virtual void addChannelConverters(int adcChannelIndex, HLChannelDataConverterList &converters) = 0;
    // On the device's init thread, after the device was opened and before it is configured.
    virtual void initDevice(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                            const HLCancelIndicator *cancel) = 0;
    // On the launcher's thread while the device context prepares acquisition.
    virtual void preStart(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                          const HLCancelIndicator *cancel) = 0;

    HLConfigDevice *deviceConfig() const { return m_deviceConfig; }

private:
    HLConfigDevice *m_deviceConfig;
};

// The fixed module set of a device (firmware loading first); each step runs every module in order.
class HLExecDeviceInitModules final : public HLExecDeviceInitModule
{
public:
    explicit HLExecDeviceInitModules(HLConfigDevice *deviceConfig);
    ~HLExecDeviceInitModules() override;

    void addChannelConverters(int adcChannelIndex, HLChannelDataConverterList &converters) override;
    void initDevice(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                    const HLCancelIndicator *cancel) override;
    void preStart(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                  const HLCancelIndicator *cancel) override;

private:
    std::vector<std::unique_ptr<HLExecDeviceInitModule>> m_modules;
};

#endif // HLEXECDEVICEINITMODULE_H
