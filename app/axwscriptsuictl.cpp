/*
 * Stores a script document as a database record and settles two conflicts with the user on the
 * way: a GUID the database already knows and a name already taken. It first chooses the record, an
 * existing one to update or a new one, and fills it from the document. It then asks for names
 * until one is free, and saves. Once the record is filled, leaving without a save has to undo it,
 * by removing a new record or putting the old values back into an updated one.
 */
#include "app/axwscriptsuictl.h"

#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/scriptrenamedialog.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmessagebox.h"

#include <QMessageBox>

AXWDbExperimentScript *AXWScriptsUiCtl::storeScriptConfig(AXWDbControl *db, AXWExperimentConfig *doc, AcqError &err)
{
    // A document of a newer program was read as empty: storing it would wipe the script.
    if (!doc->config()->isSaveAllowed()) {
        err.keepFirst(HLErrors::invalidConfigFormat());
        return nullptr;
    }
    QWidget *top = HLMainWindowTracker::instance()->topWindow();
    const QString guid = doc->info()->guid();
    const QString name = doc->info()->name();
    // An empty GUID identifies nothing, so it is not looked up; such a document becomes a new
    // record with a generated GUID.
    AXWDbExperimentScript *byGuid = guid.isEmpty() ? nullptr : db->scriptByGuid(guid);
    // The record stores the name trimmed: look it up as it will be stored.
    AXWDbExperimentScript *byName = db->scriptByName(name.trimmed());
    AXWDbExperimentScript *script = nullptr;
    bool created = false;
    bool regenerate = false;
    // Filled only when an existing record is updated, and read only when created is false, which
    // is the same case.
    struct
    {
        QByteArray config;
        QString name;
        QString description;
    } previous;

    if (byGuid) {
        // The parts go in through a single arg() call, which does not scan inserted text again, so
        // a script name containing "%3" appears as it is.
        const QString text = QStringLiteral("%1\n%2\n    %3\n    %4\n    %5\n")
                                 .arg(tr("Database has script '%1' with same identificator!").arg(byGuid->name()),
                                      tr("Do your want to update configuration of this script from file?"),
                                      tr("Press 'Yes' to update existing script configuration."),
                                      tr("Press 'No' to create new script with imported configuration."),
                                      tr("Press 'Cancel' to abort import."));
        const auto answer =
            HLMessageBox::warning(top, tr("Script import"), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            script = byGuid;
            // Must be taken before saveToScript() overwrites the record. The GUID is not kept
            // here, because saveToScript() leaves one that is already set alone.
            previous = {script->config(), script->name(), script->description()};
            doc->saveToScript(script);
        } else if (answer == QMessageBox::No) {
            regenerate = true;
        } else {
            // Any answer but Yes or No ends here, before a record has been added or changed.
            return nullptr;
        }
    }
    if (!script) {
        regenerate = regenerate || guid.isEmpty();
        script = db->addScript(name);
        if (!script)
            return nullptr;
        doc->saveToScript(script);
        created = true;
        // Replaces the GUID that saveToScript() may just have copied from the document, so that
        // after a No the new record does not share it with the existing one.
        if (regenerate)
            script->generateGuid();
    }

    bool store = true;
    // A file without a name asks for one once; an empty answer then meets the save's own error.
    bool unnamed = script->name().isEmpty();
    // Finding the script itself is no conflict: updating record "A" from a file also named "A"
    // skips the loop. If "A" belongs to another record, the dialog returns until the name is free
    // or the user cancels.
    while (unnamed || (byName && byName != script)) {
        QString msg = tr("Please enter new name for imported script!");
        if (!unnamed)
            msg = QStringLiteral("%1\n%2").arg(tr("Script with name '%1' already exist!").arg(script->name()), msg);
        ScriptRenameDialog dlg(top, script->name(), msg);
        if (dlg.exec() != QDialog::Accepted) {
            store = false;
            break;
        }
        script->setName(dlg.newName());
        unnamed = false;
        // Searches for the name as the record holds it, not as it was typed, since the record
        // trims it.
        byName = db->scriptByName(script->name());
    }
    if (store) {
        // A separate object, so that an error already in err cannot make a successful save look
        // failed.
        AcqError saveErr;
        db->saveScript(script, saveErr);
        if (saveErr.isSuccess())
            return script;
        err.keepFirst(saveErr);
    }
    if (created) {
        AcqError removeErr;
        db->removeScript(script, removeErr);
        err.keepFirst(removeErr);
    } else {
        // The stored record stays as the database holds it.
        script->setConfig(previous.config);
        script->setName(previous.name);
        script->setDescription(previous.description);
    }
    return nullptr;
}
