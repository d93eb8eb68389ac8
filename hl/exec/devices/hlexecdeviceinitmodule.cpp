#include "hl/exec/devices/hlexecdeviceinitmodule.h"

#include "acq/devices/acqdevfwloader.h"
#include "acq/devices/acqdevice.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrortracker.h"

#include <QCoreApplication>

HLExecDeviceInitModule::~HLExecDeviceInitModule() = default;

namespace {

// Loads every firmware kind the device has not loaded yet; the first failure stops the rest.
class HLExecDeviceFwLoadInitModule final : public HLExecDeviceInitModule
{
    Q_DECLARE_TR_FUNCTIONS(HLExecDeviceFwLoadInitModule)
public:
    using HLExecDeviceInitModule::HLExecDeviceInitModule;

    void addChannelConverters(int, HLChannelDataConverterList &) override {}
    void preStart(const QSharedPointer<Acq::Device> &, HLErrorTracker *, const HLCancelIndicator *) override {}
    void initDevice(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                    const HLCancelIndicator *) override
    {
        Acq::DevFwLoader *loader = device ? device->devFwLoader() : nullptr;
        if (!loader)
            return;
        AcqError err;
        for (const QString &kind : loader->fwTypes()) {
            if (!loader->fwIsLoaded(kind, err) && err.isSuccess())
                loader->fwLoad(kind, QString(), nullptr, err);
            if (!err.isSuccess()) {
                const QString name = deviceConfig() ? deviceConfig()->displayName() : device->nameWithLocation();
                if (errors)
                    errors->addErrorMsg(tr("Cannot load device '%1' %2 firmware").arg(name, kind), err);
                break;
            }
        }
    }
};

} // namespace

HLExecDeviceInitModules::HLExecDeviceInitModules(HLConfigDevice *deviceConfig)
    : HLExecDeviceInitModule(deviceConfig)
{
    m_modules.emplace_back(new HLExecDeviceFwLoadInitModule(deviceConfig));
}

HLExecDeviceInitModules::~HLExecDeviceInitModules() = default;

void HLExecDeviceInitModules::addChannelConverters(int adcChannelIndex, HLChannelDataConverterList &converters)
{
    for (const auto &module : m_modules)
        module->addChannelConverters(adcChannelIndex, converters);
}

void HLExecDeviceInitModules::initDevice(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                                         const HLCancelIndicator *cancel)
{
    for (const auto &module : m_modules)
        module->initDevice(device, errors, cancel);
}

void HLExecDeviceInitModules::preStart(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                                       const HLCancelIndicator *cancel)
{
    for (const auto &module : m_modules)
        module->preStart(device, errors, cancel);
}
