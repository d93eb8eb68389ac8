#ifndef DBELEMENT_H
#define DBELEMENT_H

#include "acq/core/acqerror.h"

#include <QList>
#include <QObject>

class DbConnection;
class DbElementSerializer;
class DbQuery;
class DbElement;

// Gathers elements for a removal that runs later instead of deleting their rows at once.
class DbElementRemovalList
{
public:
    QList<DbElement *> elements;
};

// One stored object: one row of its table.
class DbElement : public QObject
{
    Q_OBJECT
public:
    enum StoreState { New = 0, Modified = 1, Stored = 2 };

    explicit DbElement(QObject *parent = nullptr);
    ~DbElement() override;

    virtual bool isModified() const;
    virtual DbElementSerializer *serializer() const = 0;
    virtual void beforeSave(AcqError &err);
    virtual void afterSave(AcqError &err);

    void load(DbQuery *query, AcqError &err);
    void save(DbConnection *con, AcqError &err);
    void remove(DbConnection *con, DbElementRemovalList *removalList, AcqError &err);
    void remove(DbConnection *con, AcqError &err) { remove(con, nullptr, err); }

    int storeState() const { return m_storeState; }
    bool isRemoved() const { return m_removed; }

    // Child elements, not owned: saved after and removed before this element.
    QList<DbElement *> children;

public slots:
    void setModified();

signals:
    void modified();
    void modifyStateChanged();
    void dbAbautToBeRemoved();
    void dbRemoved();
    void dbDeleted();
    void childAppend(DbElement *elem);
    void childRemoved(DbElement *elem);

private:
    int m_storeState = New;
    bool m_removed = false;
};

#endif // DBELEMENT_H
