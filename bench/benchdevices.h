/*
 * Defines a made-up device kind by chaining a few small classes: the plugin hands out the type
 * information and creates configurations, and each configuration holds an ADC part built on that
 * same type information. The type information and the plugin are single shared objects created on
 * first use, so pointers to them stay valid while benchmarks run. Device references are made from
 * a serial number, which lets a script hold many devices of this one kind.
 */
#ifndef BENCHDEVICES_H
#define BENCHDEVICES_H

// A device kind with one multiplexed 32-channel ADC ("BENCH32") for the benchmarks of scripts with many devices, and
// the owner of such a script's events.

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigobject.h"

#include <QJsonObject>

// One object is both the device type and its ADC description, which is why adcInfo() returns the
// object itself.
class BenchTypeInfo final : public Acq::DeviceTypeInfo, public Acq::DevAdcInfo
{
public:
    QString typeName() const override { return QStringLiteral("BENCH32"); }
    const Acq::DeviceTypeSeries *series() const override { return &Acq::DeviceTypeStdSeries::umodules(); }
    const Acq::DevAdcInfo *adcInfo() const override { return this; }
    QList<const Acq::DeviceTypeInfo *> modificationList() const override { return {this}; }
    QList<const Acq::DeviceInterface *> supportedConInterfaces() const override
    {
        return {&Acq::DeviceInterfaces::usb()};
    }
    int adcType() const override { return AdcTypeMultiplexed; }
    int adcChannelsCnt() const override { return 32; }
    double adcFreqMax() const override { return 1000000; }
    bool adcChFreqConfigurable() const override { return true; }
    int adcRangesCnt(int, int) const override { return 3; }
    // Each range halves the one before: 10, 5 and 2.5 for range numbers 0, 1 and 2. The minimum is
    // derived from this value, so the ranges stay symmetric around zero.
    double adcRangeMaxVal(int, int rangeNum, int) const override { return 10.0 / (1 << rangeNum); }
    double adcRangeMinVal(int ch, int rangeNum, int mode) const override { return -adcRangeMaxVal(ch, rangeNum, mode); }

    static const BenchTypeInfo &instance()
    {
        static const BenchTypeInfo info;
        return info;
    }
};

class BenchAdcConfig final : public Acq::DevAdcStdSeq32Config
{
public:
    using Acq::DevAdcStdSeq32Config::DevAdcStdSeq32Config;
    // Leaves both values as they were passed in, so this class adds no rounding to the requested
    // frequencies.
    void adcAdjustFreq(double *, double *) const override {}
    int adcSampleSize() const override { return 2; }
};

class BenchConfig final : public Acq::DeviceConfig
{
public:
    BenchConfig()
        : m_adc(&BenchTypeInfo::instance())
    {
        // Called here and not left to a base constructor, where m_adc would not exist yet and
        // virtual calls would not reach the overrides of this class.
        init();
    }
    // The ADC part belongs to the configuration and goes away with it.
    Acq::DevAdcConfig *adcConfig() const override { return const_cast<BenchAdcConfig *>(&m_adc); }
    QString typeName() const override { return QStringLiteral("BENCH32"); }
    Acq::DeviceConfig *clone() const override { return new BenchConfig; }

private:
    BenchAdcConfig m_adc;
};

class BenchDevicePlugin final : public HLDevicePlugin
{
public:
    const Acq::DeviceTypeInfo *typeInfo() const override { return &BenchTypeInfo::instance(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new BenchConfig; }
    // Nothing is read from the JSON: a loaded reference gets an empty serial number.
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return makeRef(QString()); }

    static Acq::DeviceRef *makeRef(const QString &serial)
    {
        const Acq::DeviceInfo info(&BenchTypeInfo::instance(), serial);
        return new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber());
    }
};

// Being an inline function, it yields the same plugin object in every source file that includes
// this header.
inline const BenchDevicePlugin &benchKind()
{
    static const BenchDevicePlugin kind;
    return kind;
}

// The owner of the script's events (a setpoint or a button in a real script): an owned event is stored.
class BenchEventOwner final : public HLConfigObject
{
public:
    explicit BenchEventOwner(HLConfig *root)
        : HLConfigObject(root, root)
    {}
    void loadConfig(const QJsonObject &, AcqError &) override {}
    void saveConfig(QJsonObject &) override {}
};

#endif // BENCHDEVICES_H
