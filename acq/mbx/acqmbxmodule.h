#ifndef ACQMBXMODULE_H
#define ACQMBXMODULE_H

#include "acq/core/acqstderrors.h"
#include "acq/devices/acqdevice.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <QByteArray>
#include <QScopedPointer>

namespace Acq {

class MBXCrate;
class MBXCrateRef;
class MBXServiceRef;

// A measuring module in a crate slot, reached through the crate server with its model's own library.
class MBXModule : public Device
{
    Q_OBJECT
public:
    MBXModule(MBXCrate *crate, int slot, quint16 moduleId, DeviceConfig *cfg, const DeviceInfo &info,
              QObject *parent = nullptr);
    ~MBXModule() override;

    QString location() const override;
    DeviceRef *createRef() const override;

    int slot() const { return m_slot; }
    quint16 moduleId() const { return m_moduleId; }
    const MBXServiceRef &serverRef() const { return *m_serverRef; }
    const MBXCrateRef &crateRef() const { return *m_crateRef; }

    // Records a library code as an error of domain "mbx" with the model library's text; 0 does nothing.
    void makeError(int code, AcqError &err) const;
    AcqError errorFromCode(int code) const;

    // received is 0 after a failure.
    void recvWords(quint32 *data, quint32 *time, int count, unsigned timeoutMs, int *received, AcqError &err);
    void sendWords(const quint32 *data, int count, unsigned timeoutMs, int *sent, AcqError &err);

    // New information of the crate and its server after a refresh.
    void updateParentInfo(const DeviceInfo &crateInfo, const DeviceInfo &serverInfo);

    // Library code after which the module connection is always closed.
    static constexpr int channelLostCode = -10;

protected:
    void protOpen(int flags, AcqError &err) override;

    // The configuration protConfigure gets, as the model's own class C; null, with the error recorded, for
    // another class.
    template <class C> static const C *configOf(const QSharedPointer<DeviceConfig> &cfg, AcqError &err)
    {
        const C *c = qobject_cast<const C *>(cfg.data());
        if (!c)
            err.keepFirst(StdErrors::invalidConfigType());
        return c;
    }

    // Hooks of a module model; they run in the caller's thread with no device mutex held.
    //
    // The model library's open; returns its code. Called by protOpen (so by Device::open) with the server's
    // address and port and the crate serial in Windows-1251. May call setDevInfo() with what the module reports.
    // After a non-zero code protOpen calls protClose (unless bit 0 of flags is set and the connection was not
    // lost), so protClose must cope with a failed open.
    virtual int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) = 0;
    // Words moved or a negative code. Called by recvWords / sendWords in the thread that moves the module's data
    // (the frame receiver, inside adcGetData); may block up to timeoutMs; must not close or configure the
    // device. The defaults use the crate server's word stream on moduleChannel().
    virtual int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs);
    virtual int moduleSend(const quint32 *data, int count, unsigned timeoutMs);
    // The model library's text for a code (decoded from Windows-1251); called from any thread, takes no lock.
    virtual QString moduleErrorString(int code) const;
    // The model library's record; it begins with the crate server's channel record. Answers the member itself.
    virtual MBX_CHANNEL *moduleChannel() = 0;

private:
    QScopedPointer<MBXServiceRef> m_serverRef;
    QScopedPointer<MBXCrateRef> m_crateRef;
    int m_slot;
    quint16 m_moduleId;
};

} // namespace Acq

#endif // ACQMBXMODULE_H
