#ifndef ACQMBXCRATE_H
#define ACQMBXCRATE_H

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevicesresolver.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <QScopedPointer>
#include <QVector>

namespace Acq {

class MBXCrateSyncConfig;
class MBXCrateTypeInfo;
class MBXModule;
class MBXServiceRef;

// A crate served by a crate server: one module object per occupied slot, the SYNC connector settings and the
// START and SECOND marks the modules receive with their data.
class MBXCrate : public Device, public DevicesResolver, public DevSyncMarksGen
{
    Q_OBJECT
public:
    // info: type code and interface code as the server lists them.
    MBXCrate(const MBXServiceRef &server, const QString &serial, const MBX_CRATE_INFO &info, QObject *parent = nullptr);
    ~MBXCrate() override;

    bool isOpened() const override;
    DeviceRef *createRef() const override;
    DevicesResolver *devicesResolver() override { return this; }
    DevSyncMarksGen *devSyncMarksGen() override { return this; }

    const MBXServiceRef &serverRef() const { return *m_serverRef; }
    // The interface of the last information from the server ("usb", "eth" or "unk").
    const DeviceInterface &crateIface() const { return *m_crateIface; }
    const MBXCrateTypeInfo &crateTypeInfo() const;
    int slotCount() const { return m_modules.size(); }
    // Module of a slot numbered from 1, or null.
    QSharedPointer<MBXModule> module(int slot) const;

    void updateInfo(const MBX_CRATE_DESCR &descr, const MBX_CRATE_STAT &stat, const DeviceInfo &serverInfo);
    // stats: one per slot of MBX_MAX_SLOTS.
    void assignModules(const MBX_MODULE_STAT *stats);
    void refreshModules(AcqError &err);
    void dropModules();

    DeviceList getDevList(const DeviceRefList &refs, int flags) override;
    QList<QSharedPointer<MBXModule>> modules(const DeviceValidator &validator) const;

    void startMaster(AcqError &err) override;
    void startSlave(AcqError &err) override;
    void stop(AcqError &err) override;
    void makeManualStartMark(AcqError &err) override;

    static const DeviceInterface &ifaceFromCode(int code);

protected:
    void protOpen(int flags, AcqError &err) override;
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;

private:
    void assignModuleIds(const quint16 *ids);
    const MBXCrateSyncConfig *syncConfig() const;

    QScopedPointer<MBXServiceRef> m_serverRef;
    mutable MBX_CHANNEL m_channel;
    int m_openIface = MBX_IFACE_ANY;
    const DeviceInterface *m_crateIface;
    QVector<QSharedPointer<MBXModule>> m_modules;
};

} // namespace Acq

#endif // ACQMBXCRATE_H
