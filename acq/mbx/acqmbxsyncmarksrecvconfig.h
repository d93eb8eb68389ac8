#ifndef ACQMBXSYNCMARKSRECVCONFIG_H
#define ACQMBXSYNCMARKSRECVCONFIG_H

#include "acq/devices/acqdevsyncmarks.h"

#include <QMetaObject>
#include <QPointer>

namespace Acq {

class MBXCrateConfig;

// A module's reception of its crate's START and SECOND marks (key "SyncMarksRecv"). The crate configuration
// is the parent of the module configuration; its changes are forwarded as this item's own.
class MBXSyncMarksRecvConfig : public DevSyncMarksRecvConfig
{
    Q_OBJECT
public:
    explicit MBXSyncMarksRecvConfig(QObject *parent = nullptr);
    MBXSyncMarksRecvConfig(const MBXSyncMarksRecvConfig &other);
    ~MBXSyncMarksRecvConfig() override;

    QString key() const override;

    bool startMarkWaitEnabled() const override;
    bool markRecvEnabled(const DevSyncMarkType *type) const override;
    bool markRecvAvailable(const DevSyncMarkType *type) const override;
    double recvFreq() const override { return m_recvFreq; }

    // The flag as stored, whatever the crate does.
    bool startMarkWaitSet() const { return m_startWait; }
    bool parentMarksGenEnabled() const;
    bool parentChildrenSyncStart() const;
    const MBXCrateConfig *parentCrateConfig() const;

public slots:
    void setMarkRecvEnabled(const Acq::DevSyncMarkType *type, bool en);
    void setStartMarkWaitEnabled(bool en);
    void setRecvFreq(double freq);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    void protUpdateParentConfig(const DeviceConfig *parentCfg) override;

private:
    bool m_startWait = false;
    bool m_recvStart = false;
    bool m_recvSecond = false;
    double m_recvFreq = 0;
    QPointer<const MBXCrateConfig> m_parent;
    QMetaObject::Connection m_parentConn;
};

} // namespace Acq

#endif // ACQMBXSYNCMARKSRECVCONFIG_H
