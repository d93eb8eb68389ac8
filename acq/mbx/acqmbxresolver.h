#ifndef ACQMBXRESOLVER_H
#define ACQMBXRESOLVER_H

#include "acq/devices/acqdevicesresolver.h"

#include <QList>
#include <QSharedPointer>

namespace Acq {

class MBXService;

// Finds the crate system: the servers a configuration needs (always the local one) and, on request, their
// crates and modules. Servers once made stay in the list; resolutions run one at a time.
class MBXResolver : public DevicesResolver
{
public:
    static MBXResolver *instance();

    DeviceList getDevList(const DeviceRefList &refs, int flags) override;

    // The server with the reference's address and effective port, made and appended when new.
    QSharedPointer<MBXService> serverFor(const DeviceRef &ref);
    QList<QSharedPointer<MBXService>> servers() const { return m_servers; }

private:
    MBXResolver();

    QList<QSharedPointer<MBXService>> m_servers;
};

} // namespace Acq

#endif // ACQMBXRESOLVER_H
