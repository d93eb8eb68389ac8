/*
 * Holds the settings for remote control over UDP as a tree: a module with a receiving and a
 * sending half, listen points with their multicast groups below the one, destination points below
 * the other. Children have their modified signal connected to the container's setObjectModified,
 * so a change deep in the tree is reported upwards step by step. Loading empties a list and
 * refills it through the same insert methods that edits use, and saving writes under the keys that
 * loading reads. Items leave a list before their removal is signalled and are deleted later, from
 * the event loop.
 */
#include "hl/storage/remote/hlconfigremoteudp.h"

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfignetworkiface.h"

#include <utility>

namespace {
// These functions name the entries of the stored JSON and are shared by the load and save methods.
// Changing a text makes settings stored earlier look absent, so they would load as defaults or
// empty lists.
QString keyRecv()
{
    return QStringLiteral("Recv");
}
QString keySend()
{
    return QStringLiteral("Send");
}
QString keyListenPoints()
{
    return QStringLiteral("ListenPoints");
}
QString keyMcastGroups()
{
    return QStringLiteral("McastGroups");
}
QString keyCommands()
{
    return QStringLiteral("Commands");
}
QString keyWriteStart()
{
    return QStringLiteral("WriteStart");
}
QString keyWriteStop()
{
    return QStringLiteral("WriteStop");
}
QString keyDestPoint()
{
    return QStringLiteral("DestPoint");
}
QString keyMcastTtl()
{
    return QStringLiteral("McastTTL");
}
QString keyUcastTtl()
{
    return QStringLiteral("UcastTTL");
}

// A missing or unreadable text is the null address.
QHostAddress readAddress(const QJsonObject &json)
{
    return QHostAddress(json.value(HLConfigKeys::ipAddr()).toString());
}

// A missing entry or one that is not a boolean counts as disabled.
bool readEnabled(const QJsonObject &json)
{
    return json.value(HLConfigKeys::enabled()).toBool(false);
}

// The counterpart of readEnabled(): what this builds, that function reads back.
QJsonObject enabledObject(bool enabled)
{
    return QJsonObject{{HLConfigKeys::enabled(), enabled}};
}

// Takes item into list at index (negative: the end) and makes container follow its changes.
template <class T> int insertItem(HLOwnedList<T> &list, T *item, int index, HLStoredObject *container)
{
    // Items made for this container already have it as their parent; one that comes from elsewhere
    // is moved under it, so that its lifetime follows the container's.
    if (item->parent() != container)
        item->setParent(container);
    QObject::connect(item, &HLStoredObject::modified, container, &HLStoredObject::setObjectModified);
    return list.add(item, index);
}

// Each element of json[key] (a non-object as an empty one) loaded into a new item and appended through insert;
// the first element error wins and the rest still load.
template <class T, class Make, class Insert>
void loadItems(const QJsonObject &json, const QString &key, AcqError &err, Make make, Insert insert)
{
    // A missing key or a value that is not an array gives an empty array, hence no items and no
    // error.
    const QJsonArray array = json.value(key).toArray();
    for (const QJsonValue &value : array) {
        T *item = make();
        // A fresh error for each element keeps the result of one load from reaching the next;
        // keepFirst then merges it into the overall result.
        AcqError itemErr;
        item->load(value.toObject(), itemErr);
        err.keepFirst(itemErr);
        // Inserting comes after loading, so whoever hears the append signal sees a filled item. An
        // item whose load reported an error is inserted as well.
        insert(item);
    }
}
} // namespace

// ---- HLConfigUdpDestinationPoint

