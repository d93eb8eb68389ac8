#ifndef SCRIPTINFOWIDGET_H
#define SCRIPTINFOWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class AXWDbExperimentScript;
class AXWModeExecution;
class HLTextEdit;
class QGroupBox;

// The read-only description of the current script; the configurator's unsaved text for its script.
class ScriptInfoWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit ScriptInfoWidget(QWidget *parent = nullptr);

    void setMode(AXWModeExecution *mode);
    QString text() const;
    void retranslateUi() override;

public slots:
    void setScript(AXWDbExperimentScript *script);

private:
    QGroupBox *m_group;
    HLTextEdit *m_description;
    QPointer<AXWModeExecution> m_mode;
};

#endif // SCRIPTINFOWIDGET_H
