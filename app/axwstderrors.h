#ifndef AXWSTDERRORS_H
#define AXWSTDERRORS_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>

// The application's own errors, all in the domain "axw".
class AXWStdErrors
{
    Q_DECLARE_TR_FUNCTIONS(AXWStdErrors)
public:
    static QString domain();
    static AcqError error(int code, const QString &text);

    static AcqError emptyScriptName();                                                         // -1
    static AcqError scriptNameDuplicate(const QString &name);                                  // -2
    static AcqError experimentNameDuplicate(const QString &script, const QString &experiment); // -3
    static AcqError cannotRemoveDataDir();                                                     // -4
    static AcqError dataDirInUse();                                                            // -5
    static AcqError emptyScriptGuid();                                                         // -6
    // A script GUID that is not a braced UUID (an imported script can carry any text).
    static AcqError invalidScriptGuid(const QString &guid); // -7
    // A database request made while another one is being waited for is not run.
    static AcqError databaseBusy(); // -8
    // A name longer than the Name columns hold.
    static AcqError nameTooLong(int length, int maxLength); // -9
    // A text with characters outside the Basic Multilingual Plane for a database whose tables cannot store them;
    // what says which text.
    static AcqError unsupportedCharacters(const QString &what); // -10
    // The database task did not finish an operation in the time given (at shutdown).
    static AcqError databaseNotAnswering(int seconds); // -11
};

#endif // AXWSTDERRORS_H
