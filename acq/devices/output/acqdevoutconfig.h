#ifndef ACQDEVOUTCONFIG_H
#define ACQDEVOUTCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QVector>

namespace Acq {

class DevOutInfo;
class Unit;

// Output item of a device configuration (key "Out"): per-channel DAC range and synchronous-mode switches.
// Models derive their own items and fill the abstract operations. A channel number of -1 in a notification
// stands for all channels.
class DevOutConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevOutConfig(const DevOutInfo *info);
    DevOutConfig(const DevOutConfig &other);

    QString key() const override;

    virtual int outDacChRangeNum(int ch) const = 0;
    virtual double outDacChRangeMaxVal(int ch) const;
    virtual double outDacChRangeMinVal(int ch) const;
    virtual const Unit &outDacChUnit(int ch) const;
    virtual bool outDacChAvailable(int ch) const;
    virtual bool outDigChAvailable(int ch) const;
    // The channel is in synchronous mode (the model's own switch).
    virtual bool outDacChSyncModeEnabled(int) const { return false; }
    virtual bool outDigChSyncModeEnabled(int) const { return false; }

    const DevOutInfo *outInfo() const { return m_info; }

    static QString outKey();

signals:
    void outDacChConfigChanged(int ch);
    void outDigChConfigChanged(int ch);
    void outDacChRangeChanged(int ch, double minVal, double maxVal);
    void outDacChSyncEnableStateChanged(int ch, bool en);
    void outDigChSyncEnableStateChanged(int ch, bool en);

protected:
    void protUpdateInfo(const DeviceTypeInfo *info) override;
    // Called after the description changed.
    virtual void outInfoChanged() {}

    void notifyDacChRangeChanged(int ch);
    void notifyDacChSyncEnableStateChanged(int ch);
    void notifyDigChSyncEnableStateChanged(int ch);

private:
    const DevOutInfo *m_info;
};

// Output item of devices that output synchronously: per-channel synchronous settings, the generation mode
// and the streaming times, stored under "Out" / "Sync".
class DevOutSyncConfig : public DevOutConfig
{
    Q_OBJECT
public:
    enum GenMode { GenModeRam = 0, GenModeHard = 1 };
    enum PresetType { PresetFirst = 0, PresetSpecVal = 1, PresetNotChange = 2 };
    enum RamMode { RamModeCycle = 0, RamModeStream = 1 };

    explicit DevOutSyncConfig(const DevOutInfo *info);
    DevOutSyncConfig(const DevOutSyncConfig &other);

    // The generation start comes from outside the program: the engine starts and then polls for the
    // confirmation instead of waiting for it.
    virtual bool outSyncExtStart() const { return false; }
    virtual double outSyncGenFreq() const = 0;
    // Bytes per DAC value and per DOUT word sent to the device.
    virtual int outDacSampleSize() const = 0;
    virtual int outDigWordSize() const = 0;
    virtual bool outSyncEchoEnabled() const { return false; }
    virtual void outSyncDacChSetEnabled(int ch, bool en);
    virtual void outSyncDigChSetEnabled(int ch, bool en);
    virtual void outSyncDacChSetPreset(int ch, int type, double value);
    virtual void outSyncDigChSetPreset(int ch, int type, int value);
    virtual int outDacChGenMode(int ch) const;
    virtual int outDigChGenMode(int ch) const;
    virtual void outDacChSetGenMode(int ch, int mode);
    virtual void outDigChSetGenMode(int ch, int mode);
    virtual void outSyncSetRamMode(int mode);

    bool outSyncDacChEnabled(int ch) const;
    bool outSyncDigChEnabled(int ch) const;
    int outSyncDacChPresetType(int ch) const;
    double outSyncDacChPresetValue(int ch) const;
    int outSyncDigChPresetType(int ch) const;
    int outSyncDigChPresetValue(int ch) const;
    int outSyncRamMode() const { return m_ramMode; }
    bool outSyncRamModeConfigurable() const { return m_ramModeConfigurable; }
    // Milliseconds of output sent before the start, and per block, in streamed mode.
    int outSyncPreloadSigTime() const { return m_preloadSigTime; }
    int outSyncSendSigBlockTime() const { return m_sendSigBlockTime; }
    // Streamed mode: one point of zeros after the last block; stop generating at the end of a finite signal.
    bool outSyncStreamLastPtReq() const { return m_streamLastPtReq; }
    bool outSyncStreamLoadStopAtSigEnd() const { return m_streamLoadStopAtSigEnd; }

    // Channels taking part in synchronous output: sync mode on, enabled, generation mode "ram".
    int outDacSyncChCnt() const;
    int outDigSyncChCnt() const;

signals:
    void outDacChConfiguredFreqChanged(int ch);
    void outDigChConfiguredFreqChanged(int ch);

protected:
    void outInfoChanged() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

    void notifyDacChFreqChanged(int ch);
    void notifyDigChFreqChanged(int ch);

private:
    // One channel's synchronous settings; the preset value is a double for DAC and an int for DOUT channels.
    template <class Value> struct ChEntry
    {
        bool enabled = false;
        int presetType = PresetFirst;
        Value presetValue = 0;
        int genMode = GenModeRam;
    };

    void resizeEntries();

    int m_ramMode = RamModeCycle;
    bool m_ramModeConfigurable = false;
    QVector<ChEntry<double>> m_dacChs;
    QVector<ChEntry<int>> m_digChs;
    int m_preloadSigTime = 2000;
    int m_sendSigBlockTime = 200;
    bool m_streamLastPtReq = false;
    bool m_streamLoadStopAtSigEnd = false;
};

} // namespace Acq

#endif // ACQDEVOUTCONFIG_H
