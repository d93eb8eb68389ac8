#ifndef AXWGENERALCONFIGPANEL_H
#define AXWGENERALCONFIGPANEL_H

#include "hl/widgets/hlbasewidget.h"

class AXWExperimentConfig;
class AXWScriptInfoConfigPage;
class QTabWidget;

// The configurator's "General" tab: Information, Dictionaries and Execution Control. A sub-tab whose editor is
// not part of the build stays an empty page and its getter answers null. Keeps the current sub-tab in the view
// state. GUI thread only.
class AXWGeneralConfigPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit AXWGeneralConfigPanel(QWidget *parent = nullptr);
    ~AXWGeneralConfigPanel() override;

    // Hands the document to the sub-tabs.
    void setConfig(AXWExperimentConfig *document, bool editEnabled);
    // Makes page current when it is one of the sub-tabs; false otherwise.
    bool showPage(QWidget *page);

    QTabWidget *pages() const { return m_pages; }
    AXWScriptInfoConfigPage *scriptInfoPage() const { return m_info; }
    QWidget *dictionariesPanel() const { return nullptr; }
    QWidget *execCtlPanel() const { return nullptr; }

    void retranslateUi() override;

private:
    QTabWidget *m_pages;
    AXWScriptInfoConfigPage *m_info;
    QWidget *m_dictionaries;
    QWidget *m_execCtl;
};

#endif // AXWGENERALCONFIGPANEL_H