HLConfigUdpDestinationPoint::HLConfigUdpDestinationPoint(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_netIface(new HLConfigNetworkIface(root, this))
{
    connect(m_netIface, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

// Delegating to the plain constructor creates m_netIface first, which the assignment in the body
// needs because it copies into the existing interface object instead of replacing the pointer.
HLConfigUdpDestinationPoint::HLConfigUdpDestinationPoint(const HLConfigUdpDestinationPoint &other, QObject *parent)
    : HLConfigUdpDestinationPoint(other.root(), parent)
{
    *this = other;
}

HLConfigUdpDestinationPoint::~HLConfigUdpDestinationPoint() = default;

HLConfigUdpDestinationPoint &HLConfigUdpDestinationPoint::operator=(const HLConfigUdpDestinationPoint &other)
{
    // Compares by value, not by address, so assigning an equal point, itself included, neither
    // copies nor marks this one as modified.
    if (*this == other)
        return *this;
    m_port = other.m_port;
    m_ipAddr = other.m_ipAddr;
    m_mcastTtl = other.m_mcastTtl;
    m_ucastTtl = other.m_ucastTtl;
    *m_netIface = *other.m_netIface;
    setModified();
    return *this;
}

bool HLConfigUdpDestinationPoint::operator==(const HLConfigUdpDestinationPoint &other) const
{
    // Both TTLs count, even though only one applies to the current address: two points with the
    // same unicast address but different multicast TTLs are unequal.
    return m_port == other.m_port && m_ipAddr == other.m_ipAddr && m_mcastTtl == other.m_mcastTtl
           && m_ucastTtl == other.m_ucastTtl && *m_netIface == *other.m_netIface;
}

void HLConfigUdpDestinationPoint::setPort(int port)
{
    // Like the other setters in this file, this one returns on an unchanged value, so writing the
    // same setting again does not mark the configuration as modified.
    if (port == m_port)
        return;
    m_port = port;
    setModified();
}

void HLConfigUdpDestinationPoint::setIpAddr(const QHostAddress &addr)
{
    if (addr == m_ipAddr)
        return;
    m_ipAddr = addr;
    setModified();
}

int HLConfigUdpDestinationPoint::ttl() const
{
    return m_ipAddr.isMulticast() ? m_mcastTtl : m_ucastTtl;
}

void HLConfigUdpDestinationPoint::setTtl(int ttl)
{
    // The TTL field of an IP packet is one byte wide, so 300 becomes 255. Limiting before the
    // comparison below means that 300 on a stored 255 is no change.
    if (ttl >= 256)
        ttl = 255;
    // The reference selects the field by the current address, so set the address before the TTL.
    // In the other order the value can land in the field that the new address does not use.
    int &target = m_ipAddr.isMulticast() ? m_mcastTtl : m_ucastTtl;
    if (ttl == target)
        return;
    target = ttl;
    setModified();
}

void HLConfigUdpDestinationPoint::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The toInt() defaults also apply when an entry is present but is not a whole number.
    m_port = json.value(HLConfigKeys::port()).toInt(defaultPort);
    m_ipAddr = readAddress(json);
    m_mcastTtl = json.value(keyMcastTtl()).toInt(defaultMcastTtl);
    m_ucastTtl = json.value(keyUcastTtl()).toInt(defaultUcastTtl);
    loadChild(json, m_netIface, HLConfigKeys::netIface(), err);
}

void HLConfigUdpDestinationPoint::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::port(), m_port);
    json.insert(HLConfigKeys::ipAddr(), m_ipAddr.toString());
    json.insert(keyMcastTtl(), m_mcastTtl);
    json.insert(keyUcastTtl(), m_ucastTtl);
    saveChild(json, m_netIface, HLConfigKeys::netIface());
}

// ---- HLConfigUdpMcastGroup

