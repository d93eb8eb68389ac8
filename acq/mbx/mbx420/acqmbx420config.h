/*
 * Models the settings of one MBX420 as a configuration object that owns items for output, digital
 * input, start synchronisation and sync marks. Generic code reaches the standard items through the
 * overridden getters and module code through the typed ones, and both get the same objects. Rules
 * that span items, such as whether the inputs may run beside the output, are answered through the
 * owner, so a detached item falls back to fixed answers.
 */
#ifndef ACQMBX420CONFIG_H
#define ACQMBX420CONFIG_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceconfigitem.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"

namespace Acq {

class MBX420Config;
class MBXSyncMarksRecvConfig;

// Output item of the MBX420: DAC ranges and hardware generator sources, output frequency, data format, flags
// and the echo.
class MBX420OutConfig : public DevOutSyncConfig
{
    Q_OBJECT
public:
    // Sizes the per-channel arrays and the saved channel list; a variant with fewer DACs still
    // carries eight entries.
    static constexpr int maxDac = 8;
    // The values of this and the following enums are positions in the text tables of the source
    // file, so a new code needs its text at the same position.
    enum StdFreq { StdFreq192K = 0, StdFreq96K = 1, StdFreq48K = 2 };
    enum DataFmt { DataFmtNotSet = 0, DataFmt20 = 1, DataFmt24 = 2 };
    enum HardSrcOut { HardSrcSin = 0, HardSrcCos = 1 };

    MBX420OutConfig();
    MBX420OutConfig(const MBX420OutConfig &other) = default;

    int outDacChRangeNum(int ch) const override;
    // The channel is ignored: one flag switches the DACs and the digital lines together.
    bool outDacChSyncModeEnabled(int) const override { return m_syncModeEn; }
    bool outDigChSyncModeEnabled(int) const override { return m_syncModeEn; }
    bool outSyncExtStart() const override;
    // The frequency the hardware API last reported, not the one asked for. Setters do not touch
    // it, so after a change it is out of date until protUpdate has run.
    double outSyncGenFreq() const override { return m_resFreq; }
    // An unset format counts as DataFmt20 here; only DataFmt24 doubles the size.
    int outDacSampleSize() const override { return m_dataFmt == DataFmt24 ? 8 : 4; }
    int outDigWordSize() const override { return 4; }
    bool outSyncEchoEnabled() const override { return m_echoEn; }

    // A channel outside 0 to 7 gives source 0, and HardSrcSin in the next getter, instead of
    // reading past the arrays.
    int hardSrcNum(int ch) const { return ch >= 0 && ch < maxDac ? m_hardSrcNum[ch] : 0; }
    int hardSrcOut(int ch) const { return ch >= 0 && ch < maxDac ? m_hardSrcOut[ch] : HardSrcSin; }
    void setHardSrc(int ch, int num, int out);
    bool manualFreqEnabled() const { return m_manualEn; }
    double manualFreq() const { return m_manualVal; }
    int stdFreq() const { return m_stdVal; }
    // The frequency asked for: the manual value or the standard one.
    double reqFreq() const;
    int dataFmt() const { return m_dataFmt; }
    void setDataFmt(int fmt);
    bool syncModeEnabled() const { return m_syncModeEn; }
    bool rawCodeMode() const { return m_rawCodeMode; }
    bool afcCorEnabled() const { return m_afcCorEn; }
    bool periodicStatusEnabled() const { return m_periodicStatusEn; }
    int echoChannel() const { return m_echoCh; }
    void setEcho(bool en, int channel);

    static double stdFreqValue(int code);

public slots:
    void outDacSetChRangeNum(int ch, int range);
    void outSetSyncModeEnabled(bool en);
    void outSetManualFreqVal(double freq);
    void outSetManualFreqEnabled(bool en);
    void outSetStdFreq(int code);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    const MBX420Config *owner() const;

    int m_ranges[maxDac] = {};
    int m_hardSrcNum[maxDac] = {};
    int m_hardSrcOut[maxDac] = {};
    bool m_manualEn = false;
    // Kept and saved even while m_manualEn is off, so switching manual mode back on restores it.
    double m_manualVal = 192000;
    int m_stdVal = StdFreq192K;
    int m_dataFmt = DataFmtNotSet;
    bool m_syncModeEn = false;
    bool m_rawCodeMode = false;
    bool m_afcCorEn = true;
    bool m_periodicStatusEn = true;
    bool m_echoEn = false;
    int m_echoCh = 0;
    // Starts out matching the default request, so it is usable before the first update.
    double m_resFreq = 192000;
};

// Digital inputs of the MBX420: two inputs on the module stream, which they share with the output.
class MBX420InConfig : public DevInDigSyncBaseConfig
{
    Q_OBJECT
public:
    MBX420InConfig();
    MBX420InConfig(const MBX420InConfig &other) = default;

    // Synchronous input is allowed unless the output runs cyclic synchronous or echoes.
    bool inDigSyncAllowed() const;
    bool inDigChAvailable(int ch) const override;
    bool inDigChSyncAvailable(int ch) const override;
    bool inDigSyncEnabled() const override;
    bool inDigExtSyncUsed() const override;
    int inDigSampleSize() const override { return 4; }
    // The place of a sample depends on how many inputs are enabled, so readers of the words must
    // ask inDigChBitNum.
    bool inDigCustomBitLayout() const override { return true; }
    int inDigWordBits() const override;
    int inDigChBitNum(int ch, int i) const override;
    void inDigAdjustFreq(double *freq) const override;

private:
    const MBX420Config *owner() const;
};

// Start synchronisation of the MBX420 (key "MBX420Sync").
class MBX420SyncConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    enum StartMode { StartInt = 0, StartMaster = 1, StartSlave = 2 };
    enum SlaveSrc { SlaveDi2Rise = 0, SlaveDi2Fall = 1 };

    MBX420SyncConfig() = default;
    // Copies the two settings but starts the base class with null, so the copy belongs to no
    // configuration until initSync links it.
    MBX420SyncConfig(const MBX420SyncConfig &other);

    QString key() const override;
    int startMode() const { return m_startMode; }
    int slaveSrc() const { return m_slaveSrc; }

public slots:
    void setStartMode(int mode);
    void setSlaveSrc(int src);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_startMode = StartInt;
    int m_slaveSrc = SlaveDi2Rise;
};

// Root of the module's settings. It creates its items in the constructor and keeps the same
// objects for its whole life, so pointers from the getters stay valid as long as the configuration
// does.
class MBX420Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX420Config(QObject *parent = nullptr);
    MBX420Config(const MBX420Config &other);

    DevOutConfig *outConfig() const override;
    DevOutSyncConfig *outSyncConfig() const override;
    DevInDigConfig *inDigConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX420OutConfig *mbx420OutConfig() const { return m_out; }
    MBX420InConfig *mbx420InConfig() const { return m_in; }
    MBX420SyncConfig *mbx420SyncConfig() const { return m_sync; }

protected:
    void protUpdate() override;
    // The synchronisation item is no standard item: stored here under its key.
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    // Every constructor must call this once m_sync exists; otherwise changes to the start mode
    // would not reach listeners of the configuration.
    void initSync();

    // Plain pointers: the output, input and synchronisation items are Qt children of this object
    // and are deleted with it.
    MBX420OutConfig *m_out;
    MBX420InConfig *m_in;
    MBX420SyncConfig *m_sync;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX420CONFIG_H
