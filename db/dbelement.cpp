/*
 * Tracks whether an object still has to be written and passes saving and removal down its tree of
 * children. The serializer does the SQL; the store state decides whether a save is needed here and
 * whether it becomes an INSERT or an UPDATE there. A child's error does not stop its siblings, and
 * the first one is kept.
 */
#include "db/dbelement.h"

#include "db/dbelementserializer.h"
#include "db/dbstderrors.h"

DbElement::DbElement(QObject *parent)
    : QObject(parent)
{}

DbElement::~DbElement() = default;

bool DbElement::isModified() const
{
    // A removed element needs no write of its own, but its children are still asked.
    if (m_storeState != Stored && !m_removed)
        return true;
    for (const DbElement *child : children) {
        if (child->isModified())
            return true;
    }
    return false;
}

void DbElement::beforeSave(AcqError &err)
{
    Q_UNUSED(err)
}

void DbElement::afterSave(AcqError &err)
{
    Q_UNUSED(err)
}

void DbElement::load(DbQuery *query, AcqError &err)
{
    int column = 0;
    serializer()->loadValues(query, this, column, err);
    if (err.isSuccess())
        m_storeState = Stored;
}

void DbElement::save(DbConnection *con, AcqError &err)
{
    if (m_storeState != Stored) {
        beforeSave(err);
        if (err.isSuccess())
            serializer()->save(con, this, err);
        if (err.isSuccess())
            afterSave(err);
        // Set last, so the hooks and the serializer still see New or Modified, and an element
        // whose save failed is tried again by the next one.
        if (err.isSuccess())
            m_storeState = Stored;
    }
    for (DbElement *child : qAsConst(children)) {
        AcqError childErr;
        child->save(con, childErr);
        err.keepFirst(childErr);
    }
}

void DbElement::remove(DbConnection *con, DbElementRemovalList *removalList, AcqError &err)
{
    for (int i = children.size() - 1; i >= 0; --i) {
        AcqError childErr;
        children.at(i)->remove(con, removalList, childErr);
        err.keepFirst(childErr);
    }
    children.clear();

    if (m_removed)
        return;
    emit dbAbautToBeRemoved();
    if (removalList)
        removalList->elements.append(this);
    m_removed = true;
    emit dbRemoved();
    // With a list the row is left for later, and a New element has no row to delete, so
    // dbDeleted() is not emitted.
    if (removalList || m_storeState == New)
        return;
    // With a child's error the DELETE does not run.
    const bool deleteRuns = err.isSuccess();
    serializer()->remove(con, this, err);
    if (err.isSuccess())
        emit dbDeleted();
    // The row is still there (the DELETE failed or did not run): a later removal must try again. A row that was
    // already gone counts as removed.
    else if (!deleteRuns || err.domain() != DbStdErrors::domain() ||
             err.code() != DbStdErrors::recordNotExists(QString()).code())
        m_removed = false;
}

void DbElement::setModified()
{
    // New stays New: turned into Modified, the next save would send an UPDATE for a row that does
    // not exist.
    if (m_storeState != New) {
        m_storeState = Modified;
        emit modifyStateChanged();
    }
    emit modified();
}
