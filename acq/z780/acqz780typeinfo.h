/*
 * Describes what each model of the family can do, as answers fixed by class and flag word, and
 * holds the identity and firmware versions of a device. z780TypeInfo is at once the device type
 * and its ADC, output and digital input information. The U780 and P780 keep most base values,
 * while the U240 replaces many limits. Several base answers are calculated from other virtual
 * ones, so one override can change more than its own value. The z780Info classes join a type to a
 * serial number and versions, and clone keeps their exact class.
 */
#ifndef ACQZ780TYPEINFO_H
#define ACQZ780TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/devices/output/acqdevoutinfo.h"

#include <QList>

namespace Acq {

// Settings of the Z780 family shared by the type information and the configuration.
namespace z780Enums {
// The numbers are repeated as plain integers in syncFreqModes() and syncStartModes(), so
// renumbering a mode here means changing those lists as well.
enum SyncMode {
    SyncInt = 0,
    SyncExtMstr = 1,
    SyncSyn1Rise = 2,
    SyncSyn1Fall = 3,
    SyncSyn2Rise = 4,
    SyncSyn2Fall = 5,
    SyncTrigRise = 6,
    SyncTrigFall = 7,
    SyncIntRise = 8,
    SyncIntFall = 9,
    SyncAdcChRise = 10,
    SyncAdcChFall = 11,
    SyncAdcChHigh = 12,
    SyncAdcChLow = 13,
};
enum SyncIoMode { SyncIoIn = 0, SyncIoOutFreq = 1, SyncIoOutStart = 2 };
// Pull-up and pull-down resistor flags.
enum PullResistor {
    // Each flag has its own bit, so flags can be joined with OR into a PullResistors value.
    PullDi9_16Up = 1,
    PullDi1_8Up = 2,
    PullDiSyn1Up = 4,
    PullDiSyn2Up = 8,
    PullConvInDown = 16,
    PullStartInDown = 32,
};
using PullResistors = int;
} // namespace z780Enums

// What one Z780 modification can do, derived from the device flags the library reports. The base answers
// the family's common values; the model classes replace names, lists and limits.
class z780TypeInfo : public DeviceTypeInfo, public DevAdcInfo, public DevOutInfo, public DevInDigInfo
{
public:
    // Bits without a name here, such as 0x100 and 0x400 in the modification tables, stay in
    // flags() but change no answer of these classes.
    enum Flag : quint32 {
        FlagDac = 0x1,
        FlagGalv = 0x2,
        FlagBf = 0x4,
        FlagEth = 0x200,
        FlagIndustrial = 0x8000,
        FlagRev2 = 0x2000000,
    };

    // Explicit, so a bare number does not silently become a type.
    explicit z780TypeInfo(quint32 flags);
    // The family's type "z780" (flags 0x7).
    static const z780TypeInfo &baseTypeInfo();

    // The word as it was passed in. It can disagree with bfPresent(): for 0x2008307 the FlagBf bit
    // is set here, yet bfPresent() is false.
    quint32 flags() const { return m_flags; }
    bool dacPresent() const { return m_dac; }
    bool galvDecoupling() const { return m_galv; }
    // False for every rev2 device, because the constructor ignores FlagBf when FlagRev2 is set.
    bool bfPresent() const { return m_bf; }
    bool ethPresent() const { return m_eth; }
    bool industrial() const { return m_industrial; }
    bool rev2() const { return m_rev2; }

    QString typeName() const override;
    const DeviceTypeSeries *series() const override;
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;
    // This and the next two return the object itself through another base class, so the pointers
    // live no longer than the type object.
    const DevAdcInfo *adcInfo() const override { return this; }
    const DevOutInfo *outInfo() const override { return this; }
    const DevInDigInfo *inDigInfo() const override { return this; }

