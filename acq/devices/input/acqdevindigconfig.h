#ifndef ACQDEVINDIGCONFIG_H
#define ACQDEVINDIGCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

namespace Acq {

class DevInDigInfo;

// Digital input item of a device configuration (key "InDig").
class DevInDigConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevInDigConfig(const DevInDigInfo *info);
    DevInDigConfig(const DevInDigConfig &other);

    QString key() const override;

    virtual bool inDigChAvailable(int ch) const;
    virtual bool inDigSyncEnabled() const { return false; }
    virtual bool inDigChEnabled(int) const { return inDigSyncEnabled(); }
    virtual bool inDigChSyncAvailable(int ch) const;
    virtual void inDigSetChEnabled(int ch, bool en);
    // Channels both enabled and able to take part in synchronous input.
    virtual int inDigEnabledChCnt() const;
    virtual bool inDigExtSyncUsed() const { return false; }
    virtual double inDigFreq() const { return 0; }
    virtual int inDigSampleSize() const = 0;
    // Words carry several successive samples of each enabled channel instead of channel n in bit n.
    virtual bool inDigCustomBitLayout() const { return false; }
    virtual int inDigWordBits() const { return 0; }
    virtual int inDigChBitNum(int, int) const { return 0; }

    const DevInDigInfo *inDigInfo() const { return m_info; }
    int inDigChannelsCnt() const;

    static QString inDigKey();

signals:
    void inDigChConfiguredFreqChanged(int ch_num);
    void inDigChConfigChanged(int ch_num);

protected:
    void protUpdateInfo(const DeviceTypeInfo *info) override;

private:
    const DevInDigInfo *m_info;
};

} // namespace Acq

#endif // ACQDEVINDIGCONFIG_H
