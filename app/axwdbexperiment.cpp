/*
 * Holds one experiment in memory and maps it to a row of AXW_Experiments. Changes through the
 * setters or from a session mark the record modified, and the serializer later copies the fields
 * to or from a query by position. The column order is therefore shared state: init, loadValues and
 * bindValues have to list the columns identically, with those of the standard id base first. The
 * serializer and the table description are single shared objects, created at first use and kept
 * until the process ends.
 */
#include "app/axwdbexperiment.h"

#include "app/axwdbexperimentscript.h"
#include "db/dbquery.h"
#include "hl/exec/views/hlexecsessioninfo.h"

AXWDbExperiment::AXWDbExperiment(AXWDbExperimentScript *script, qint64 number)
    : DbStdIdElement(script, 0)
    , m_script(script)
    , m_number(number)
{}

DbElementSerializer *AXWDbExperiment::serializer() const
{
    return AXWDbExperimentSerializer::instance();
}

void AXWDbExperiment::setName(const QString &name)
{
    // Trimming comes before the comparison, so " Run 1 " set over "Run 1" is no change and leaves
    // the record unmodified.
    const QString trimmed = name.trimmed();
    if (trimmed == m_name)
        return;
    m_name = trimmed;
    setModified();
}

void AXWDbExperiment::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    setModified();
}

void AXWDbExperiment::setDataDir(const QString &dir)
{
    const QString trimmed = dir.trimmed();
    if (trimmed == m_dataDir)
        return;
    m_dataDir = trimmed;
    setModified();
}

// Every call replaces the start time; the finish time and the flags stay as they are.
void AXWDbExperiment::start()
{
    m_startTime = QDateTime::currentDateTimeUtc();
    setModified();
}

void AXWDbExperiment::setSaved()
{
    if (m_isSaved)
        return;
    m_isSaved = true;
    setModified();
}

// Assigns the fields directly instead of through the setters, so the name and directory are taken
// untrimmed and the record is marked modified even when nothing differs. The number and the saved
// flag are not taken from the session.
void AXWDbExperiment::setSessionInfo(const HLExecSessionInfo &session)
{
    m_name = session.name();
    m_description = session.description();
    m_dataDir = session.storageDir();
    const HLIntervalTimeResolver &resolver = session.timeResolver();
    m_startTime = resolver.startDateTime().toUTC();
    const QDateTime finish = resolver.finishDateTime();
    // An invalid finish time is kept as a null QDateTime instead of being converted.
    m_finishTime = finish.isValid() ? finish.toUTC() : QDateTime();
    m_isComplted = session.isCompleted();
    setModified();
}

// Storage is switched on regardless of the record, and the start and finish times are not passed
// on.
void AXWDbExperiment::fillSessionInfo(HLExecSessionInfo &session) const
{
    session.setNumber(m_number);
    session.setName(m_name);
    session.setDescription(m_description);
    session.setStorageDir(m_dataDir);
    session.setStorageEnable(true);
    session.setCompleted(m_isComplted);
}

AXWDbExperimentSerializer *AXWDbExperimentSerializer::instance()
{
    static AXWDbExperimentSerializer *serializer = new AXWDbExperimentSerializer;
    return serializer;
}

DbTableDescr *AXWDbExperimentSerializer::tableDescr() const
{
    // The lambda runs init once, before any caller can see the table, so the columns are never
    // added twice.
    static AXWDbExperimentTable *table = [] {
        auto *t = new AXWDbExperimentTable;
        t->init();
        return t;
    }();
    return table;
}

void AXWDbExperimentSerializer::loadValues(DbQuery *query, DbElement *element, int &column, AcqError &err) const
{
    // The base reads its own columns first and advances column, so the reads below start at
    // "Script".
    DbStdIdElementSerializer::loadValues(query, element, column, err);
    auto *e = static_cast<AXWDbExperiment *>(element);
    ++column; // "Script": the experiment is loaded for a known script
    e->m_number = query->valueInt64(column++);
    e->m_name = query->valueString(column++);
    e->m_description = query->valueString(column++);
    e->m_dataDir = query->valueString(column++);
    e->m_startTime = query->valueDateTime(column++);
    // setTimeSpec relabels the value without shifting it: a stored 10:00 becomes 10:00 UTC. toUTC
    // here would treat it as local time and move it.
    e->m_startTime.setTimeSpec(Qt::UTC);
    e->m_finishTime = query->valueDateTime(column++);
    e->m_finishTime.setTimeSpec(Qt::UTC);
    query->value(column++, &e->m_isComplted);
    query->value(column++, &e->m_isSaved);
}

void AXWDbExperimentSerializer::bindValues(DbQuery *query, DbElement *element, int &index, AcqError &err) const
{
    DbStdIdElementSerializer::bindValues(query, element, index, err);
    auto *e = static_cast<AXWDbExperiment *>(element);
    // Unlike loading, saving has to supply the script's GUID, the value the foreign key refers to.
    // Without a script a null string is bound.
    query->bindValue(index++, e->m_script ? e->m_script->guid() : QString());
    query->bindValue(index++, e->m_number);
    query->bindValue(index++, e->m_name);
    query->bindValue(index++, e->m_description);
    query->bindValue(index++, e->m_dataDir);
    // Converts before storing, which is what lets loadValues simply relabel: 12:00 at UTC+2 is
    // bound as 10:00.
    query->bindValue(index++, e->m_startTime.toUTC());
    query->bindValue(index++, e->m_finishTime.toUTC());
    query->bindValue(index++, e->m_isComplted);
    query->bindValue(index++, e->m_isSaved);
}

QString AXWDbExperimentTable::name() const
{
    return QStringLiteral("AXW_Experiments");
}

void AXWDbExperimentTable::init()
{
    DbStdIdElementTable::init();
    addColumn(QStringLiteral("Script"), DbDataType(DbDataType::BoundedText, 64), false);
    addColumn(QStringLiteral("Number"), DbDataType(DbDataType::Int64));
    addColumn(QStringLiteral("Name"), DbDataType(DbDataType::BoundedText));
    addColumn(QStringLiteral("Description"), DbDataType(DbDataType::Text));
    addColumn(QStringLiteral("DataDir"), DbDataType(DbDataType::Text));
    addColumn(QStringLiteral("StartTime"), DbDataType(DbDataType::DateTime));
    addColumn(QStringLiteral("FinishTime"), DbDataType(DbDataType::DateTime));
    addColumn(QStringLiteral("IsComplted"), DbDataType(DbDataType::Bool));
    addColumn(QStringLiteral("IsSaved"), DbDataType(DbDataType::Bool));
    // Deleting a script row makes the database delete its experiment rows too, but not their data
    // directories; DbOpRemoveScript removes the experiments first for that reason.
    addForeignKey(QStringLiteral("AXW_FK_ExperimentScript"), QStringLiteral("Script"), QStringLiteral("AXW_Scripts"),
                  QStringLiteral("GUID"), QStringLiteral("ON DELETE CASCADE"));
    addIndex(QStringLiteral("AXW_IDX_Experiment_ScriptAndTime"), QString(),
             {QStringLiteral("Script"), QStringLiteral("StartTime")});
}
