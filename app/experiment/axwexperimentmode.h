#ifndef AXWEXPERIMENTMODE_H
#define AXWEXPERIMENTMODE_H

#include <QString>

// The kinds of run the user picks before a start: a recorded experiment or a preview. Two process-wide
// instances, never deleted before exit.
class AXWExperimentMode
{
public:
    virtual ~AXWExperimentMode();
    // What the mode selection stores ("experimentExec", "preview").
    virtual QString id() const = 0;
    // Translated.
    virtual QString displayName() const = 0;
    virtual bool storageEnabled() const = 0;
    // A run of this kind gets an experiment record and a data directory.
    virtual bool createsExperiment() const = 0;

    static const AXWExperimentMode &execMode();
    static const AXWExperimentMode &previewMode();
};

#endif // AXWEXPERIMENTMODE_H
