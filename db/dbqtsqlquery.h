/*
 * Adapts DbQuery to a QSqlQuery that reads its results forward only. The typed bindValue and value
 * overloads funnel into bind and fetch, while the prot methods report a code that the base class
 * turns into an error, reconnecting and retrying first where it may.
 */
#ifndef DBQTSQLQUERY_H
#define DBQTSQLQUERY_H

#include "db/dbquery.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

class DbQtSqlConnection;

// A query on Qt SQL; forward-only.
class DbQtSqlQuery : public DbQuery
{
    Q_OBJECT
public:
    explicit DbQtSqlQuery(DbQtSqlConnection *connection);

    void bindValue(int index, const QByteArray &value) override;
    void bindValue(int index, const QDateTime &value) override;
    void bindValue(int index, const QString &value) override;
    void bindValue(int index, bool value) override;
    void bindValue(int index, double value) override;
    void bindValue(int index, int value) override;
    void bindValue(int index, qint64 value) override;

    void value(int column, QByteArray *result, bool *isNull = nullptr) override;
    void value(int column, QDateTime *result, bool *isNull = nullptr) override;
    void value(int column, QString *result, bool *isNull = nullptr) override;
    void value(int column, bool *result, bool *isNull = nullptr) override;
    void value(int column, double *result, bool *isNull = nullptr) override;
    void value(int column, int *result, bool *isNull = nullptr) override;
    void value(int column, qint64 *result, bool *isNull = nullptr) override;

    bool lastInsertId(qint64 *id) override;
    bool next() override;
    int rowsAffected() override;

    // Values bound directly through this reference miss m_bound and are not bound again after a
    // reconnect.
    QSqlQuery &sqlQuery() { return m_sqlQuery; }

protected:
    int protPrepare(const QString &sql, QString &errorText) override;
    int protExec(QString &errorText) override;
    int protFinish(QString &errorText) override;
    int protRetryPrepare(QString &errorText) override;

private:
    void bind(int index, const QVariant &value);
    QVariant fetch(int column, bool *isNull);
    int errorCode(QString &errorText) const;

    // The connection given to DbQuery, kept by its concrete type to reach database().
    DbQtSqlConnection *m_qtConnection;
    QSqlQuery m_sqlQuery;
    // Values bound since the last prepare, by placeholder position counted from 0.
    QMap<int, QVariant> m_bound;
};

#endif // DBQTSQLQUERY_H
