/*
 * Describes a device configuration as one owner, z780Config, and three items for ADC, outputs and
 * digital inputs. The items hold their own channel settings but take the type limits and the
 * reference frequency from the owner, and use base values outside one. Requests are kept apart
 * from what the device can do: the adjust methods and the output item's protUpdate work out the
 * reachable frequency. The slots of z780Config announce a change with configChanged, while loading
 * assigns the fields directly.
 */
#ifndef ACQZ780CONFIG_H
#define ACQZ780CONFIG_H

#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/z780/acqz780typeinfo.h"

#include <array>

namespace Acq {

// Declared early because z780AdcConfig::owner returns a pointer to it before the class is defined.
class z780Config;

// ADC item: the standard 32-channel settings plus a hardware averaging count per channel ("DevAvg").
class z780AdcConfig : public DevAdcStdSeq32Config
{
    Q_OBJECT
public:
    explicit z780AdcConfig(const DevAdcInfo *info);
    z780AdcConfig(const z780AdcConfig &other);

    int adcChAvg(int ch) const;
    bool adcExtSyncUsed() const override;
    int adcSampleSize() const override { return 4; }
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override;

    static const QLatin1String &devAvgKey();

public slots:
    void adcSetChRange(int ch_num, int range);
    // Limited to 0..128.
    void adcSetChAvg(int ch_num, int avg_cnt);

protected:
    void protChSave(int ch, QJsonObject &obj) const override;
    void protChLoad(int ch, const QJsonObject &obj) override;

private:
    const z780Config *owner() const;

    // Holds 0 to 128 per channel. There is no initialiser here, so each constructor has to fill
    // it.
    std::array<int, maxChannels> m_avg;
};

// Output item: which DAC channels and whether the digital outputs run synchronously, and the output frequency.
class z780OutConfig : public DevOutSyncConfig
{
    Q_OBJECT
public:
    explicit z780OutConfig(const DevOutInfo *info);
    z780OutConfig(const z780OutConfig &other);

    int outDacChRangeNum(int) const override { return 0; }
    bool outDacChSyncModeEnabled(int ch) const override;
    // The channel number is ignored because one flag covers all digital outputs.
    bool outDigChSyncModeEnabled(int) const override { return m_digSync; }
    // The reachable frequency from the last protUpdate; outReqFreq gives the one asked for.
    double outSyncGenFreq() const override { return m_resFreq; }
    int outDacSampleSize() const override { return 4; }
    int outDigWordSize() const override { return 4; }
    double outReqFreq() const { return m_reqFreq; }

    // Serves as the first request when there is no device information, and as both upper bound and
    // fallback for a loaded frequency.
    static constexpr double baseFreqMax = 1000000.0;

public slots:
    void outDacSetChSyncEnabled(int ch, bool en);
    void outDigSetSyncMode(bool en);
    void outSetFreq(double freq);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    std::array<bool, 2> m_dacSync = {{false, false}};
    bool m_digSync = false;
    // Must stay declared before m_resFreq, whose initialiser in the constructor reads it.
    double m_reqFreq;
    double m_resFreq;
};

// Digital-input item: frequency from the reference by an integer divider.
class z780InDigConfig : public DevInDigSyncBaseConfig
{
    Q_OBJECT
public:
    explicit z780InDigConfig(const DevInDigInfo *info);
    z780InDigConfig(const z780InDigConfig &other) = default;

    // Replaces the request in *freq with the reachable rate, so freq must not be null.
    void inDigAdjustFreq(double *freq) const override;
    bool inDigExtSyncUsed() const override;
    int inDigSampleSize() const override { return 4; }
};

// Configuration of one P780, U780 or U240 (type name "z780").
class z780Config : public DeviceConfig
{
    Q_OBJECT
public:
    using SyncMode = z780Enums::SyncMode;
    using SyncIoMode = z780Enums::SyncIoMode;
    using PullResistors = z780Enums::PullResistors;
    using AdcChMode = DevAdcStdSeq32Config::AdcChMode;

    // Without a type: the family's base type information.
    explicit z780Config(const z780TypeInfo *type = nullptr, QObject *parent = nullptr);
    // Gives the copy its own items but no parent; clone() relies on it.
    z780Config(const z780Config &other);

    // The returned items belong to this object and go with it, so callers must not delete them.
    DevAdcConfig *adcConfig() const override { return m_adc; }
    DevInDigConfig *inDigConfig() const override { return m_inDig; }
    DevOutConfig *outConfig() const override { return m_out; }
    DevOutSyncConfig *outSyncConfig() const override { return m_out; }
    QString typeName() const override;
    DeviceConfig *clone() const override;

