#ifndef DBSTDERRORS_H
#define DBSTDERRORS_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>

// The database layer's own errors, all in the domain "db".
class DbStdErrors
{
    Q_DECLARE_TR_FUNCTIONS(DbStdErrors)
public:
    static QString domain();

    static AcqError notSupportedType(const QString &type);     // -1
    static AcqError dbNotExists(const QString &dbName);        // -2
    static AcqError schemaNotExists(const QString &schema);    // -3
    static AcqError cannotOpenConnection(const QString &text); // -4
    static AcqError unsupportedStructureVersion();             // -5
    // An UPDATE or DELETE of one element found no row: someone else removed it.
    static AcqError recordNotExists(const QString &table); // -6
};

#endif // DBSTDERRORS_H
