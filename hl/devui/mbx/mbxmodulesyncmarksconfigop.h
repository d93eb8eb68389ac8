#ifndef MBXMODULESYNCMARKSCONFIGOP_H
#define MBXMODULESYNCMARKSCONFIGOP_H

#include "hl/devui/hldeviceconfigop.h"

namespace Acq {
class MBXSyncMarksRecvConfig;
}
class QWidget;

// An edit of a crate module's reception of its crate's marks. Never merged. After undo and redo the module's
// "syncmarks" page comes to the front.
class MBXModuleSyncMarksConfigOp : public HLDeviceConfigOpDevspec
{
public:
    explicit MBXModuleSyncMarksConfigOp(const HLConfigDevice &device);

    // The module's mark reception item, or null when the device has none.
    static Acq::MBXSyncMarksRecvConfig *recvConfig(const HLConfigDevice &device);

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    void updateWidget(HLDeviceConfigWidget *widget) override;

    virtual void execRecvConfig(HLConfigDevice *device, Acq::MBXSyncMarksRecvConfig *recv, AcqError &err) = 0;
    virtual void undoRecvConfig(HLConfigDevice *device, Acq::MBXSyncMarksRecvConfig *recv, AcqError &err) = 0;
    // Nothing by default.
    virtual void updatePage(QWidget *page);
};

// "Start receive data on START mark": the module's own wait flag. The old state is the effective wait when made.
// The description is translated in the context "MBXModuleSyncMarksConfigPage".
class MBXModuleSyncMarksConfigOpWaitStartMarkEn : public MBXModuleSyncMarksConfigOp
{
public:
    MBXModuleSyncMarksConfigOpWaitStartMarkEn(const HLConfigDevice &device, bool en);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execRecvConfig(HLConfigDevice *device, Acq::MBXSyncMarksRecvConfig *recv, AcqError &err) override;
    void undoRecvConfig(HLConfigDevice *device, Acq::MBXSyncMarksRecvConfig *recv, AcqError &err) override;

private:
    bool m_old;
    bool m_new;
};

#endif // MBXMODULESYNCMARKSCONFIGOP_H
