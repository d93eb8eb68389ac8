#ifndef HLFRAMESELECTORSPANEL_H
#define HLFRAMESELECTORSPANEL_H

#include "hl/chui/framesel/hladdnewframeselectordialog.h"
#include "hl/chui/framesel/hlframeselectorops.h"
#include "hl/chui/framesel/hlframeselectorparamwidgetsstack.h"
#include "hl/chui/hlconfiglistpanel.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"

class HLFrameSelectorParamWidget;
class HLFrameSelectorsListWidget;

// The configurator's frame selectors page: the script's frame selectors on the left (add through the "New Frame
// Selector Addition" dialog, remove, rename in place), the selected selector's parameter editor on the right, made
// on first selection and kept while the selector exists. Every change is an operation; without edit rights there
// is no tool bar, the actions are disabled and the names are read-only. "Ctrl+A" and "Del" act only while the
// focus is in the selector list. GUI thread only.
class HLFrameSelectorsPanel
    : public HLConfigListPanelOf<HLConfigFrameSelectorsCtl, HLConfigFrameSelector, HLFrameSelectorParamWidgetsStack,
                                 HLAddNewFrameSelectorDialog, HLFrameSelectorAddOp, HLFrameSelectorRemoveOp>
{
    Q_OBJECT
public:
    explicit HLFrameSelectorsPanel(QWidget *parent = nullptr);
    ~HLFrameSelectorsPanel() override;

    HLConfigFrameSelectorsCtl *selectorList() const;

    // Selects the row of the selector with that reference; nothing when none has it.
    void selectSelector(const HLObjectInstanceRef &ref);
    // The editor shown; null while the blank page shows.
    HLFrameSelectorParamWidget *currentParamWidget() const;

    HLFrameSelectorsListWidget *list() const;

    void retranslateUi() override;

public slots:
    void addNewFs() { addNewItem(); }
    void removeFs() { removeCurrentItem(); }
    void currentFsUpdate() { currentItemUpdate(); }

protected:
    void showItems(QObject *items, bool editEnabled) override;
};

#endif // HLFRAMESELECTORSPANEL_H
