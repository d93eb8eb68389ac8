/*
 * Holds the storage settings of a configuration and works out the directory an experiment is
 * stored in. Groups, write control and channel entries are separate parts made by the constructor;
 * a change in one of them marks this module as modified. Loading and saving hand each part its
 * share of the JSON, while the store path and the RAM preserve time are handled here. The channel
 * entries point into the groups, which fixes the order of loading and of destruction.
 */
#include "hl/storage/hlconfigstorage.h"

#include "hl/config/hlconfig.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlconfigstoragewritectrl.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString keyStorePath()
{
    return QStringLiteral("StorePath");
}
QString keyGroups()
{
    return QStringLiteral("Groups");
}
QString keyWriteCtrl()
{
    return QStringLiteral("WriteCtrl");
}
QString keyRamPreserveTime()
{
    return QStringLiteral("RamPreserveTimeS");
}
} // namespace

HLConfigStorage::HLConfigStorage(HLConfig *root)
    : HLConfigModuleObject(root)
    , m_groups(new HLConfigStorageGroups(root, this))
    , m_writeCtrl(new HLConfigStorageWriteCtrl(root, this))
    , m_channels(new HLConfigStorageChannels(this, this))
{
    // The casts give the list one common element type, which three different pointer classes would
    // not have.
    for (HLStoredObject *part : {static_cast<HLStoredObject *>(m_groups), static_cast<HLStoredObject *>(m_writeCtrl),
                                 static_cast<HLStoredObject *>(m_channels)})
        connect(part, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigStorage::~HLConfigStorage()
{
    // The channel entries refer to the groups: they go first.
    delete m_channels;
}

QString HLConfigStorage::name()
{
    return HLConfig::moduleStorage();
}

HLConfigStorage *HLConfigStorage::fromRoot(const HLConfig *root)
{
    // Null when there is no root, no such module or a module of another class, so callers have to
    // check.
    return root ? dynamic_cast<HLConfigStorage *>(root->module(name())) : nullptr;
}

QString HLConfigStorage::moduleName() const
{
    return name();
}

void HLConfigStorage::init()
{
    m_channels->init();
}

void HLConfigStorage::reset()
{
    m_storePath.clear();
    // Back to one default group, registered anew: a reset configuration has reset its id register first.
    m_groups->clear();
    AcqError err;
    m_groups->createDefaultGroup(err);
}

QString HLConfigStorage::storeDirOrDefault() const
{
    if (!m_storePath.isEmpty())
        return m_storePath;
    // value(0) gives an empty string rather than failing when the platform names no such location.
    return QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);
}

QString HLConfigStorage::experimentStoreDir(const HLExecSessionInfo &session, int attempt) const
{
    if (!session.storageDir().isEmpty())
        return session.storageDir();
    // Padded with zeros to ten digits: number 42 gives "0000000042" at attempt 0 and
    // "0000000042-2" at attempt 1.
    QString dirName = QStringLiteral("%1").arg(session.number(), 10, 10, QLatin1Char('0'));
    if (attempt >= 1)
        dirName += QStringLiteral("-%1").arg(attempt + 1);
    return QDir(storeDirOrDefault()).filePath(dirName);
}

void HLConfigStorage::setStoreDir(const QString &dir)
{
    // Setting the same path again sends no signal and does not mark the configuration as modified.
    if (m_storePath == dir)
        return;
    m_storePath = dir;
    emit storageDirChanged(dir);
    setModified();
}

void HLConfigStorage::setRamPreserveTime(double s)
{
    m_ramPreserveTime = s;
    setModified();
}

void HLConfigStorage::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The groups load replaces the list itself.
    m_storePath.clear();
    const QString path = json.value(keyStorePath()).toString();
    if (path != m_storePath) {
        m_storePath = path;
        emit storageDirChanged(path);
    }
    // Loaded before the channels, whose group references are resolved against this list.
    loadChild(json, m_groups, keyGroups(), err);
    loadChild(json, m_writeCtrl, keyWriteCtrl(), err);
    // Gets the whole object instead of a child: the channel list finds its own key in it.
    m_channels->loadConfig(json, err);
    // The same 2.0 as the member's initial value, so a file without the key behaves like a new
    // configuration.
    m_ramPreserveTime = json.value(keyRamPreserveTime()).toDouble(2.0);
}

void HLConfigStorage::saveConfig(QJsonObject &json)
{
    json.insert(keyStorePath(), m_storePath);
    saveChild(json, m_groups, keyGroups());
    saveChild(json, m_writeCtrl, keyWriteCtrl());
    m_channels->saveConfig(json);
    json.insert(keyRamPreserveTime(), m_ramPreserveTime);
}
