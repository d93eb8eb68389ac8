#ifndef AXWDATABASE_H
#define AXWDATABASE_H

#include "acq/core/acqerror.h"
#include "db/dbconnectionparams.h"

#include <QList>
#include <QObject>

#include <memory>

class AXWDatabaseInfo;
class AXWDbExperiment;
class AXWDbExperimentScript;
class DbQtSqlConnection;

// The application's SQL: opens the database and brings its structure up to date under the named lock
// "axwdbupdate", loads, saves and removes scripts and experiments. Not thread-safe: used only from the database
// worker thread (it is a member of the database task).
class AXWDatabase : public QObject
{
    Q_OBJECT
public:
    explicit AXWDatabase(QObject *parent = nullptr);
    ~AXWDatabase() override;

    void open(const DbConnectionParams &params, AcqError &err);
    void close(AcqError &err);
    bool isOpen() const;

    // Every script row, oldest first; rows that cannot be read are left out.
    void loadScripts(QList<AXWDbExperimentScript *> &list, AcqError &err);
    // Every experiment row of the script, by number.
    void loadExperiments(AXWDbExperimentScript *script, QList<AXWDbExperiment *> &list, AcqError &err);
    // The highest number stored for the script's experiments, 0 for none.
    qint64 lastExperimentNumber(AXWDbExperimentScript *script, AcqError &err);
    // Claims the directory for a new experiment by creating it (its parents too). Fails with -5 when a stored
    // experiment uses it (compared in one normalised absolute form) or it exists already; one that cannot be made
    // is left to the storage.
    void checkExperimentDataDir(const QString &dir, AcqError &err);

    AXWDbExperimentScript *createScript(const QString &name);
    AXWDbExperiment *createExperiment(AXWDbExperimentScript *script, qint64 number);
    void saveScript(AXWDbExperimentScript *script, AcqError &err);
    void saveExperiment(AXWDbExperiment *experiment, AcqError &err);
    void removeExperiment(AXWDbExperiment *experiment, bool removeData, AcqError &err);
    void removeScript(AXWDbExperimentScript *script, AcqError &err);

    // Known after open: whether the tables store characters outside the Basic Multilingual Plane (a database made by
    // an older version keeps 3-byte utf8 tables; names with such characters are then refused before they are saved).
    bool storesSupplementaryCharacters() const { return m_storesSupplementary; }

    DbQtSqlConnection *connection() const { return m_connection; }
    const AXWDatabaseInfo *info() const { return m_info.get(); }

    // The one form in which data directories are compared: absolute, cleaned, symbolic links not resolved.
    static QString normalizedDataDir(const QString &dir);

private:
    void reopenIfClosed(AcqError &err);

    DbQtSqlConnection *m_connection;
    std::unique_ptr<AXWDatabaseInfo> m_info;
    DbConnectionParams m_params;
    bool m_storesSupplementary = true;
};

#endif // AXWDATABASE_H
