#include "app/scriptinfowidget.h"

#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/axwmodeexecution.h"
#include "hl/widgets/hltextedit.h"

#include <QGroupBox>
#include <QVBoxLayout>

ScriptInfoWidget::ScriptInfoWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("ScriptInfoWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    auto *inner = new QVBoxLayout(m_group);
    m_description = new HLTextEdit(m_group);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    inner->addWidget(m_description);
    outer->addWidget(m_group);
    retranslateUi();
}

QString ScriptInfoWidget::text() const
{
    return m_description->toPlainText();
}

void ScriptInfoWidget::retranslateUi()
{
    m_group->setTitle(tr("Script description"));
}

void ScriptInfoWidget::setScript(AXWDbExperimentScript *script)
{
    QString text;
    if (script) {
        if (m_mode && m_mode->script() == script && m_mode->config())
            text = m_mode->config()->info()->description();
        else
            text = script->description();
    }
    m_description->setPlainText(text);
}

void ScriptInfoWidget::setMode(AXWModeExecution *mode)
{
    m_mode = mode;
}
