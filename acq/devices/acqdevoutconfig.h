#ifndef ACQDEVOUTCONFIG_H
#define ACQDEVOUTCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QVector>

namespace Acq {

class DevOutInfo;

// Output item of a device configuration (key "Out").
// Only what the device core needs so far: the output description, the key and the per-channel
// synchronous switches that the output data rate counts.
class DevOutConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevOutConfig(const DevOutInfo *info);
    DevOutConfig(const DevOutConfig &other);

    QString key() const override;

    virtual bool outDacChSyncModeEnabled(int) const { return false; }
    virtual bool outDigChSyncModeEnabled(int) const { return false; }

    const DevOutInfo *outInfo() const { return m_info; }

    static QString outKey();

protected:
    void protUpdateInfo(const DeviceTypeInfo *info) override;
    // Called after the description changed.
    virtual void outInfoChanged() {}

private:
    const DevOutInfo *m_info;
};

// Output item of devices that output synchronously.
class DevOutSyncConfig : public DevOutConfig
{
    Q_OBJECT
public:
    enum GenMode { GenModeRam = 0, GenModeHard = 1 };

    explicit DevOutSyncConfig(const DevOutInfo *info);
    DevOutSyncConfig(const DevOutSyncConfig &other);

    virtual double outSyncGenFreq() const = 0;
    virtual int outDacSampleSize() const = 0;
    virtual int outDigWordSize() const = 0;
    virtual void outSyncDacChSetEnabled(int ch, bool en);
    virtual void outSyncDigChSetEnabled(int ch, bool en);
    virtual int outDacChGenMode(int ch) const;
    virtual int outDigChGenMode(int ch) const;
    virtual void outDacChSetGenMode(int ch, int mode);
    virtual void outDigChSetGenMode(int ch, int mode);

    bool outSyncDacChEnabled(int ch) const;
    bool outSyncDigChEnabled(int ch) const;
    // DAC channels taking part in synchronous output: sync mode on, enabled, generation mode "ram".
    int outDacSyncChCnt() const;
    int outDigSyncChCnt() const;

protected:
    void outInfoChanged() override;

private:
    struct ChEntry
    {
        bool enabled = false;
        int genMode = GenModeRam;
    };

    void resizeEntries();

    QVector<ChEntry> m_dacChs;
    QVector<ChEntry> m_digChs;
};

} // namespace Acq

#endif // ACQDEVOUTCONFIG_H
