#ifndef AXWMODEEXECUTION_H
#define AXWMODEEXECUTION_H

#include <QObject>
#include <QString>

class AXWMainWindow;
class AXWDbExperimentScript;
class AXWDbExperiment;
class AXWExperimentConfig;

// A program mode: the main window holds one at a time (its QObject parent) and switches between them.
// All hooks run in the GUI thread, called by the main window.
class AXWModeExecution : public QObject
{
    Q_OBJECT
public:
    explicit AXWModeExecution(AXWMainWindow *mainWindow);
    ~AXWModeExecution() override;

    AXWMainWindow *mainWindow() const { return m_mainWindow; }

    // The mode's type id ("configurator", "experiment-exec", "data-view").
    virtual QString modeId() const = 0;
    // Builds the mode's interface, files its actions and begins its work. False: the mode failed to start (it
    // showed its own message) and the main window deletes it. Must not delete the mode.
    virtual bool start() = 0;
    // Asked before the mode is left; false refuses and the mode stays current.
    virtual bool close() = 0;
    // After an accepted close, just before deletion: saves state and releases the mode's work.
    virtual void stop() = 0;
    // Sets every translatable text and the mode title; after a successful start and on each language change.
    virtual void retranslate() = 0;
    // What the mode works on; null when it has none.
    virtual AXWDbExperimentScript *script() const;
    virtual AXWDbExperiment *experiment() const;
    // The document the mode edits (only the configurator has one).
    virtual AXWExperimentConfig *config() const;

private:
    AXWMainWindow *m_mainWindow;
};

#endif // AXWMODEEXECUTION_H
