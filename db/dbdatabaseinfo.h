#ifndef DBDATABASEINFO_H
#define DBDATABASEINFO_H

#include "db/dbstdidelement.h"
#include "db/dbstdidelementserializer.h"

#include <QDateTime>

// The structure version record of a database: one row of a table of its own.
class DbDatabaseInfo : public DbStdIdElement
{
    Q_OBJECT
public:
    DbDatabaseInfo();

    // The structure version this program writes.
    virtual int version() const = 0;
    // The oldest program structure version that can still use a database written by this program.
    virtual int compatVersion() const = 0;

    // Fails with the layer's -5 when the stored compatibility version is above version().
    AcqError checkVersion() const;
    bool needsUpdate() const { return m_dbVersion < version(); }
    // Takes this program's versions and the update time (UTC) when they differ; the caller saves the record.
    void setCurrentVersion();

    int dbVersion() const { return m_dbVersion; }
    int dbCompatVersion() const { return m_dbCompatVersion; }
    const QDateTime &lastUpdateTime() const { return m_lastUpdateTime; }

private:
    friend class DbDatabaseInfoSerializer;

    int m_dbVersion = 0;
    int m_dbCompatVersion = 0;
    QDateTime m_lastUpdateTime;
};

class DbDatabaseInfoSerializer : public DbStdIdElementSerializer
{
    Q_OBJECT
public:
    void loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const override;
    void bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const override;
};

// The version columns after the id; subclasses give the table its name.
class DbDatabaseInfoTable : public DbStdIdElementTable
{
public:
    void init() override;
};

#endif // DBDATABASEINFO_H
