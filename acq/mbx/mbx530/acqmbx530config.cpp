/*
 * Keeps the direction of each port and lets it decide which lines count as inputs and which as
 * outputs. The input and output parts look up their owning configuration through owner() and ask
 * its portDir, so a direction change shows in both without copying anything. The ports are saved
 * and loaded as a JSON array with one object per port, and protUpdate passes the input frequency
 * on to the sync marks.
 */
#include "acq/mbx/mbx530/acqmbx530config.h"

#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "platform/hwsim/mbx/mbx530api.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Acq {

namespace {
// Null when the item belongs to no MBX530Config; the availability checks then skip the direction
// test.
const MBX530Config *owner(const DeviceConfigIface *item)
{
    return qobject_cast<const MBX530Config *>(item->config());
}
} // namespace

MBX530InConfig::MBX530InConfig()
    : DevInDigSyncBaseConfig(&MBX530TypeInfo::defaultTypeInfo())
{}

bool MBX530InConfig::inDigChAvailable(int ch) const
{
    const MBX530Config *cfg = owner(this);
    return DevInDigSyncBaseConfig::inDigChAvailable(ch) && (!cfg || cfg->portDir(ch) == MBX530Config::DirIn);
}

bool MBX530InConfig::inDigChSyncAvailable(int ch) const
{
    return inDigChAvailable(ch);
}

// On a library error the requested frequency stays as it was.
void MBX530InConfig::inDigAdjustFreq(double *freq) const
{
    double result = *freq;
    if (MBX530_CalcStreamReadFreq(*freq, &result) == 0)
        *freq = result;
}

MBX530OutConfig::MBX530OutConfig()
    : DevOutConfig(&MBX530TypeInfo::defaultTypeInfo())
{}

bool MBX530OutConfig::outDigChAvailable(int ch) const
{
    const MBX530Config *cfg = owner(this);
    return DevOutConfig::outDigChAvailable(ch) && (!cfg || cfg->portDir(ch) == MBX530Config::DirOut);
}

MBX530Config::MBX530Config(QObject *parent)
    : DeviceConfig(parent)
    , m_in(new MBX530InConfig())
    , m_out(new MBX530OutConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_in->setParent(this);
    m_out->setParent(this);
    init();
}

// The copy gets parts of its own, and no parent, so it shares nothing that both objects would
// delete.
MBX530Config::MBX530Config(const MBX530Config &other)
    : DeviceConfig(nullptr)
    , m_in(new MBX530InConfig(*other.m_in))
    , m_out(new MBX530OutConfig(*other.m_out))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_in->setParent(this);
    m_out->setParent(this);
    m_syncRecv->setParent(this);
    for (int p = 0; p < portCount; ++p)
        m_ports[p] = other.m_ports[p];
    init();
}

DevInDigConfig *MBX530Config::inDigConfig() const
{
    return m_in;
}

DevOutConfig *MBX530Config::outConfig() const
{
    return m_out;
}

DevSyncMarksRecvConfig *MBX530Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX530Config::typeName() const
{
    return MBX530TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX530Config::clone() const
{
    return new MBX530Config(*this);
}

int MBX530Config::portDir(int line) const
{
    return line >= 0 ? portDirOfPort(line / portLines) : DirIn;
}

QString MBX530Config::portsKey()
{
    return QStringLiteral("Ports");
}

QString MBX530Config::dirKey()
{
    return QStringLiteral("Dir");
}

void MBX530Config::setPortDir(int port, int dir)
{
    // An unchanged direction also ends here, so the signal means a real change.
    if (port < 0 || port >= portCount || (dir != DirIn && dir != DirOut) || m_ports[port] == dir)
        return;
    m_ports[port] = dir;
    emit configChanged();
}

void MBX530Config::protUpdate()
{
    m_syncRecv->setRecvFreq(m_in->inDigFreq());
}

void MBX530Config::protSave(QJsonObject &obj) const
{
    QJsonArray ports;
    for (int p = 0; p < portCount; ++p) {
        QJsonObject port;
        port[dirKey()] = m_ports[p] == DirOut ? QStringLiteral("out") : QStringLiteral("in");
        ports.append(port);
    }
    obj[portsKey()] = ports;
}

void MBX530Config::protLoad(const QJsonObject &obj)
{
    const QJsonArray ports = obj.value(portsKey()).toArray();
    for (int p = 0; p < portCount; ++p) {
        const QString dir = p < ports.size() ? ports.at(p).toObject().value(dirKey()).toString() : QString();
        // Anything but "out", a missing entry included, loads as input, so a short array leaves no
        // old direction behind.
        m_ports[p] = dir == QLatin1String("out") ? DirOut : DirIn;
    }
}

} // namespace Acq
