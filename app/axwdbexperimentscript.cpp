/*
 * Holds one script in memory and maps it to a row of AXW_Scripts. The row has no numeric id: the
 * GUID is the key, so the serializer supplies its own WHERE clause and binds the GUID to it
 * separately. Setters mark the record modified only on a real change, and beforeSave stamps the
 * times that bindValues then writes. The columns are matched by position, so init, loadValues and
 * bindValues have to keep one order.
 */
#include "app/axwdbexperimentscript.h"

#include "db/dbconnection.h"
#include "db/dbquery.h"

#include <QRegularExpression>
#include <QUuid>

AXWDbExperimentScript::AXWDbExperimentScript(QObject *parent)
    : DbElement(parent)
{}

DbElementSerializer *AXWDbExperimentScript::serializer() const
{
    return AXWDbExperimentScriptSerializer::instance();
}

void AXWDbExperimentScript::beforeSave(AcqError &err)
{
    // With an error already present the save is not going ahead, so neither time is touched.
    if (!err.isSuccess())
        return;
    // The clock is read once, so a first save gives both times exactly the same value.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!m_creationTime.isValid())
        m_creationTime = now;
    m_modifyTime = now;
}

bool AXWDbExperimentScript::isValidGuid(const QString &guid)
{
    // Static, so the pattern is built only once. Hexadecimal letters of either case are accepted,
    // while a UUID without braces is refused.
    static const QRegularExpression form(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return form.match(guid).hasMatch();
}

void AXWDbExperimentScript::generateGuid()
{
    // WithBraces yields the form that isValidGuid accepts.
    m_guid = QUuid::createUuid().toString(QUuid::WithBraces);
    setModified();
}

// The GUID is the row key: once it is changed, the WHERE clause looks for the new value and no
// longer finds a row stored under the old one.
void AXWDbExperimentScript::setGuid(const QString &guid)
{
    if (guid == m_guid)
        return;
    m_guid = guid;
    setModified();
}

void AXWDbExperimentScript::setName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == m_name)
        return;
    m_name = trimmed;
    setModified();
}

void AXWDbExperimentScript::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    setModified();
}

void AXWDbExperimentScript::setConfig(const QByteArray &cfg)
{
    if (cfg == m_config)
        return;
    m_config = cfg;
    setModified();
}

AXWDbExperimentScriptSerializer *AXWDbExperimentScriptSerializer::instance()
{
    static AXWDbExperimentScriptSerializer *serializer = new AXWDbExperimentScriptSerializer;
    return serializer;
}

DbTableDescr *AXWDbExperimentScriptSerializer::tableDescr() const
{
    static AXWDbExperimentScriptTable *table = [] {
        auto *t = new AXWDbExperimentScriptTable;
        t->init();
        return t;
    }();
    return table;
}

// For statements in which the GUID is the first bound value.
QString AXWDbExperimentScriptSerializer::whereText(DbConnection *con, DbElement *element) const
{
    return boundWhereText(con, element, 0);
}

// firstIndex is the number of values bound before the GUID. After the six of bindValues, at 0 to
// 5, the GUID takes placeholder 6, and bindWhereValues has to be called with index at 6 to match.
QString AXWDbExperimentScriptSerializer::boundWhereText(DbConnection *con, DbElement *element, int firstIndex) const
{
    Q_UNUSED(element)
    return QStringLiteral("WHERE GUID = ") + con->bindPlaceholder(firstIndex);
}

void AXWDbExperimentScriptSerializer::bindWhereValues(DbQuery *query, DbElement *element, int &index,
                                                      AcqError &err) const
{
    Q_UNUSED(err)
    query->bindValue(index++, static_cast<AXWDbExperimentScript *>(element)->m_guid);
}

// The base serializer is not called, since there is no id column: the GUID is the first value of
// the row.
void AXWDbExperimentScriptSerializer::loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const
{
    Q_UNUSED(err)
    auto *s = static_cast<AXWDbExperimentScript *>(element);
    s->m_guid = query->valueString(column++);
    s->m_name = query->valueString(column++);
    s->m_description = query->valueString(column++);
    query->value(column++, &s->m_config);
    s->m_creationTime = query->valueDateTime(column++);
    // Times are stored in UTC, so the value read is only labelled as such, not shifted.
    s->m_creationTime.setTimeSpec(Qt::UTC);
    s->m_modifyTime = query->valueDateTime(column++);
    s->m_modifyTime.setTimeSpec(Qt::UTC);
}

void AXWDbExperimentScriptSerializer::bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const
{
    Q_UNUSED(err)
    auto *s = static_cast<AXWDbExperimentScript *>(element);
    query->bindValue(index++, s->m_guid);
    query->bindValue(index++, s->m_name);
    query->bindValue(index++, s->m_description);
    query->bindValue(index++, s->m_config);
    // The conversion to UTC matches the relabelling in loadValues; binding a local time would
    // bring it back off by the zone's offset.
    query->bindValue(index++, s->m_creationTime.toUTC());
    query->bindValue(index++, s->m_modifyTime.toUTC());
}

QString AXWDbExperimentScriptTable::name() const
{
    return QStringLiteral("AXW_Scripts");
}

void AXWDbExperimentScriptTable::init()
{
    // Serves as the target of the "Script" foreign key in AXW_Experiments, whose column has the
    // same type and length. A braced GUID takes 38 of the 64 characters.
    addColumn(QStringLiteral("GUID"), DbDataType(DbDataType::BoundedText, 64), false, QString(),
              QStringLiteral("PRIMARY KEY"));
    addColumn(QStringLiteral("Name"), DbDataType(DbDataType::BoundedText), false);
    addColumn(QStringLiteral("Description"), DbDataType(DbDataType::Text));
    addColumn(QStringLiteral("Config"), DbDataType(DbDataType::LongText));
    addColumn(QStringLiteral("CreationTime"), DbDataType(DbDataType::DateTime));
    addColumn(QStringLiteral("ModifyTime"), DbDataType(DbDataType::DateTime));
    addIndex(QStringLiteral("AXW_IDX_Scipts_CreationTime"), QString(), {QStringLiteral("CreationTime")});
    addIndex(QStringLiteral("AXW_IDX_Scipts_ModifyTime"), QString(), {QStringLiteral("ModifyTime")});
}
