#ifndef AXWDBEXPERIMENTSCRIPT_H
#define AXWDBEXPERIMENTSCRIPT_H

#include "db/dbelement.h"
#include "db/dbelementserializer.h"
#include "db/dbtabledescr.h"

#include <QByteArray>
#include <QDateTime>

class AXWDbExperiment;

// One script row: a named configuration document, keyed by its GUID.
class AXWDbExperimentScript : public DbElement
{
    Q_OBJECT
public:
    explicit AXWDbExperimentScript(QObject *parent = nullptr);

    const QString &guid() const { return m_guid; }
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    const QByteArray &config() const { return m_config; }
    const QDateTime &creationTime() const { return m_creationTime; }
    const QDateTime &modifyTime() const { return m_modifyTime; }

    DbElementSerializer *serializer() const override;
    // Sets the creation time on the first save and the modification time on every save (UTC).
    void beforeSave(AcqError &err) override;

    // A braced UUID ("{" + 8-4-4-4-12 hexadecimal digits + "}"), the only form a stored GUID may take.
    static bool isValidGuid(const QString &guid);
    // The characters the Name columns of scripts and experiments hold; name fields take no more.
    static int maxNameLength() { return 512; }

public slots:
    void generateGuid();
    void setGuid(const QString &guid);
    void setName(const QString &name);
    void setDescription(const QString &description);
    void setConfig(const QByteArray &cfg);

signals:
    void experimentAppend(AXWDbExperiment *experiment, int pos);
    void experimentRemoved(AXWDbExperiment *experiment, int pos = 0);

private:
    friend class AXWDbExperimentScriptSerializer;

    QString m_guid;
    QString m_name;
    QString m_description;
    QByteArray m_config;
    QDateTime m_creationTime;
    QDateTime m_modifyTime;
};

class AXWDbExperimentScriptSerializer : public DbElementSerializer
{
    Q_OBJECT
public:
    static AXWDbExperimentScriptSerializer *instance();

    DbTableDescr *tableDescr() const override;
    // "WHERE GUID = " and placeholder 0: the GUID is always bound, never spliced.
    QString whereText(DbConnection *con, DbElement *element) const override;
    QString boundWhereText(DbConnection *con, DbElement *element, int firstIndex) const override;
    void bindWhereValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const override;
    void loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const override;
    void bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const override;
};

// Table "AXW_Scripts".
class AXWDbExperimentScriptTable : public DbTableDescr
{
public:
    QString name() const override;
    void init() override;
};

#endif // AXWDBEXPERIMENTSCRIPT_H