    z780AdcConfig *z780Adc() const { return m_adc; }
    z780OutConfig *z780Out() const { return m_out; }
    z780InDigConfig *z780InDig() const { return m_inDig; }
    // Null until protUpdateInfo has accepted a type; the frequency, save and load code uses the
    // base type in that case.
    const z780TypeInfo *typeInfo() const { return m_type; }

    SyncMode syncFreqMode() const { return m_syncFreqMode; }
    SyncMode syncStartMode() const { return m_syncStartMode; }
    int refFreqInternal() const { return m_intRefFreq; }
    double refFreqExternal() const { return m_extRefFreq; }
    double extRefFreqMax() const { return m_extRefFreqMax; }
    bool intRefFreqConfigurable() const { return m_intRefConfigurable; }
    // The internal reference with "int" frequency sync, else the external one.
    double refFreq() const;
    int syncAdcChNum() const { return m_syncAdcCh; }
    int syncAdcChRangeNum() const { return m_syncAdcRange; }
    AdcChMode syncAdcChMode() const { return m_syncAdcMode; }
    double syncAdcThreshold() const { return m_syncAdcThreshold; }
    SyncIoMode syncIoIntMode() const { return m_syncIoInt; }
    SyncIoMode syncIoTrigMode() const { return m_syncIoTrig; }
    int extUSrcRange() const { return m_extUSrcRange; }
    PullResistors pullResistors() const { return m_pullups; }
    bool bfEnabled() const { return m_bfEnabled; }
    QString bfFirmwareFilename() const { return m_bfFile; }

    // JSON ids; empty for a value outside the table. fromId: the default for an unknown id.
    static QString syncModeId(int mode);
    static SyncMode syncModeFromId(const QString &id);
    static QString refFreqId(int freq);
    // The result is not checked against the type's list of frequencies; protLoad does that
    // afterwards.
    static int refFreqFromId(const QString &id, int def);
    static QString syncIoModeId(int mode);
    static SyncIoMode syncIoModeFromId(const QString &id);

public slots:
    void setSyncFreqMode(Acq::z780Enums::SyncMode mode);
    void setSyncStartMode(Acq::z780Enums::SyncMode mode);
    void setRefFreqInternal(int freq);
    // The value is cut to extRefFreqMax before it is compared and stored.
    void setRefFreqExternal(double freq);
    void setSyncAdcChNum(int ch);
    void setSyncAdcChRangeNum(int range);
    void setSyncAdcChMode(Acq::DevAdcStdSeq32Config::AdcChMode mode);
    void setSyncAdcThreshold(double threshold);
    void setSyncIoIntMode(Acq::z780Enums::SyncIoMode mode);
    void setSyncIoTrigMode(Acq::z780Enums::SyncIoMode mode);
    void setExtUSrcRange(int range);
    void setPullResistors(int flags);
    void setBfEnalbed(bool en);
    void setBfFirmwareFilename(const QString &file);

protected:
    void protUpdateInfo(const DeviceTypeInfo *info) override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // To be called after the field is assigned, so that listeners read the new value.
    void changed() { emit configChanged(); }

    // The three items become QObject children in the constructors, which is why no destructor
    // deletes them.
    z780AdcConfig *m_adc;
    z780OutConfig *m_out;
    z780InDigConfig *m_inDig;
    const z780TypeInfo *m_type = nullptr;
    // This and the next field hold starting values that protUpdateInfo replaces with the type's
    // own.
    double m_extRefFreqMax = 1500000.0;
    bool m_intRefConfigurable = false;
    SyncMode m_syncFreqMode = z780Enums::SyncInt;
    SyncMode m_syncStartMode = z780Enums::SyncInt;
    // Keeps its value while an external frequency mode is chosen, so returning to SyncInt brings
    // it back.
    int m_intRefFreq = 2000000;
    // 0 stands for not set yet; protUpdateInfo turns it into the limit.
    double m_extRefFreq = 0;
    int m_syncAdcCh = 0;
    int m_syncAdcRange = 0;
    AdcChMode m_syncAdcMode = DevAdcStdSeq32Config::AdcChModeComm;
    double m_syncAdcThreshold = 0;
    SyncIoMode m_syncIoInt = z780Enums::SyncIoIn;
    SyncIoMode m_syncIoTrig = z780Enums::SyncIoIn;
    int m_extUSrcRange = 0;
    PullResistors m_pullups = 0;
    bool m_bfEnabled = false;
    // Only the name is kept and saved here; the file is not opened.
    QString m_bfFile;
};

} // namespace Acq

#endif // ACQZ780CONFIG_H
