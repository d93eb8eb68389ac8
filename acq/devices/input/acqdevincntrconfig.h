#ifndef ACQDEVINCNTRCONFIG_H
#define ACQDEVINCNTRCONFIG_H

#include "acq/devices/acqdeviceconfigitem.h"

#include <QVector>

namespace Acq {

class DevInCntrInfo;

// Counter input item of a device configuration (key "InCntr").
class DevInCntrConfig : public DeviceConfigIface
{
    Q_OBJECT
public:
    explicit DevInCntrConfig(const DevInCntrInfo *info);
    DevInCntrConfig(const DevInCntrConfig &other);

    QString key() const override;

    virtual bool inCntrChAvailable(int ch) const;
    virtual bool inCntrChEnabled(int ch) const = 0;
    // Channels both enabled and available.
    virtual int inCntrEnabledChCnt() const;
    virtual bool inCntrExtSyncUsed() const { return false; }
    // Data frequency of every counter channel, Hz.
    virtual double inCntrFreq() const = 0;
    virtual int inCntrChNum(int i) const;
    virtual int inCntrChIdx(int ch) const;

    const DevInCntrInfo *inCntrInfo() const { return m_info; }
    int inCntrChannelsCnt() const;

    static QString inCntrKey();

signals:
    void inCntrChConfiguredFreqChanged(int ch_num);
    void inCntrChConfigChanged(int ch_num);

protected:
    void protUpdate() override;
    void protUpdateInfo(const DeviceTypeInfo *info) override;

private:
    const DevInCntrInfo *m_info;
    QVector<int> m_enabledChs;
};

} // namespace Acq

#endif // ACQDEVINCNTRCONFIG_H
