/*
 * Keeps the list of crate servers and builds device lists from it. A request is answered by
 * climbing from the given references to their server references, removing duplicates, and finding
 * or making a server object for those left. The local server leads the list and is included even
 * when no reference names it. For a whole tree the servers are then asked for their own devices.
 */
#include "acq/mbx/acqmbxresolver.h"

#include "acq/mbx/acqmbxservice.h"
#include "acq/mbx/acqmbxserviceref.h"

namespace Acq {

MBXResolver::MBXResolver()
{
    // Must stay the first entry: serverFor() and getDevList() take the local server with first().
    m_servers.append(QSharedPointer<MBXService>(new MBXService(MBXServiceRef(MBXServiceRef::localAddr))));
}

MBXResolver *MBXResolver::instance()
{
    // Never destroyed: servers may still be in use while other statics go away at exit.
    static MBXResolver *const resolver = new MBXResolver();
    return resolver;
}

QSharedPointer<MBXService> MBXResolver::serverFor(const DeviceRef &ref)
{
    const MBXServiceRef *svcRef = dynamic_cast<const MBXServiceRef *>(&ref);
    // A reference of another type falls back to the local server.
    if (!svcRef)
        return m_servers.first();
    for (const QSharedPointer<MBXService> &s : qAsConst(m_servers)) {
        if (s->serviceRef().isSameAddress(*svcRef))
            return s;
    }
    QSharedPointer<MBXService> svc(new MBXService(*svcRef));
    m_servers.append(svc);
    return svc;
}

DeviceList MBXResolver::getDevList(const DeviceRefList &refs, int flags)
{
    QList<const DeviceRef *> collected;
    for (const DeviceRef *ref : refs) {
        const DeviceRef *r = ref;
        // A module or crate reference leads to its server through its parents; r ends as null when
        // there is none, and the cast below then gives null as well.
        while (r && r->refType() != MBXServiceRef::refTypeName())
            r = r->parentRef();
        const MBXServiceRef *svcRef = dynamic_cast<const MBXServiceRef *>(r);
        // The local server is added separately below, so collecting it here would list it twice.
        if (!svcRef || svcRef->isLocalDefault())
            continue;
        bool dup = false;
        for (const DeviceRef *c : qAsConst(collected)) {
            if (svcRef->isSameDevice(*c)) {
                dup = true;
                break;
            }
        }
        if (!dup)
            collected.append(svcRef);
    }

    QList<QSharedPointer<MBXService>> servers;
    servers.append(m_servers.first());
    for (const DeviceRef *r : qAsConst(collected)) {
        const QSharedPointer<MBXService> s = serverFor(*r);
        servers.append(s);
    }

    DeviceList list;
    for (const QSharedPointer<MBXService> &s : qAsConst(servers))
        list.append(s);
    // Servers come before their crates and modules in the result.
    if (flags & WholeTree) {
        for (const QSharedPointer<MBXService> &s : qAsConst(servers))
            list.append(s->getDevList(refs, flags));
    }
    return list;
}

} // namespace Acq
