/*
 * Doubles for the main window and for a mode let tests exercise either side without a real
 * interface. The window keeps some requests in public fields for the test to read afterwards. The
 * mode works the other way round: the test fills its public fields first, and the overrides answer
 * from them.
 */
#ifndef APPTESTMODE_H
#define APPTESTMODE_H

#include "app/axwmainwindow.h"
#include "app/axwmodeexecution.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace AppTest {

// A main window that only records what modes ask of it.
class TestMainWindow final : public AXWMainWindow
{
public:
    QAction *addToolWidget(QWidget *) override { return nullptr; }
    HLMenuToolBarCtl *toolActions() override { return nullptr; }
    void saveUiState() override {}
    void restoreUiState() override {}
    // Answers false even for a null mode, so code waiting for a switch to succeed would never
    // finish.
    bool setMode(AXWModeExecution *) override { return false; }
    void startOperation(Operation operation, AXWDbExperimentScript *, AXWDbExperiment *) override
    {
        // Kept in call order with repeats; the script and experiment are dropped.
        operations.append(operation);
    }
    void setOperationSelectionEnabled(bool enabled) override { operationSelectionEnabled = enabled; }
    void setCentralWidget(QWidget *) override {}
    void setModeTitle(const QString &title) override { modeTitle = title; }

    bool operationSelectionEnabled = true;
    QList<Operation> operations;
    QString modeTitle;
};

// A mode whose script, experiment, document and answers the test sets.
class TestMode final : public AXWModeExecution
{
public:
    explicit TestMode(AXWMainWindow *window, const QString &id = QStringLiteral("configurator"))
        : AXWModeExecution(window)
        , m_id(id)
    {}
    QString modeId() const override { return m_id; }
    bool start() override
    {
        if (onStart)
            onStart(this);
        // Read after the hook, so onStart can still change the answer.
        return startResult;
    }
    bool close() override { return closeResult; }
    void stop() override { ++stops; }
    void retranslate() override
    {
        ++retranslations;
        // An empty title leaves the window's modeTitle as it was, though the call is counted.
        if (!title.isEmpty())
            mainWindow()->setModeTitle(title);
    }
    AXWDbExperimentScript *script() const override { return m_script; }
    AXWDbExperiment *experiment() const override { return m_experiment; }
    AXWExperimentConfig *config() const override { return m_config; }

    // What start does before answering startResult (files actions, for instance).
    std::function<void(TestMode *)> onStart;
    bool startResult = true;
    bool closeResult = true;
    QString title;
    int stops = 0;
    int retranslations = 0;

    QString m_id;
    // Not deleted here: what the test assigns must outlive its use through the mode.
    AXWDbExperimentScript *m_script = nullptr;
    AXWDbExperiment *m_experiment = nullptr;
    AXWExperimentConfig *m_config = nullptr;
};

} // namespace AppTest

#endif // APPTESTMODE_H
