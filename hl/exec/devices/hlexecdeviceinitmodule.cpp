/*
 * Runs the steps an opened device needs before it is configured: missing firmware is loaded, then
 * TEDS data is read into the sensors of the run's converters. HLExecDeviceInitModules forwards
 * each step to its modules in the order in which its constructor added them. The TEDS module works
 * in two stages: addChannelConverters collects the targets and initDevice later reads them all, so
 * without the first stage it has nothing to read. Errors are not returned but go to the tracker
 * passed in, and HLExecDeviceCtx passes one of its own to learn the outcome.
 */
#include "hl/exec/devices/hlexecdeviceinitmodule.h"

#include "acq/devices/acqdevfwloader.h"
#include "acq/devices/acqdevice.h"
#include "acq/devices/acqsensor.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"
#include "hl/exec/devices/hltedsinforeader.h"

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
            // Both calls share err. If the query itself fails, the load is skipped and the check
            // below reports the query's error.
            if (!loader->fwIsLoaded(kind, err) && err.isSuccess())
                loader->fwLoad(kind, QString(), nullptr, err);
            if (!err.isSuccess()) {
                // Without a configuration the message falls back to the name the device gives
                // itself.
                const QString name = deviceConfig() ? deviceConfig()->displayName() : device->nameWithLocation();
                if (errors)
                    errors->addErrorMsg(tr("Cannot load device '%1' %2 firmware").arg(name, kind), err);
                break;
            }
        }
    }
};

// Reads the TEDS of every channel whose converter asks for it into the run's sensors, before the device is
// configured; the configuration keeps its values.
class HLExecDeviceTedsInitModule final : public HLExecDeviceInitModule
{
public:
    using HLExecDeviceInitModule::HLExecDeviceInitModule;

    // Works in two passes, since the wish to read belongs to the configuration and the target to
    // the converter's sensor. The second pass walks the converter list, so two configurations that
    // share one converter do not add its target twice. An item keeps a bare pointer to the target,
    // which must stay valid until initDevice has read it.
    void addChannelConverters(int adcChannelIndex, HLChannelDataConverterList &converters) override
    {
        QList<HLChannelDataConverter *> asking;
        for (auto it = converters.byConfig().cbegin(); it != converters.byConfig().cend(); ++it) {
            const HLConfigChannelDataConverter *config = it.key();
            const auto *teds = config ? dynamic_cast<const HLConfigTransducerTEDSAccess *>(config->tedsAccess())
                                      : nullptr;
            if (teds && teds->readTedsDataOnStart())
                asking << it.value();
        }
        for (HLChannelDataConverter *conv : converters.converters()) {
            if (!asking.contains(conv))
                continue;
            Acq::Sensor *sensor = conv->sensor();
            Acq::TedsTransducer *target = sensor ? sensor->tedsTransducer() : nullptr;
            if (target)
                m_items.emplace_back(new HLTedsInfoReadItem{adcChannelIndex, target, sensor->typeInfo()});
        }
    }
    // m_items is not cleared, so a later init reads the same channels into the same targets again.
    void initDevice(const QSharedPointer<Acq::Device> &device, HLErrorTracker *errors,
                    const HLCancelIndicator *) override
    {
        if (m_items.empty() || !device)
            return;
        QList<HLTedsInfoReadItem *> items;
        // The reader gets plain pointers; m_items keeps the ownership.
        for (const auto &item : m_items)
            items << item.get();
        const HLCancelIndicator never;
        HLTedsInfoReader(deviceConfig(), items).read(device.data(), errors, &never);
    }
    void preStart(const QSharedPointer<Acq::Device> &, HLErrorTracker *, const HLCancelIndicator *) override {}

private:
    std::vector<std::unique_ptr<HLTedsInfoReadItem>> m_items;
};

} // namespace

HLExecDeviceInitModules::HLExecDeviceInitModules(HLConfigDevice *deviceConfig)
    : HLExecDeviceInitModule(deviceConfig)
{
    // The order counts: the TEDS read talks to the device, so it comes after the firmware was
    // loaded.
    m_modules.emplace_back(new HLExecDeviceFwLoadInitModule(deviceConfig));
    m_modules.emplace_back(new HLExecDeviceTedsInitModule(deviceConfig));
}

HLExecDeviceInitModules::~HLExecDeviceInitModules() = default;

void HLExecDeviceInitModules::addChannelConverters(int adcChannelIndex, HLChannelDataConverterList &converters)
{
    for (const auto &module : m_modules)
        module->addChannelConverters(adcChannelIndex, converters);
}

// A failing module does not hold back the next one: after a failed firmware load the TEDS read is
// still tried. The caller finds the failure only in the tracker.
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