    // Model values, fixed per model: none depends on anything but the flags.
    virtual z780Enums::PullResistors pullupsMask() const { return 0; }
    // 2097151 is 2^21 - 1.
    virtual unsigned adcFrameDelayMax() const { return 2097151; }
    // Follows the virtual generator limit: 3 * 1000000 = 3000000 for the base values.
    virtual double outWordRateMax() const { return 3 * outSyncGenFreqMax(); }
    virtual double extRefFreqMax() const { return m_rev2 ? 2000000.0 : 1500000.0; }
    // The first entry doubles as the default frequency, see intRefFreqDefault().
    virtual QList<int> intRefFreqs() const { return {2000000, 1500000}; }
    int intRefFreqDefault() const;
    // A single entry leaves nothing to choose, so this is false for the U240.
    bool intRefFreqConfigurable() const { return intRefFreqs().size() > 1; }
    // Values of z780Enums::SyncMode: 0 to 5 run from SyncInt to SyncSyn2Fall.
    virtual QList<int> syncFreqModes() const { return {0, 1, 2, 3, 4, 5}; }
    virtual QList<int> syncStartModes() const { return {0, 1, 2, 3, 4, 5}; }
    virtual bool adcHwAvgSupport() const { return true; }
    virtual int adcFreqDivMax() const { return 1048576; }
    // Not virtual: digital input shares the ADC divider limit, so it becomes 16000000 on the U240
    // through adcFreqDivMax().
    int dinFreqDivMax() const { return adcFreqDivMax(); }
    virtual int outFreqDivMax() const { return 1024; }
    virtual bool outCycleSupport() const { return true; }
    virtual bool syncAnaSupport() const { return false; }
    virtual bool syncIoSupport() const { return false; }
    virtual bool extUSrcSupport() const { return false; }
    virtual int extUSrcRangesCnt() const { return 0; }
    virtual double extUSrcRangeMaxVal(int) const { return 0; }
    virtual double extUSrcRangeMinVal(int) const { return 0; }
    const Unit &extUSrcUnit() const;
    virtual bool mcuPresent() const { return false; }
    virtual bool pldaPresent() const { return true; }
    // The option answers are fixed per class, unlike ethPresent(), bfPresent() and
    // galvDecoupling(), which come from the flags. A U780 with flags 0x103 has ethOption() true
    // and ethPresent() false.
    virtual bool ethOption() const { return false; }
    virtual bool bfOption() const { return true; }
    virtual bool galvOption() const { return true; }

    // ADC
    int adcType() const override { return AdcTypeMultiplexed; }
    int adcChannelsCnt() const override { return 32; }
    double adcFreqMax() const override { return 2000000; }
    bool adcChFreqConfigurable() const override { return true; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;

    // Output
    bool outDacSyncSupport() const override { return m_dac; }
    bool outDigSyncSupport() const override { return true; }
    bool outDacAsyncSupport() const override { return m_dac; }
    bool outDigAsyncSupport() const override { return true; }
    bool outSyncRamModeConfigurable() const override { return true; }
    bool outDacChGenModeConfigurable() const override { return false; }
    bool outDigChGenModeConfigurable() const override { return false; }
    // Half the ADC maximum, 1000000 for the base. Changing adcFreqMax() in a model therefore moves
    // this limit and outWordRateMax() unless they are overridden too.
    double outSyncGenFreqMax() const override { return adcFreqMax() / 2; }
    bool outSyncSetsInitialValues() const override { return true; }
    // Drops to 0 without FlagDac, while the range methods below still report one range of -5 to 5.
    // The channel count, not the range count, tells whether there is a DAC.
    int outDacChannelsCnt() const override { return m_dac ? 2 : 0; }
    int outDigChannelsCnt() const override { return 16; }
    int outDacRangesCnt() const override { return 1; }
    double outDacRangeMaxVal(int, int) const override { return 5.0; }
    double outDacRangeMinVal(int, int) const override { return -5.0; }

    // Digital inputs
    int inDigChannelsCnt() const override { return 16; }
    bool inDigSyncSupport() const override { return true; }
    // Takes the model's own ADC limit, so the U240 answers 1000000 without an override.
    double inDigFreqMax() const override { return adcFreqMax(); }

protected:
    // Protected, so outside code cannot slice a model object into a bare z780TypeInfo.
    z780TypeInfo(const z780TypeInfo &other) = default;

private:
    quint32 m_flags;
    bool m_dac, m_galv, m_bf, m_eth, m_industrial, m_rev2;
};

// U780: USB device, Ethernet with flag bit 9.
class U780TypeInfo final : public z780TypeInfo
{
public:
    // Pass dynamic as true for an object made with new and false for a static one: clone() hands
    // out the object itself when it is false, so that object must outlive its users.
    U780TypeInfo(quint32 flags, bool dynamic);
    static const U780TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    QString displayName() const override;
    QString modificationName() const override { return m_modName; }
    const DeviceTypeSeries *series() const override;
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;
    const DeviceTypeInfo *clone() const override;
    bool isDynamic() const override { return m_dynamic; }

    // 60 = 4 + 8 + 16 + 32: both DI_SYN pull-ups and the two pull-downs. The mask covers
    // pull-downs as well, whatever its name says.
    z780Enums::PullResistors pullupsMask() const override { return 60; }
    bool mcuPresent() const override { return true; }
    bool ethOption() const override { return true; }
    // The base's sixteen inputs plus DI_SYN1 as channel 16.
    int inDigChannelsCnt() const override { return 17; }
    QString inDigChName(int ch) const override;

private:
    bool m_dynamic;
    QString m_modName;
};

// P780: PCI Express board.
class P780TypeInfo final : public z780TypeInfo
{
public:
    P780TypeInfo(quint32 flags, bool dynamic);
    static const P780TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    QString displayName() const override;
    QString modificationName() const override { return m_modName; }
    const DeviceTypeSeries *series() const override;
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;
    const DeviceTypeInfo *clone() const override;
    bool isDynamic() const override { return m_dynamic; }

