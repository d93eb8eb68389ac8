/*
 * Declares the configuration of an MBX410: an output item with the settings, and the device config
 * that owns it. The requested rate is what the user sets and what is saved, while outSyncGenFreq
 * reports the resulting rate from protUpdate.
 */
#ifndef ACQMBX410CONFIG_H
#define ACQMBX410CONFIG_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"

namespace Acq {

// Output item of the MBX410: ranges, synchronous mode, external start, echo and the output frequency.
class MBX410OutConfig : public DevOutSyncConfig
{
    Q_OBJECT
public:
    // Size of m_ranges for both modifications; code that depends on the real channel count must
    // also ask the type info.
    static constexpr int maxChannels = 8;

    MBX410OutConfig();
    MBX410OutConfig(const MBX410OutConfig &other) = default;

    int outDacChRangeNum(int ch) const override;
    bool outDacChSyncModeEnabled(int) const override { return m_syncModeEn; }
    bool outDigChSyncModeEnabled(int) const override { return false; }
    // The module's own external start flag is "ExtStart"; the engine never waits for it.
    bool outSyncExtStart() const override { return false; }
    double outSyncGenFreq() const override { return m_resFreq; }
    int outDacSampleSize() const override { return 4; }
    int outDigWordSize() const override { return 0; }
    bool outSyncEchoEnabled() const override { return m_echoEn; }

    bool syncModeEnabled() const { return m_syncModeEn; }
    bool extStartEnabled() const { return m_extStart; }
    double reqFreq() const { return m_reqFreq; }
    // DAC channels in synchronous mode and enabled.
    int syncEnabledChCnt() const;

    static QString extStartKey();
    static QString echoEnKey();

public slots:
    void outDacSetChRangeNum(int ch, int range);
    void outSetSyncModeEnabled(bool en);
    void outSetExtStartEnabled(bool en);
    void outSetEchoEnabled(bool en);
    void outSetFreq(double freq);

protected:
    void protUpdate() override;
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    int m_ranges[maxChannels] = {};
    bool m_syncModeEn = false;
    bool m_extStart = false;
    bool m_echoEn = false;
    double m_reqFreq;
    // Starts equal to the maximum rate and is replaced only when protUpdate finds a divisor.
    double m_resFreq;
};

class MBX410Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX410Config(QObject *parent = nullptr);
    // Copies the output item itself, not the pointer; otherwise two configs would share one child.
    MBX410Config(const MBX410Config &other);

    DevOutConfig *outConfig() const override;
    DevOutSyncConfig *outSyncConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;

    MBX410OutConfig *mbx410OutConfig() const { return m_out; }

private:
    // Child object, created in both constructors and deleted by Qt together with this config.
    MBX410OutConfig *m_out;
};

} // namespace Acq

#endif // ACQMBX410CONFIG_H
