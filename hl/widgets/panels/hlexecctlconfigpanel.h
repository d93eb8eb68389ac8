#ifndef HLEXECCTLCONFIGPANEL_H
#define HLEXECCTLCONFIGPANEL_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <memory>

class HLConfigExecCtl;
class HLExecCtlConfigOpExecStopReqChRef;
class HLInputSingleChRefConfigWidget;
class QCheckBox;
class QGroupBox;
class QLabel;

// The execution control settings on the configurator's general page: the event channel that asks a running
// experiment to stop and the "Experiment session is running" system event. Every change is an undoable
// operation whose undo brings this page back and focuses the changed control. GUI thread only.
class HLExecCtlConfigPanel : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLExecCtlConfigPanel(QWidget *parent = nullptr);
    ~HLExecCtlConfigPanel() override;

    // Binds the panel once to execCtl (not owned, outlives the panel); without editEnabled it only shows.
    void setConfig(HLConfigExecCtl *execCtl, bool editEnabled);
    HLConfigExecCtl *execCtlConfig() const;

    // The panel on a page the configurator shows (the page itself, or the panel inside it), or null.
    static HLExecCtlConfigPanel *ofPage(QWidget *page);

    HLInputSingleChRefConfigWidget *stopRequestPicker() const { return m_stopReqPicker; }
    QCheckBox *sessionRunCheckBox() const { return m_sysRunEn; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // The check box was toggled: hands the change to the modification tracker (not during a refresh).
    void setSysEventSessionRunEn();

private:
    std::unique_ptr<HLExecCtlConfigOpExecStopReqChRef> m_stopReqExecutor;
    QGroupBox *m_stopGroup;
    QLabel *m_stopReqLabel;
    HLInputSingleChRefConfigWidget *m_stopReqPicker;
    QGroupBox *m_eventsGroup;
    QLabel *m_sysRunLabel;
    QCheckBox *m_sysRunEn;
    QMetaObject::Connection m_sysRunConnection;
};

#endif // HLEXECCTLCONFIGPANEL_H
