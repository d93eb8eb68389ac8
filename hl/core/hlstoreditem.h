#ifndef HLSTOREDITEM_H
#define HLSTOREDITEM_H

#include "acq/core/acqerror.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

// Base of everything that persists itself as JSON. Edits made while a load runs do not count as modifications.
// An item belongs to one thread (a configuration's: the main thread) and takes no lock.
class HLStoredItem
{
public:
    HLStoredItem() = default;
    HLStoredItem(const HLStoredItem &) = default;
    HLStoredItem &operator=(const HLStoredItem &) = default;
    virtual ~HLStoredItem();

    // Outer key of the item's body when it is a file of its own; empty: the body is the file's root object.
    // Read by saveFile and loadDocument; a constant of the class.
    virtual QString typeName() const;

    // Writes the item as compact JSON through a temporary file that replaces the target only once it is
    // completely written; missing directories are created. The modified flag is cleared only when this write
    // succeeds. A failure is recorded in err only when err holds no error yet (first error wins); an error
    // passed in does not stop the write.
    // Called in the item's thread; an override keeps the all-or-nothing write and fills the body by protSave.
    virtual void saveFile(const QString &path, AcqError &err);
    virtual void loadFile(const QString &path, AcqError &err);

    // Loads from obj: loading is set while protLoad runs; afterwards loading and modified are cleared.
    void load(const QJsonObject &obj, AcqError &err);
    // Lets protSave fill obj, then clears modified.
    void save(QJsonObject &obj);
    // Parses a whole document (see loadFile) and loads the item from it.
    void loadDocument(const QByteArray &data, AcqError &err);

    // Ignored while loading; otherwise sets modified and runs notifyModified, every time.
    void setModified();
    bool isModified() const { return m_modified; }
    bool isLoading() const { return m_loading; }

    // Loads child from parent[key] taken as an object (an empty object when missing or not an object).
    static void loadChild(const QJsonObject &parent, HLStoredItem &child, const QString &key, AcqError &err);
    static void loadChild(const QJsonObject &parent, HLStoredItem *child, const QString &key, AcqError &err);
    // Lets child write into the object already under key (members it does not write survive).
    static void saveChild(QJsonObject &parent, HLStoredItem &child, const QString &key);
    static void saveChild(QJsonObject &parent, HLStoredItem *child, const QString &key);
    // The items saved in order, one object each.
    template <class Item> static QJsonArray saveList(const QList<Item *> &items)
    {
        QJsonArray array;
        for (Item *item : items) {
            QJsonObject obj;
            item->save(obj);
            array.append(obj);
        }
        return array;
    }

protected:
    // Called by load, loadChild and loadDocument while isLoading() is true (setModified does nothing then).
    // obj may miss members or hold other types (older or hand-edited documents): keep defaults, record the
    // failure in err (first error wins) and go on with the rest.
    virtual void protLoad(const QJsonObject &obj, AcqError &err) = 0;
    // Called by save, saveChild and saveFile. obj may already hold members (saveChild): write every member of
    // the item; must not change the item.
    virtual void protSave(QJsonObject &obj) = 0;
    // Called by setModified outside a load, every time; HLStoredObject emits `modified`.
    virtual void notifyModified();
    // Called by saveFile in the item's thread: the file's bytes, the compact JSON of the body protSave fills
    // (under typeName() when it is set). An override returns the same bytes, made faster (a part kept ready).
    virtual QByteArray fileBytes();

private:
    // Runs protLoad; HLStoredObject adds its modified signal.
    virtual void loadBody(const QJsonObject &obj, AcqError &err);
    void runLoad(const QJsonObject &obj, AcqError &err);

    bool m_loading = false;
    bool m_modified = false;
};

// A stored item that is a QObject and announces every modification, and the end of every load, by `modified`.
class HLStoredObject : public QObject, public HLStoredItem
{
    Q_OBJECT
public:
    explicit HLStoredObject(QObject *parent = nullptr);

signals:
    void modified();

public slots:
    void setObjectModified();

protected:
    void notifyModified() override;

private:
    void loadBody(const QJsonObject &obj, AcqError &err) override;
};

#endif // HLSTOREDITEM_H
