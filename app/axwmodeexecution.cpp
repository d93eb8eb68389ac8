/*
 * Makes each mode a child of its main window and answers null for script, experiment and document,
 * so a mode overrides only those it has.
 */
#include "app/axwmodeexecution.h"

#include "app/axwmainwindow.h"

AXWModeExecution::AXWModeExecution(AXWMainWindow *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{}

AXWModeExecution::~AXWModeExecution() = default;

AXWDbExperimentScript *AXWModeExecution::script() const
{
    return nullptr;
}

AXWDbExperiment *AXWModeExecution::experiment() const
{
    return nullptr;
}

AXWExperimentConfig *AXWModeExecution::config() const
{
    return nullptr;
}
