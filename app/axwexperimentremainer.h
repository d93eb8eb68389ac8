#ifndef AXWEXPERIMENTREMAINER_H
#define AXWEXPERIMENTREMAINER_H

#include <QList>
#include <QString>

class AXWDbExperiment;
class AXWDbExperimentScript;

// Remembers the last selected script and, per script, the last selected experiment in the UI-state settings.
// GUI thread only.
class AXWExperimentRemainer
{
public:
    static AXWExperimentRemainer &instance();

    // The script whose GUID was stored last, or null.
    AXWDbExperimentScript *lastScript(const QList<AXWDbExperimentScript *> &scripts) const;
    void setLastScript(AXWDbExperimentScript *script);
    // The experiment of script whose number was stored last, or null.
    AXWDbExperiment *lastExperiment(AXWDbExperimentScript *script, const QList<AXWDbExperiment *> &experiments) const;
    void setLastExperiment(AXWDbExperiment *experiment);
    static QString experimentKey(AXWDbExperimentScript *script);

private:
    AXWExperimentRemainer() = default;
};

#endif // AXWEXPERIMENTREMAINER_H
