/*
 * Builds the database layer's fixed errors: each factory pairs its own negative code, from -1 to
 * -6, with a translated message and the shared domain. The domain tells them apart from errors
 * with the same number, such as the -1 that DbStdIdElementSerializer::afterWrite reports without
 * one.
 */
#include "db/dbstderrors.h"

QString DbStdErrors::domain()
{
    return QStringLiteral("db");
}

AcqError DbStdErrors::notSupportedType(const QString &type)
{
    return AcqError(-1, tr("Not supported database type: %1").arg(type), domain());
}

AcqError DbStdErrors::dbNotExists(const QString &dbName)
{
    return AcqError(-2, tr("Database %1 not exists").arg(dbName), domain());
}

AcqError DbStdErrors::schemaNotExists(const QString &schema)
{
    return AcqError(-3, tr("Database schema %1 not exists").arg(schema), domain());
}

AcqError DbStdErrors::cannotOpenConnection(const QString &text)
{
    return AcqError(-4, tr("Cannot open database connection: %1").arg(text), domain());
}

AcqError DbStdErrors::unsupportedStructureVersion()
{
    return AcqError(-5, tr("Database structure version is not supported! Update your software!"), domain());
}

AcqError DbStdErrors::recordNotExists(const QString &table)
{
    return AcqError(-6, tr("Record no longer exists in table %1").arg(table), domain());
}