HLConfigUdpMcastGroup::HLConfigUdpMcastGroup(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_ipAddr(QStringLiteral("224.0.0.1"))
    , m_netIface(new HLConfigNetworkIface(root, this))
{
    connect(m_netIface, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigUdpMcastGroup::HLConfigUdpMcastGroup(const HLConfigUdpMcastGroup &other, QObject *parent)
    : HLConfigUdpMcastGroup(other.root(), parent)
{
    *this = other;
}

HLConfigUdpMcastGroup::~HLConfigUdpMcastGroup() = default;

HLConfigUdpMcastGroup &HLConfigUdpMcastGroup::operator=(const HLConfigUdpMcastGroup &other)
{
    // Unlike the destination point, this compares addresses of objects: assigning a different
    // group with equal content still marks this one as modified.
    if (&other == this)
        return *this;
    m_ipAddr = other.m_ipAddr;
    *m_netIface = *other.m_netIface;
    setModified();
    return *this;
}

bool HLConfigUdpMcastGroup::operator==(const HLConfigUdpMcastGroup &other) const
{
    return m_ipAddr == other.m_ipAddr && *m_netIface == *other.m_netIface;
}

void HLConfigUdpMcastGroup::setIpAddr(const QHostAddress &addr)
{
    if (addr == m_ipAddr)
        return;
    m_ipAddr = addr;
    setModified();
}

void HLConfigUdpMcastGroup::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_ipAddr = readAddress(json);
    loadChild(json, m_netIface, HLConfigKeys::netIface(), err);
}

void HLConfigUdpMcastGroup::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::ipAddr(), m_ipAddr.toString());
    saveChild(json, m_netIface, HLConfigKeys::netIface());
}

// ---- HLConfigUdpListenPoint

HLConfigUdpListenPoint::HLConfigUdpListenPoint(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigUdpListenPoint::HLConfigUdpListenPoint(const HLConfigUdpListenPoint &other, QObject *parent)
    : HLConfigUdpListenPoint(other.root(), parent)
{
    *this = other;
}

HLConfigUdpListenPoint::~HLConfigUdpListenPoint() = default;

HLConfigUdpListenPoint &HLConfigUdpListenPoint::operator=(const HLConfigUdpListenPoint &other)
{
    // Needed for correctness here, not just for speed: self-assignment would otherwise clear the
    // very list that is copied from below.
    if (&other == this)
        return *this;
    clearMcastGroups();
    m_port = other.m_port;
    // Groups are copied deeply, each with this point as its parent, so the two points share no
    // group objects. Listeners get one cleared signal followed by an append signal per group.
    for (const HLConfigUdpMcastGroup *group : other.m_mcastGroups.items())
        insertMcastGroup(new HLConfigUdpMcastGroup(*group, this), -1);
    setModified();
    return *this;
}

bool HLConfigUdpListenPoint::operator!=(const HLConfigUdpListenPoint &other) const
{
    // Equal sizes are established first, which makes every index of the loop valid in both lists.
    // The comparison goes by position, so the same groups in a different order count as different.
    if (m_port != other.m_port || m_mcastGroups.size() != other.m_mcastGroups.size())
        return true;
    for (int i = 0; i < m_mcastGroups.size(); ++i) {
        if (*m_mcastGroups.at(i) != *other.m_mcastGroups.at(i))
            return true;
    }
    return false;
}

void HLConfigUdpListenPoint::setPort(int port)
{
    if (port == m_port)
        return;
    m_port = port;
    setModified();
}

void HLConfigUdpListenPoint::insertMcastGroup(HLConfigUdpMcastGroup *group, int index)
{
    // A null group is ignored, and a negative index appends. The signal follows the insertion but
    // carries no index, so a listener that needs the position has to look it up in the list.
    if (!group)
        return;
    insertItem(m_mcastGroups, group, index, this);
    emit mcastGroupAppend(group);
    setModified();
}

void HLConfigUdpListenPoint::removeMcastGroup(int index)
{
    if (index < 0 || index >= m_mcastGroups.size())
        return;
    // The order matters: the group is out of the list when listeners are told, yet still alive,
    // because deleteLater() destroys it only once control returns to the event loop.
    HLConfigUdpMcastGroup *group = m_mcastGroups.take(index);
    emit mcastGroupRemoved(group);
    setModified();
    group->deleteLater();
}

void HLConfigUdpListenPoint::clearMcastGroups()
{
    // The whole list is announced as cleared by one signal, with no removal signal per group, so
    // listeners have to drop all their group pointers on it. This method does not call
    // setModified(); the assignment operator does so itself at the end.
    const QList<HLConfigUdpMcastGroup *> former = m_mcastGroups.takeAll();
    emit mcastGroupListCleared();
    for (HLConfigUdpMcastGroup *group : former)
        group->deleteLater();
}

void HLConfigUdpListenPoint::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Without this, a second load would add to the groups of the first: two loads of two groups
    // would leave four.
    clearMcastGroups();
    m_port = json.value(HLConfigKeys::port()).toInt(defaultPort);
    loadItems<HLConfigUdpMcastGroup>(
        json, keyMcastGroups(), err, [this] { return new HLConfigUdpMcastGroup(root(), this); },
        [this](HLConfigUdpMcastGroup *group) { insertMcastGroup(group, -1); });
}

