#include "app/experimentinfowidget.h"

#include "app/axwdbexperiment.h"
#include "hl/widgets/hltextedit.h"

#include <QGroupBox>
#include <QVBoxLayout>

ExperimentInfoWidget::ExperimentInfoWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("ExperimentInfoWidget"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *inner = new QVBoxLayout(m_group);
    m_description = new HLTextEdit(m_group);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    inner->addWidget(m_description);
    outer->addWidget(m_group);
    retranslateUi();
}

QString ExperimentInfoWidget::text() const
{
    return m_description->toPlainText();
}

void ExperimentInfoWidget::retranslateUi()
{
    m_group->setTitle(tr("Experiment description"));
}

void ExperimentInfoWidget::setExperiment(AXWDbExperiment *experiment)
{
    m_description->setPlainText(experiment ? experiment->description() : QString());
}
