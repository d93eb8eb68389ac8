#ifndef ACQMBXSERVICE_H
#define ACQMBXSERVICE_H

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevicesresolver.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <QScopedPointer>

namespace Acq {

class MBXCrate;
class MBXServiceRef;

// A crate server as a device: its control connection, its version, the module buffer sizes it is told and
// the crates it serves (the same crate objects for as long as the server reports them).
class MBXService : public Device, public DevicesResolver
{
    Q_OBJECT
public:
    explicit MBXService(const MBXServiceRef &ref, QObject *parent = nullptr);
    ~MBXService() override;

    bool isOpened() const override;
    bool checkConnection() override;
    DeviceRef *createRef() const override;
    DevicesResolver *devicesResolver() override { return this; }

    const MBXServiceRef &serviceRef() const { return *m_ref; }
    // From the device information; 0 when the server was never asked.
    quint32 serverVersion() const;

    // Lists the crates the server serves now; on failure the previous list stays. Not to be run twice at once.
    QList<QSharedPointer<MBXCrate>> refreshCrates(AcqError &err);
    QList<QSharedPointer<MBXCrate>> crates() const { return m_crates; }
    // "unk" matches any interface.
    QSharedPointer<MBXCrate> crateBySerial(const QString &serial, const DeviceInterface &iface) const;

    DeviceList getDevList(const DeviceRefList &refs, int flags) override;

    // Servers from this version on list crates with MBX_GetCratesEx.
    static constexpr quint32 cratesExVersion = 0x02000000;

protected:
    void protOpen(int flags, AcqError &err) override;
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;

private:
    int listCratesEx(QList<QSharedPointer<MBXCrate>> &list, QList<QSharedPointer<MBXCrate>> &old);
    int listCratesOld(QList<QSharedPointer<MBXCrate>> &list, QList<QSharedPointer<MBXCrate>> &old);
    QSharedPointer<MBXCrate> takeCrate(const QString &serial, const MBX_CRATE_INFO &info,
                                       QList<QSharedPointer<MBXCrate>> &old);

    QScopedPointer<MBXServiceRef> m_ref;
    mutable MBX_CHANNEL m_channel;
    QList<QSharedPointer<MBXCrate>> m_crates;
};

} // namespace Acq

#endif // ACQMBXSERVICE_H
