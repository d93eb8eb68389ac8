/*
 * Declares a description view whose slot takes its text from the experiment passed in; a null
 * experiment leaves the view blank.
 */
#ifndef EXPERIMENTINFOWIDGET_H
#define EXPERIMENTINFOWIDGET_H

#include "app/axwdescriptionwidget.h"

class AXWDbExperiment;

// The read-only description of the selected experiment.
class ExperimentInfoWidget : public AXWDescriptionWidget
{
    Q_OBJECT
public:
    explicit ExperimentInfoWidget(QWidget *parent = nullptr);

    void retranslateUi() override;

public slots:
    void setExperiment(AXWDbExperiment *experiment);
};

#endif // EXPERIMENTINFOWIDGET_H
