/*
 * Writes an item as JSON and reads it back around the protSave and protLoad of its subclass.
 * loadFile passes its bytes to loadDocument; that, load and loadChild end in runLoad, which holds
 * the loading flag while the virtual loadBody runs, so that setModified has no effect meanwhile.
 * Files are built by fileBytes, nested objects by save. HLStoredObject turns modifications and
 * finished loads into its signal.
 */
#include "hl/core/hlstoreditem.h"

#include "hl/core/hlerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

HLStoredItem::~HLStoredItem() = default;

QString HLStoredItem::typeName() const
{
    return QString();
}

void HLStoredItem::saveFile(const QString &path, AcqError &err)
{
    // A directory that cannot be created shows up as a file that cannot be created.
    const QString dir = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(dir))
        QDir().mkpath(dir);

    QSaveFile file(path);
    // Unbuffered: a write cut short shows at write() instead of vanishing in the buffer flush of commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        err.keepFirst(HLErrors::cannotCreateFile(path));
        return;
    }

    const QByteArray bytes = fileBytes();
    // The temporary file is discarded when the write or the commit fails; the target stays as it was.
    if (file.write(bytes) != bytes.size()) {
        err.keepFirst(HLErrors::cannotWriteFile(path));
        return;
    }
    if (!file.commit()) {
        err.keepFirst(HLErrors::cannotWriteFile(path));
        return;
    }
    // Reached only after the commit, so a failed save leaves the item marked as modified.
    m_modified = false;
}

QByteArray HLStoredItem::fileBytes()
{
    QJsonObject root;
    const QString type = typeName();
    // protSave is called directly because save() would clear this item's modified flag before the
    // file is written. With a type name of "A" the file holds {"A":{...}}, without one just the
    // body.
    if (type.isEmpty()) {
        protSave(root);
    } else {
        QJsonObject body;
        protSave(body);
        root.insert(type, body);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void HLStoredItem::loadFile(const QString &path, AcqError &err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err = HLErrors::cannotOpenFile(path);
        return;
    }
    const QByteArray data = file.readAll();
    file.close();
    loadDocument(data, err);
}

void HLStoredItem::load(const QJsonObject &obj, AcqError &err)
{
    runLoad(obj, err);
}

void HLStoredItem::save(QJsonObject &obj)
{
    protSave(obj);
    m_modified = false;
}

void HLStoredItem::loadDocument(const QByteArray &data, AcqError &err)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    // Text that does not parse gives a null document, so this also catches syntax errors, besides
    // an array as root.
    if (!doc.isObject()) {
        err = HLErrors::invalidConfigFormat();
        return;
    }
    const QJsonObject root = doc.object();
    const QString type = typeName();
    if (type.isEmpty()) {
        runLoad(root, err);
        return;
    }
    const QJsonValue body = root.value(type);
    if (!body.isObject())
        err = HLErrors::invalidConfigFormat();
    if (err.isSuccess())
        runLoad(body.toObject(), err);
}

void HLStoredItem::setModified()
{
    if (m_loading)
        return;
    // Set before the notification, so whoever reacts to it already sees isModified() as true.
    m_modified = true;
    notifyModified();
}

void HLStoredItem::loadChild(const QJsonObject &parent, HLStoredItem &child, const QString &key, AcqError &err)
{
    // A missing key does not skip the child: its protLoad still runs, on an empty object, and its
    // flags are cleared.
    child.runLoad(parent.value(key).toObject(), err);
}

void HLStoredItem::loadChild(const QJsonObject &parent, HLStoredItem *child, const QString &key, AcqError &err)
{
    if (child)
        loadChild(parent, *child, key, err);
}

void HLStoredItem::saveChild(QJsonObject &parent, HLStoredItem &child, const QString &key)
{
    // value() returns a copy, so the filled object has to be inserted again below. Starting from
    // it keeps members the child does not write.
    QJsonObject obj = parent.value(key).toObject();
    child.save(obj);
    parent.insert(key, obj);
}

void HLStoredItem::saveChild(QJsonObject &parent, HLStoredItem *child, const QString &key)
{
    if (child)
        saveChild(parent, *child, key);
}

void HLStoredItem::notifyModified() {}

void HLStoredItem::loadBody(const QJsonObject &obj, AcqError &err)
{
    protLoad(obj, err);
}

void HLStoredItem::runLoad(const QJsonObject &obj, AcqError &err)
{
    // The flags are cleared however the load ends.
    struct Finish
    {
        HLStoredItem *item;
        // A destructor does this so that the flags are also cleared when loadBody throws.
        ~Finish()
        {
            item->m_loading = false;
            item->m_modified = false;
        }
    } finish{this};
    m_loading = true;
    loadBody(obj, err);
}

HLStoredObject::HLStoredObject(QObject *parent)
    : QObject(parent)
{}

void HLStoredObject::setObjectModified()
{
    setModified();
}

void HLStoredObject::notifyModified()
{
    emit modified();
}

void HLStoredObject::loadBody(const QJsonObject &obj, AcqError &err)
{
    protLoad(obj, err);
    // Emitted even when protLoad recorded an error. runLoad still has the loading flag set here,
    // so a directly connected slot that calls setModified on this item changes nothing.
    emit modified();
}
