/*
 * Stores the user's last choices in the UI-state settings and finds them again in lists the caller
 * supplies. Scripts are remembered by GUID and experiments by number under a key made from their
 * script's GUID, so each script has its own last experiment. The lookups return a pointer out of
 * the given list, or null when nothing there matches.
 */
#include "app/axwexperimentremainer.h"

#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "hl/edit/hluistatesettings.h"

namespace {
const QString settingsGroup = QStringLiteral("AXWExperimentRemainer");
// The stored value is the script's GUID, despite the key's name.
const QString keyLastScript = QStringLiteral("LastScriptID");
} // namespace

AXWExperimentRemainer &AXWExperimentRemainer::instance()
{
    static AXWExperimentRemainer remainer;
    return remainer;
}

AXWDbExperimentScript *AXWExperimentRemainer::lastScript(const QList<AXWDbExperimentScript *> &scripts) const
{
    const QString guid = HLUiStateWidgetSettings(settingsGroup).value(keyLastScript).toString();
    // Without this check, a script with an empty GUID would match when nothing has been stored
    // yet.
    if (guid.isEmpty())
        return nullptr;
    for (AXWDbExperimentScript *script : scripts) {
        if (script->guid() == guid)
            return script;
    }
    return nullptr;
}

void AXWExperimentRemainer::setLastScript(AXWDbExperimentScript *script)
{
    // Null leaves the earlier choice in place instead of clearing it.
    if (script)
        HLUiStateWidgetSettings(settingsGroup).setValue(keyLastScript, script->guid());
}

AXWDbExperiment *AXWExperimentRemainer::lastExperiment(AXWDbExperimentScript *script,
                                                       const QList<AXWDbExperiment *> &experiments) const
{
    if (!script)
        return nullptr;
    // Reads as 0 when nothing is stored for this script, and is then searched for like any other
    // number.
    const qint64 number = HLUiStateWidgetSettings(settingsGroup).value(experimentKey(script)).toLongLong();
    for (AXWDbExperiment *experiment : experiments) {
        if (experiment->number() == number)
            return experiment;
    }
    return nullptr;
}

void AXWExperimentRemainer::setLastExperiment(AXWDbExperiment *experiment)
{
    // An experiment without a script has no key to be stored under.
    if (experiment && experiment->script())
        HLUiStateWidgetSettings(settingsGroup).setValue(experimentKey(experiment->script()), experiment->number());
}

QString AXWExperimentRemainer::experimentKey(AXWDbExperimentScript *script)
{
    // A GUID of "abc" gives "script_abc_LastExperimentNum". Changing this form makes the stored
    // choices unreachable.
    return QStringLiteral("script_") + script->guid() + QStringLiteral("_LastExperimentNum");
}
