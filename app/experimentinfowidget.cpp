/*
 * Shows an experiment's description in the inherited description widget under a translated group
 * title; when there is no experiment, the text is simply empty.
 */
#include "app/experimentinfowidget.h"

#include "app/axwdbexperiment.h"

#include <QGroupBox>

ExperimentInfoWidget::ExperimentInfoWidget(QWidget *parent)
    : AXWDescriptionWidget(parent)
{
    setObjectName(QStringLiteral("ExperimentInfoWidget"));
    resize(400, 300);
    retranslateUi();
}

void ExperimentInfoWidget::retranslateUi()
{
    groupBox()->setTitle(tr("Experiment description"));
}

void ExperimentInfoWidget::setExperiment(AXWDbExperiment *experiment)
{
    setText(experiment ? experiment->description() : QString());
}
