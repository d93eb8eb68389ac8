/*
 * Runs the open, configure and close sequence around hooks supplied by the model and logs how each
 * step ended. A new configuration is cloned, bound to the device, handed to the hook and published
 * only if the hook succeeds; listeners are told after the locks are released. Device information
 * sits under its own mutex, and replacing it pushes the new type into the configuration and the
 * output objects.
 */
#include "acq/devices/acqdevice.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"

#include <QCoreApplication>
#include <QMetaType>

namespace Acq {

namespace {

// Goes through name(), which takes the information mutex, so it must not run in a thread that
// already holds that mutex.
QString logDeviceName(const Device *dev)
{
    return dev ? dev->name() : QString();
}

QString trDev(const char *text)
{
    return QCoreApplication::translate("Acq::Device", text);
}

} // namespace

void Device::registerTypes()
{
    // The static initializer runs once, even with several threads constructing devices, so the
    // constructor can call this every time.
    static const bool done = [] {
        qRegisterMetaType<AcqError>("AcqError");
        qRegisterMetaType<QSharedPointer<const DeviceConfig>>("QSharedPointer<const DeviceConfig>");
        // Queued connections look a type up by the spelling in the signal's signature, and
        // configChanged writes the namespace out; hence both spellings are registered.
        qRegisterMetaType<QSharedPointer<const DeviceConfig>>("QSharedPointer<const Acq::DeviceConfig>");
        Log::setDeviceNameResolver(&logDeviceName);
        return true;
    }();
    Q_UNUSED(done)
}

Device::Device(DeviceConfig *cfg, const DeviceInfo &info, const DeviceInterface &iface, QObject *parent)
    : QObject(parent)
    , m_config(cfg)
    , m_info(info.clone())
    , m_iface(&iface)
{
    registerTypes();
    // Only derived values are brought in line here. The type and the device reach a configuration
    // later, through setDevInfo() and configure().
    if (m_config)
        m_config->update();
}

Device::~Device() = default;

// Copies both parts under the lock and joins them after it: modification "M1" with serial "123"
// gives "M1, 123", and an empty serial gives just "M1".
QString Device::name() const
{
    QString mod;
    QString ser;
    {
        QMutexLocker lock(&m_infoMutex);
        mod = m_info->modificationName();
        ser = m_info->serial();
    }
    if (!ser.isEmpty())
        mod += QStringLiteral(", ") + ser;
    return mod;
}

QString Device::nameWithLocation() const
{
    QString text = name();
    const QString loc = location();
    if (!loc.isEmpty())
        text += QStringLiteral(" (%1)").arg(loc);
    return text;
}

DeviceRef *Device::createRef() const
{
    QMutexLocker lock(&m_infoMutex);
    return new DeviceRef(*m_info, *m_iface, DeviceRefMethods::serialNumber(), 0, nullptr);
}

bool Device::devInfoValid() const
{
    QMutexLocker lock(&m_infoMutex);
    return m_info && !m_info->serial().isEmpty();
}

void Device::open(AcqError &err)
{
    if (isOpened())
        return;
    protOpen(0, err);
    // err is judged as a whole, so it must come in as success; an older error would make a working
    // protOpen() count as failed.
    if (err.isSuccess()) {
        Log::instance()->detail(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device opened successfully")), this);
    } else {
        Log::instance()->error(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device open error")), err, this);
        // Cleans up a half-opened device. The open error was logged just before, and the same err
        // is passed on, where the first error wins.
        protClose(err);
    }
}

void Device::configure(QSharedPointer<const DeviceConfig> cfg, AcqError &err)
{
    if (!cfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        Log::instance()->error(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device configuration error")), err, this);
        return;
    }
    // The clone cuts the tie to the caller's object, whose later changes must not reach the
    // device.
    QSharedPointer<DeviceConfig> newCfg(cfg->clone());
    QSharedPointer<const DeviceConfig> current;
    {
        QMutexLocker lock(&m_cfgMutex);
        // Parent and device are bound before update(), so that derived values are computed with
        // both known.
        if (m_parentConfig)
            newCfg->setParentConfig(m_parentConfig.data());
        newCfg->setDevice(this);
        newCfg->update();
        protConfigure(newCfg, err);
        if (err.isSuccess()) {
            {
                // Readers of config() take only this mutex, so they need not wait for a slow
                // protConfigure(). The pointer changes with both mutexes held, which is why code
                // holding either one may read it.
                QMutexLocker ptrLock(&m_cfgPtrMutex);
                m_config = newCfg;
            }
            // Done after the swap, so the output configuration handed over belongs to an object
            // that m_config already keeps alive.
            if (DevOutSync *outSync = devOutSync())
                outSync->setOutSyncConfig(newCfg->outSyncConfig());
            current = m_config;
        }
    }
    if (err.isSuccess()) {
        Log::instance()->detail(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device configuration done successfully")),
                                this);
        // Emitted with no mutex held: a directly connected slot may call parentConfig() or
        // configure(), which would deadlock under the non-recursive configuration mutex.
        emit configChanged(current);
    } else {
        Log::instance()->error(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device configuration error")), err, this);
    }
}

void Device::close()
{
    AcqError err;
    if (!isOpened())
        return;
    if (DevOutSync *outSync = devOutSync())
        outSync->outSyncGenStop(err);
    // Runs even if stopping the output failed, so that error does not leave the device open; both
    // steps share one err.
    protClose(err);
    if (err.isSuccess())
        Log::instance()->detail(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device closed successfully")), this);
    else
        Log::instance()->error(trDev(QT_TRANSLATE_NOOP("Acq::Device", "Device close error")), err, this);
}

QSharedPointer<DeviceConfig> Device::config() const
{
    QMutexLocker lock(&m_cfgPtrMutex);
    return m_config;
}

QSharedPointer<const DeviceConfig> Device::parentConfig() const
{
    QMutexLocker lock(&m_cfgMutex);
    return m_parentConfig;
}

void Device::setParentConfig(QSharedPointer<const DeviceConfig> cfg)
{
    QMutexLocker lock(&m_cfgMutex);
    // The shared pointer is kept because DeviceConfig holds its parent only through a QPointer,
    // which does not keep it alive. A null cfg detaches the parent.
    m_parentConfig = cfg;
    if (m_config)
        m_config->setParentConfig(cfg.data());
}

void Device::setDevInfo(const DeviceInfo &info)
{
    // The configuration mutex keeps configure from swapping the configuration handed the new type.
    QMutexLocker cfgLock(&m_cfgMutex);
    QMutexLocker infoLock(&m_infoMutex);
    m_info.reset(info.clone());
    // Taken from the stored clone and not from the argument, whose own dynamic type is deleted
    // with it.
    const DeviceTypeInfo *type = m_info->typeInfo();
    if (m_config)
        m_config->setDevTypeInfo(type);
    if (DevOutSync *outSync = devOutSync())
        outSync->updateTypeInfo(*m_info);
    if (DevOutDacConverter *conv = devOutDacConverter())
        conv->updateTypeInfo(*m_info);
}

QSharedPointer<const DeviceInfo> Device::devInfo() const
{
    QMutexLocker lock(&m_infoMutex);
    return m_info;
}

// The caller does not own the result. A dynamic type lives only as long as its DeviceInfo, so code
// that may overlap setDevInfo() should hold devInfo() and take the type from there.
const DeviceTypeInfo *Device::devTypeInfo() const
{
    QMutexLocker lock(&m_infoMutex);
    return m_info->typeInfo();
}

QString Device::typeName() const
{
    QMutexLocker lock(&m_infoMutex);
    const DeviceTypeInfo *type = m_info->typeInfo();
    return type ? type->typeName() : QString();
}

QString Device::serial() const
{
    QMutexLocker lock(&m_infoMutex);
    return m_info ? m_info->serial() : QString();
}

} // namespace Acq
