/*
 * Picks the text to show for a script; setScript computes it afresh on each call, so a changed
 * mode or an edited description is taken up by the next setScript.
 */
#include "app/scriptinfowidget.h"

#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwmodeexecution.h"

#include <QGroupBox>

ScriptInfoWidget::ScriptInfoWidget(QWidget *parent)
    : AXWDescriptionWidget(parent)
{
    setObjectName(QStringLiteral("ScriptInfoWidget"));
    retranslateUi();
}

void ScriptInfoWidget::setMode(AXWModeExecution *mode)
{
    m_mode = mode;
}

void ScriptInfoWidget::retranslateUi()
{
    groupBox()->setTitle(tr("Script description"));
}

void ScriptInfoWidget::setScript(AXWDbExperimentScript *script)
{
    // Stays empty for a null script, which blanks the box.
    QString text;
    if (script) {
        if (m_mode && m_mode->script() == script && m_mode->config())
            text = m_mode->config()->info()->description();
        else
            text = script->description();
    }
    setText(text);
}
