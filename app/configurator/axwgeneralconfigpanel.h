#ifndef AXWGENERALCONFIGPANEL_H
#define AXWGENERALCONFIGPANEL_H

#include "hl/widgets/hlbasewidget.h"

class AXWExperimentConfig;
class AXWScriptInfoConfigPage;
class HLDictionariesConfigPanel;
class HLExecCtlConfigPanel;
class QTabWidget;

// The configurator's "General" tab: Information, Dictionaries and Execution Control. Keeps the current sub-tab in
// the view state. GUI thread only.
class AXWGeneralConfigPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit AXWGeneralConfigPanel(QWidget *parent = nullptr);
    ~AXWGeneralConfigPanel() override;

    // Hands the document to the sub-tabs; again after the document was replaced (an import).
    void setConfig(AXWExperimentConfig *document, bool editEnabled);
    // Makes page current when it is one of the sub-tabs; false otherwise.
    bool showPage(QWidget *page);

    QTabWidget *pages() const { return m_pages; }
    AXWScriptInfoConfigPage *scriptInfoPage() const { return m_info; }
    HLDictionariesConfigPanel *dictionariesPanel() const { return m_dictionaries; }
    HLExecCtlConfigPanel *execCtlPanel() const { return m_execCtl; }

    void retranslateUi() override;

private:
    QTabWidget *m_pages;
    AXWScriptInfoConfigPage *m_info;
    HLDictionariesConfigPanel *m_dictionaries;
    HLExecCtlConfigPanel *m_execCtl;
};

#endif // AXWGENERALCONFIGPANEL_H
