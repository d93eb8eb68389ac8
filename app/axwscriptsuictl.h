#ifndef AXWSCRIPTSUICTL_H
#define AXWSCRIPTSUICTL_H

#include <QCoreApplication>

class AcqError;
class AXWDbControl;
class AXWDbExperimentScript;
class AXWExperimentConfig;

// Storing a script document into the database with the user's answers. GUI thread only.
class AXWScriptsUiCtl
{
    Q_DECLARE_TR_FUNCTIONS(AXWScriptsUiCtl)
public:
    // Adds a script from doc, or updates the stored one with the same GUID when the user says so, asking for
    // another name while the name is taken. The stored script; null when the user cancelled (err untouched)
    // or storing failed (err set). A record this call created is removed again when it ends unsaved, and an
    // updated record gets its previous configuration, name and description back.
    static AXWDbExperimentScript *storeScriptConfig(AXWDbControl *db, AXWExperimentConfig *doc, AcqError &err);
};

#endif // AXWSCRIPTSUICTL_H
