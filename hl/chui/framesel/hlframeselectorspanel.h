#ifndef HLFRAMESELECTORSPANEL_H
#define HLFRAMESELECTORSPANEL_H

#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

#include <memory>

class HLFrameSelectorParamWidget;
class HLFrameSelectorParamWidgetsStack;
class HLFrameSelectorsListWidget;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// The configurator's frame selectors page: the script's frame selectors on the left (add through the "New Frame
// Selector Addition" dialog, remove, rename in place), the selected selector's parameter editor on the right, made
// on first selection and kept while the selector exists. Every change is an operation; without edit rights there
// is no tool bar, the actions are disabled and the names are read-only. "Ctrl+A" and "Del" act only while the
// focus is in the selector list. GUI thread only.
class HLFrameSelectorsPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLFrameSelectorsPanel(QWidget *parent = nullptr);
    ~HLFrameSelectorsPanel() override;

    // Binds the configuration (not owned); called by the configurator whenever it hands its pages a
    // configuration, again after an import: the editors of the previous binding go.
    void setPanelConfig(HLConfig *config, bool editEnabled);
    HLConfig *config() const { return m_config; }
    HLConfigFrameSelectorsCtl *selectorList() const;

    // Selects the row of the selector with that reference; nothing when none has it.
    void selectSelector(const HLObjectInstanceRef &ref);
    // The editor shown; null while the blank page shows.
    HLFrameSelectorParamWidget *currentParamWidget() const;

    HLFrameSelectorsListWidget *list() const { return m_list; }
    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }
    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    QStackedWidget *paramWidgetsStack() const { return m_cfgWgtsStack; }

    void retranslateUi() override;

public slots:
    void addNewFs();
    void removeFs();
    void currentFsUpdate();
    void updateActionsState();

private:
    void releaseEditors();

    QPointer<HLConfig> m_config;
    QPointer<HLConfigFrameSelectorsCtl> m_selectors;
    bool m_editEnabled = false;
    std::unique_ptr<HLFrameSelectorParamWidgetsStack> m_stack;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_listBox;
    HLFrameSelectorsListWidget *m_list;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgWgtsStack;
};

#endif // HLFRAMESELECTORSPANEL_H
