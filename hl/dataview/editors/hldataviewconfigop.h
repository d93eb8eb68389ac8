#ifndef HLDATAVIEWCONFIGOP_H
#define HLDATAVIEWCONFIGOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"

#include <QString>

#include <memory>

class HLConfigDataview;
class HLConfigDataviewPage;
class HLConfigDataviewWindow;
class HLDataviewConfigPanel;

// The operation chain of the "Visualization" page. An operation never holds a pointer into the configuration: its
// finish tracker is its address (the ids of the data view, window and page, with the titles for descriptions), and
// every run looks the targets up again, so an operation keeps working after its target was removed and restored
// with the same id. Each level adds one pure exec / undo pair and implements the pair above it. GUI thread only.

// Address of a data view; after an undo or a redo it brings the configurator's data-view page to the front.
class HLDataviewOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    explicit HLDataviewOpBgFinishTracker(const HLConfigDataview *dataview);
    HLDataviewOpBgFinishTracker(const HLDataviewOpBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    // Lookup failures are ignored here: nothing is selected and nothing reported.
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

    HLObjectInstanceId dataviewId() const { return m_dataviewId; }
    // Null with "Dataview <id>" not found in err.
    HLConfigDataview *findDataview(HLConfig *target, AcqError &err) const;
    // The data-view page of the open configurator; null when none is open.
    static HLDataviewConfigPanel *configPanel();

private:
    HLObjectInstanceId m_dataviewId;
};

// Address of a window; after an undo or a redo it also selects the window.
class HLDataviewOpWindowBgFinishTracker : public HLDataviewOpBgFinishTracker
{
public:
    explicit HLDataviewOpWindowBgFinishTracker(const HLConfigDataviewWindow *window);
    HLDataviewOpWindowBgFinishTracker(const HLDataviewOpWindowBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

    HLObjectInstanceId windowId() const { return m_windowId; }
    // The window's title when the tracker was made.
    const QString &windowTitle() const { return m_windowTitle; }
    HLConfigDataviewWindow *findWindow(HLConfig *target, AcqError &err) const;
    // Null with "Dataview window <id>" not found in err.
    static HLConfigDataviewWindow *windowById(const HLConfigDataview *dataview, HLObjectInstanceId id, AcqError &err);

private:
    HLObjectInstanceId m_windowId;
    QString m_windowTitle;
};

// Address of a page; after an undo or a redo it also selects the page.
class HLDataviewOpPageBgFinishTracker : public HLDataviewOpWindowBgFinishTracker
{
public:
    explicit HLDataviewOpPageBgFinishTracker(const HLConfigDataviewPage *page);
    HLDataviewOpPageBgFinishTracker(const HLDataviewOpPageBgFinishTracker &other) = default;

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

    HLObjectInstanceId pageId() const { return m_pageId; }
    // The page's title when the tracker was made.
    const QString &pageTitle() const { return m_pageTitle; }
    HLConfigDataviewPage *findPage(HLConfig *target, AcqError &err) const;
    // Null with "Dataview page <id>" not found in err.
    static HLConfigDataviewPage *pageById(const HLConfigDataviewWindow *window, HLObjectInstanceId id, AcqError &err);

private:
    HLObjectInstanceId m_pageId;
    QString m_pageTitle;
};

// Base of every data-view edit: addressed to one data view. It keeps its own copy of the tracker as its address;
// a second copy goes to the finish-tracker list, the one notified after undo and redo.
class HLDataviewConfigOp : public HLConfigModificationOp
{
public:
    explicit HLDataviewConfigOp(const HLConfigDataview *dataview);
    // Deeper levels build a tracker of their own level from their target.
    explicit HLDataviewConfigOp(const HLDataviewOpBgFinishTracker &tracker);
    ~HLDataviewConfigOp() override;

    const HLDataviewOpBgFinishTracker &finishTracker() const { return *m_address; }

    // Find the data view, then run the level's own pair; a failed lookup changes nothing.
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

protected:
    // Run by the modification tracker in the GUI thread with the data view found; a failure goes into err and
    // must leave the configuration as it was.
    virtual void execDataview(HLConfigDataview *dataview, AcqError &err) = 0;
    virtual void undoDataview(HLConfigDataview *dataview, AcqError &err) = 0;

private:
    std::unique_ptr<HLDataviewOpBgFinishTracker> m_address;
};

// An edit of one window.
class HLDataviewOpWindowSpec : public HLDataviewConfigOp
{
public:
    explicit HLDataviewOpWindowSpec(const HLConfigDataviewWindow *window);
    explicit HLDataviewOpWindowSpec(const HLDataviewOpWindowBgFinishTracker &tracker);

    const HLDataviewOpWindowBgFinishTracker &windowTracker() const;

protected:
    void execDataview(HLConfigDataview *dataview, AcqError &err) override;
    void undoDataview(HLConfigDataview *dataview, AcqError &err) override;
    // The contract of execDataview, with the window found.
    virtual void execWindow(HLConfigDataviewWindow *window, AcqError &err) = 0;
    virtual void undoWindow(HLConfigDataviewWindow *window, AcqError &err) = 0;
};

// An edit of one page. Merges only with an operation of the same page (and equal non-empty merge keys).
class HLDataviewOpPageSpec : public HLDataviewOpWindowSpec
{
public:
    explicit HLDataviewOpPageSpec(const HLConfigDataviewPage *page);
    explicit HLDataviewOpPageSpec(const HLDataviewOpPageBgFinishTracker &tracker);

    const HLDataviewOpPageBgFinishTracker &pageTracker() const;
    bool canMergeWith(const HLConfigModificationOp *previous) const override;

protected:
    void execWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    void undoWindow(HLConfigDataviewWindow *window, AcqError &err) override;
    // The contract of execDataview, with the page found.
    virtual void execPage(HLConfigDataviewPage *page, AcqError &err) = 0;
    virtual void undoPage(HLConfigDataviewPage *page, AcqError &err) = 0;
};

#endif // HLDATAVIEWCONFIGOP_H
