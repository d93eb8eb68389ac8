#ifndef SCRIPTINFOWIDGET_H
#define SCRIPTINFOWIDGET_H

#include "app/axwdescriptionwidget.h"

#include <QPointer>

class AXWDbExperimentScript;
class AXWModeExecution;

// The read-only description of the current script; the configurator's unsaved text for its script.
class ScriptInfoWidget : public AXWDescriptionWidget
{
    Q_OBJECT
public:
    explicit ScriptInfoWidget(QWidget *parent = nullptr);

    void setMode(AXWModeExecution *mode);
    void retranslateUi() override;

public slots:
    void setScript(AXWDbExperimentScript *script);

private:
    QPointer<AXWModeExecution> m_mode;
};

#endif // SCRIPTINFOWIDGET_H