    // 15 = 1 + 2 + 4 + 8: the four pull-up flags and no pull-down.
    z780Enums::PullResistors pullupsMask() const override { return 15; }
    // Channels 16 and 17 are DI_SYN1 and DI_SYN2, named in inDigChName().
    int inDigChannelsCnt() const override { return 18; }
    QString inDigChName(int ch) const override;

private:
    bool m_dynamic;
    QString m_modName;
};

// U240: one fixed modification (flags 0x8301).
class U240TypeInfo final : public z780TypeInfo
{
public:
    static const U240TypeInfo &defaultTypeInfo();

    QString typeName() const override;
    const DeviceTypeSeries *series() const override;
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;

    unsigned adcFrameDelayMax() const override { return 65535; }
    // A limit of its own: the base formula would give 3 * 800000 = 2400000.
    double outWordRateMax() const override { return 1100000; }
    QList<int> intRefFreqs() const override { return {48000000}; }
    // SyncInt plus the edges of TRIG and INT. The start list below adds 10 to 13, the conditions
    // on an ADC channel.
    QList<int> syncFreqModes() const override { return {0, 6, 7, 8, 9}; }
    QList<int> syncStartModes() const override { return {0, 6, 7, 8, 9, 10, 11, 12, 13}; }
    bool adcHwAvgSupport() const override { return false; }
    int adcFreqDivMax() const override { return 16000000; }
    int outFreqDivMax() const override { return 2048; }
    bool syncAnaSupport() const override { return true; }
    bool syncIoSupport() const override { return true; }
    bool extUSrcSupport() const override { return true; }
    int extUSrcRangesCnt() const override { return 2; }
    double extUSrcRangeMaxVal(int range) const override;
    double extUSrcRangeMinVal(int range) const override;
    bool mcuPresent() const override { return true; }
    bool pldaPresent() const override { return false; }
    bool ethOption() const override { return true; }
    bool bfOption() const override { return false; }
    bool galvOption() const override { return false; }

    // Also sets inDigFreqMax() through the base. The generator limit is overridden separately,
    // since half of this value would be just 500000.
    double adcFreqMax() const override { return 1000000; }
    double adcFreqDefault() const override { return 500000; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double outSyncGenFreqMax() const override { return 800000; }
    double outSyncGenFreqDefault() const override { return 500000; }
    double outDacRangeMaxVal(int, int) const override { return 10.0; }
    double outDacRangeMinVal(int, int) const override { return -10.0; }
    int inDigChannelsCnt() const override { return 18; }
    double inDigFreqDefault() const override { return 500000; }
    QString inDigChName(int ch) const override;

private:
    // Private, so defaultTypeInfo() is the way to get an object. 0x8301 includes FlagDac, which
    // gives the U240 two DAC channels, and leaves FlagGalv and FlagBf clear.
    U240TypeInfo();
};

// Device information of the family: type, serial and firmware versions.
class z780Info : public DeviceInfo
{
public:
    // Versions default to 0, the same value protLoad() gives for a missing key.
    z780Info(const DeviceTypeInfo *type, const QString &serial, quint16 fpgaVer = 0, quint8 pldaVer = 0,
             quint32 mcuVer = 0);
    z780Info(const z780Info &other) = default;

    // Returns a new object that the caller must delete. Each subclass overrides it, otherwise its
    // copies would become plain z780Info objects.
    DeviceInfo *clone() const override;

    quint16 fpgaVer() const { return m_fpgaVer; }
    quint8 pldaVer() const { return m_pldaVer; }
    quint32 mcuVer() const { return m_mcuVer; }
    QString fpgaVerStr() const;
    QString mcuVerStr() const;
    QString pldaVerStr() const;

    static const QLatin1String &pldaVerKey();

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    quint16 m_fpgaVer;
    quint8 m_pldaVer;
    quint32 m_mcuVer;
};

// Adds nothing but its own class, which lets code tell the models' information apart by type; the
// same holds for the two classes below.
class U780Info final : public z780Info
{
public:
    using z780Info::z780Info;
    DeviceInfo *clone() const override { return new U780Info(*this); }
};

class P780Info final : public z780Info
{
public:
    using z780Info::z780Info;
    DeviceInfo *clone() const override { return new P780Info(*this); }
};

class U240Info final : public z780Info
{
public:
    using z780Info::z780Info;
    DeviceInfo *clone() const override { return new U240Info(*this); }
};

} // namespace Acq

#endif // ACQZ780TYPEINFO_H