void HLConfigUdpListenPoint::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::port(), m_port);
    json.insert(keyMcastGroups(), saveList(m_mcastGroups.items()));
}

// ---- HLConfigRemoteUdpSend

HLConfigRemoteUdpSend::HLConfigRemoteUdpSend(HLConfigRemoteUdp *module)
    : HLConfigObject(module->root(), module)
    , m_module(module)
{}

HLConfigRemoteUdpSend::~HLConfigRemoteUdpSend() = default;

void HLConfigRemoteUdpSend::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

void HLConfigRemoteUdpSend::setWrStartCmdEnabled(bool enabled)
{
    if (enabled == m_wrStartCmdEn)
        return;
    m_wrStartCmdEn = enabled;
    setModified();
}

void HLConfigRemoteUdpSend::setWrStopCmdEnabled(bool enabled)
{
    if (enabled == m_wrStopCmdEn)
        return;
    m_wrStopCmdEn = enabled;
    setModified();
}

// Follows the same rules as insertMcastGroup(): null is ignored, a negative index appends, and the
// signal comes once the point is in the list.
void HLConfigRemoteUdpSend::insertDestPoint(HLConfigUdpDestinationPoint *point, int index)
{
    if (!point)
        return;
    insertItem(m_destPoints, point, index, this);
    emit destPointAppend(point);
    setModified();
}

void HLConfigRemoteUdpSend::removeDestPoint(int index)
{
    // An index outside the list is ignored without a signal and without marking the object as
    // modified.
    if (index < 0 || index >= m_destPoints.size())
        return;
    HLConfigUdpDestinationPoint *point = m_destPoints.take(index);
    emit destPointRemoved(point);
    setModified();
    point->deleteLater();
}

void HLConfigRemoteUdpSend::clearDestPoints()
{
    // Points go from the back, each with its own removal signal, so a list of A, B, C is reported
    // as C, B, A. The emptiness test is repeated on each turn, so no index has to stay valid while
    // slots run. Unlike removeDestPoint(), this does not call setModified().
    while (!m_destPoints.isEmpty()) {
        HLConfigUdpDestinationPoint *point = m_destPoints.takeLast();
        emit destPointRemoved(point);
        point->deleteLater();
    }
}

void HLConfigRemoteUdpSend::loadConfig(const QJsonObject &json, AcqError &err)
{
    clearDestPoints();
    m_enabled = readEnabled(json);
    // The command switches sit two levels down, as "Commands", then "WriteStart" or "WriteStop",
    // then the enabled flag. A level that is missing becomes an empty object, so the command ends
    // up disabled.
    const QJsonObject commands = json.value(keyCommands()).toObject();
    m_wrStartCmdEn = readEnabled(commands.value(keyWriteStart()).toObject());
    m_wrStopCmdEn = readEnabled(commands.value(keyWriteStop()).toObject());
    // The key is singular, but its value is an array with one object per destination point.
    loadItems<HLConfigUdpDestinationPoint>(
        json, keyDestPoint(), err, [this] { return new HLConfigUdpDestinationPoint(root(), this); },
        [this](HLConfigUdpDestinationPoint *point) { insertDestPoint(point, -1); });
}

