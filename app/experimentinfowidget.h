#ifndef EXPERIMENTINFOWIDGET_H
#define EXPERIMENTINFOWIDGET_H

#include "hl/widgets/hlbasewidget.h"

class AXWDbExperiment;
class HLTextEdit;
class QGroupBox;

// The read-only description of the selected experiment.
class ExperimentInfoWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit ExperimentInfoWidget(QWidget *parent = nullptr);

    QString text() const;
    void retranslateUi() override;

public slots:
    void setExperiment(AXWDbExperiment *experiment);

private:
    QGroupBox *m_group;
    HLTextEdit *m_description;
};

#endif // EXPERIMENTINFOWIDGET_H
