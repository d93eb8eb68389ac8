/*
 * Makes the application's own errors, each a number with a translated text. All of them pass
 * through error(), which adds the domain "axw", so a number has to be unique only within this
 * domain. The numbers -1 to -11 are taken, with -10 standing after -11.
 */
#include "app/axwstderrors.h"

QString AXWStdErrors::domain()
{
    return QStringLiteral("axw");
}

// Takes text already translated: the callers apply tr() to literals, because the translation tools
// collect only literals.
AcqError AXWStdErrors::error(int code, const QString &text)
{
    return AcqError(code, text, domain());
}

AcqError AXWStdErrors::emptyScriptName()
{
    return error(-1, tr("Script name cannot be empty!"));
}

AcqError AXWStdErrors::scriptNameDuplicate(const QString &name)
{
    return error(-2, tr("Script with name '%1' already exist!").arg(name));
}

AcqError AXWStdErrors::experimentNameDuplicate(const QString &script, const QString &experiment)
{
    // Both names go in with one arg() call. Chained calls would put the experiment's name into a
    // script name that contains "%2".
    return error(-3, tr("Script %1 already has experiment with name '%2'!").arg(script, experiment));
}

AcqError AXWStdErrors::cannotRemoveDataDir()
{
    return error(-4, tr("Cannot remove experiment data directory!"));
}

AcqError AXWStdErrors::dataDirInUse()
{
    return error(-5, tr("Experiment data directory is already in use!"));
}

AcqError AXWStdErrors::emptyScriptGuid()
{
    return error(-6, tr("Script global identificator (GUID) connot be empty!"));
}

AcqError AXWStdErrors::invalidScriptGuid(const QString &guid)
{
    return error(-7, tr("Script global identificator (GUID) is not valid: %1").arg(guid));
}

AcqError AXWStdErrors::databaseBusy()
{
    return error(-8, tr("Database is busy with another operation"));
}

AcqError AXWStdErrors::nameTooLong(int length, int maxLength)
{
    // Chaining is harmless here, as numbers bring no place markers. With 300 and 255 the text ends
    // "300 characters, the database stores at most 255".
    return error(-9, tr("Name is too long: %1 characters, the database stores at most %2").arg(length).arg(maxLength));
}

AcqError AXWStdErrors::databaseNotAnswering(int seconds)
{
    return error(-11, tr("The database did not answer within %1 s").arg(seconds));
}

AcqError AXWStdErrors::unsupportedCharacters(const QString &what)
{
    // The argument opens the sentence, so it has to be a phrase that can stand as its subject,
    // such as "Description".
    return error(-10, tr("%1 holds characters that this database cannot store (characters such as emoji, outside the "
                         "Basic Multilingual Plane): its tables do not use the utf8mb4 character set")
                          .arg(what));
}