void HLConfigRemoteUdpSend::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    // Writes the same nesting that loadConfig() unpacks; the two have to be changed together.
    json.insert(keyCommands(), QJsonObject{{keyWriteStart(), enabledObject(m_wrStartCmdEn)},
                                           {keyWriteStop(), enabledObject(m_wrStopCmdEn)}});
    json.insert(keyDestPoint(), saveList(m_destPoints.items()));
}

// ---- HLConfigRemoteUdpRecv

HLConfigRemoteUdpRecv::HLConfigRemoteUdpRecv(HLConfigRemoteUdp *module)
    : HLConfigObject(module->root(), module)
    , m_module(module)
{}

HLConfigRemoteUdpRecv::~HLConfigRemoteUdpRecv() = default;

// Only the flag changes; the listen points stay in the list while receiving is disabled.
void HLConfigRemoteUdpRecv::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

void HLConfigRemoteUdpRecv::insertListenPoint(HLConfigUdpListenPoint *point, int index)
{
    if (!point)
        return;
    // Connects the point to this object, which completes the chain for a multicast group: group to
    // listen point, listen point to receiver, receiver to module.
    insertItem(m_listenPoints, point, index, this);
    emit listenPointAppend(point);
    setModified();
}

void HLConfigRemoteUdpRecv::removeListenPoint(int index)
{
    if (index < 0 || index >= m_listenPoints.size())
        return;
    HLConfigUdpListenPoint *point = m_listenPoints.take(index);
    emit listenPointRemoved(point);
    setModified();
    point->deleteLater();
}

void HLConfigRemoteUdpRecv::clearListenPoints()
{
    // One removal signal per listen point, last one first. The multicast groups of a point get no
    // signals of their own, so a listener that tracks them has to let go of them together with the
    // point.
    while (!m_listenPoints.isEmpty()) {
        HLConfigUdpListenPoint *point = m_listenPoints.takeLast();
        emit listenPointRemoved(point);
        point->deleteLater();
    }
}

void HLConfigRemoteUdpRecv::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The old points go first, so a load replaces the list; the new ones are announced through the
    // append signal just as in an edit.
    clearListenPoints();
    m_enabled = readEnabled(json);
    loadItems<HLConfigUdpListenPoint>(
        json, keyListenPoints(), err, [this] { return new HLConfigUdpListenPoint(root(), this); },
        [this](HLConfigUdpListenPoint *point) { insertListenPoint(point, -1); });
}

void HLConfigRemoteUdpRecv::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    json.insert(keyListenPoints(), saveList(m_listenPoints.items()));
}

// ---- HLConfigRemoteUdp

HLConfigRemoteUdp::HLConfigRemoteUdp(HLConfig *root)
    : HLConfigModuleObject(root)
    , m_recv(new HLConfigRemoteUdpRecv(this))
    , m_send(new HLConfigRemoteUdpSend(this))
{
    // The last links of the chain: changes in either half are passed on to the module.
    connect(m_recv, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_send, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigRemoteUdp::~HLConfigRemoteUdp() = default;

HLConfigRemoteUdp *HLConfigRemoteUdp::fromRoot(const HLConfig *root)
{
    // Gives null for a null root, and also when the root has no such module or one of another
    // type, so callers have to check the result.
    return root ? dynamic_cast<HLConfigRemoteUdp *>(root->module(HLConfig::moduleRemoteUdp())) : nullptr;
}

QString HLConfigRemoteUdp::moduleName() const
{
    // The same name that fromRoot() uses for its lookup; the two must agree for the module to be
    // found.
    return HLConfig::moduleRemoteUdp();
}

void HLConfigRemoteUdp::reset()
{
    // Goes through the clear methods so that listeners hear of each point that is dropped.
    m_send->clearDestPoints();
    m_recv->clearListenPoints();
}

void HLConfigRemoteUdp::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Each half reads its own sub-object, and both report into the same err.
    loadChild(json, m_recv, keyRecv(), err);
    loadChild(json, m_send, keySend(), err);
}

void HLConfigRemoteUdp::saveConfig(QJsonObject &json)
{
    saveChild(json, m_recv, keyRecv());
    saveChild(json, m_send, keySend());
}
