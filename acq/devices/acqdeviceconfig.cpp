/*
 * Spreads each configuration operation over the function items that init() collects, and calls the
 * model's own hook beside them. Saved data holds the type name, the model's members and one
 * sub-object per item; loading checks the type name before reading anything else. Change signals
 * of the items are passed on as the configuration's own, except during a load, which ends with a
 * single signal.
 */
#include "acq/devices/acqdeviceconfig.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/acqdevice.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "acq/core/acqlog.h"

#include <QCoreApplication>

namespace Acq {

DeviceConfig::DeviceConfig(QObject *parent)
    : QObject(parent)
{}

const QLatin1String &DeviceConfig::typeNameKey()
{
    static const QLatin1String key("DevTypeName");
    return key;
}

// Has to run from the model's constructor: in the base constructor the virtual accessors would
// still answer null. The candidate order is also the order of loading and updating.
// outSyncConfig() is not a candidate, so it gets no key of its own.
void DeviceConfig::init()
{
    m_items.clear();
    const QList<DeviceConfigIface *> candidates = {adcConfig(),          adcICPConfig(), outConfig(),
                                                   inDigConfig(),        inCntrConfig(), syncMarksGenConfig(),
                                                   syncMarksRecvConfig()};
    for (DeviceConfigIface *item : candidates) {
        if (item)
            m_items.append(item);
    }
    for (DeviceConfigIface *item : qAsConst(m_items)) {
        item->setConfig(this);
        connect(item, &DeviceConfigItem::configChanged, this, &DeviceConfig::onModuleIfaceChanged);
    }
}

void DeviceConfig::onModuleIfaceChanged()
{
    // During load() each item signals its own change; these are dropped in favour of the one
    // signal at the end.
    if (!m_loading)
        emit configChanged();
}

void DeviceConfig::update()
{
    // Items go first, so protUpdate() can build on their fresh values.
    for (DeviceConfigIface *item : qAsConst(m_items))
        item->update();
    protUpdate();
}

void DeviceConfig::save(QJsonObject &obj) const
{
    obj[typeNameKey()] = typeName();
    // Written before the items, so a model member that uses an item's key would be overwritten by
    // that item's object.
    protSave(obj);
    for (DeviceConfigIface *item : m_items) {
        QJsonObject itemObj;
        item->protSave(itemObj);
        obj[item->key()] = itemObj;
    }
}

void DeviceConfig::load(const QJsonObject &obj)
{
    m_loading = true;
    const QString found = obj.value(typeNameKey()).toString();
    // On a mismatch no setting is touched, yet configChanged is still emitted below.
    if (found != typeName()) {
        Log::instance()->warning(
            QCoreApplication::translate("Acq::Device",
                                        "Found configuration for invalid device type: expected %1, found %2")
                .arg(typeName(), found));
    } else {
        protLoad(obj);
        // Every item is loaded before the first is updated, so an update may rely on another
        // item's loaded settings. An item without a stored sub-object is loaded from an empty one.
        for (DeviceConfigIface *item : qAsConst(m_items))
            item->load(obj.value(item->key()).toObject());
        for (DeviceConfigIface *item : qAsConst(m_items))
            item->update();
        protUpdate();
    }
    m_loading = false;
    emit configChanged();
}

void DeviceConfig::setParentConfig(const DeviceConfig *parentCfg)
{
    // Called before the pointer is stored: in this hook parentConfig() still answers the former
    // parent, while the item hooks below already see the new one.
    protUpdateParentConfig(parentCfg);
    m_parentConfig = parentCfg;
    for (DeviceConfigIface *item : qAsConst(m_items))
        item->protUpdateParentConfig(parentCfg);
}

void DeviceConfig::passTypeInfo(const DeviceTypeInfo *info)
{
    protUpdateInfo(info);
    // A null type reaches only the model's hook; the items keep what they were last given.
    if (info) {
        for (DeviceConfigIface *item : qAsConst(m_items))
            item->protUpdateInfo(info);
    }
}

void DeviceConfig::setDevTypeInfo(const DeviceTypeInfo *info)
{
    passTypeInfo(info);
}

void DeviceConfig::setDevice(const Device *dev)
{
    // devTypeInfo() takes the information mutex, so the caller must not hold it. The type is
    // passed before the device, so the device hooks can count on it.
    passTypeInfo(dev ? dev->devTypeInfo() : nullptr);
    protUpdateDevice(dev);
    for (DeviceConfigIface *item : qAsConst(m_items))
        item->protUpdateDevice(dev);
}

double DeviceConfig::inputDataRate() const
{
    double rate = 0;
    if (const DevAdcConfig *adc = adcConfig()) {
        // One term per enabled channel: the count times the common channel rate when all channels share it.
        const int cnt = adc->adcEnabledChCnt();
        // adcChNum() turns a position among the enabled channels into a channel number. Two
        // channels averaging 1000 and 500 samples per second at 4 bytes give 4000 + 2000 = 6000.
        for (int i = 0; i < cnt; ++i)
            rate += adc->adcChAvgFreq(adc->adcChNum(i)) * adc->adcSampleSize();
    }
    if (const DevInDigConfig *dig = inDigConfig()) {
        if (dig->inDigSyncEnabled())
            rate += dig->inDigFreq() * dig->inDigSampleSize();
    }
    return rate;
}

double DeviceConfig::outputDataRate() const
{
    const DevOutSyncConfig *out = outSyncConfig();
    if (!out)
        return 0;
    const double freq = out->outSyncGenFreq();
    double rate = freq * out->outDacSyncChCnt() * out->outDacSampleSize();
    // Digital channels share one word per output sample, so their number does not matter beyond
    // the first. At 1000 Hz, two DAC channels of 4 bytes give 8000, and a 4-byte digital word adds
    // 4000.
    if (out->outDigSyncChCnt() >= 1)
        rate += out->outDigWordSize() * freq;
    return rate;
}

void DeviceConfig::protUpdate() {}

void DeviceConfig::protUpdateInfo(const DeviceTypeInfo *) {}

void DeviceConfig::protUpdateDevice(const Device *) {}

void DeviceConfig::protUpdateParentConfig(const DeviceConfig *) {}

void DeviceConfig::protSave(QJsonObject &) const {}

void DeviceConfig::protLoad(const QJsonObject &) {}

} // namespace Acq
