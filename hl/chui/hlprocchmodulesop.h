#ifndef HLPROCCHMODULESOP_H
#define HLPROCCHMODULESOP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlsnapshotop.h"

#include <QJsonObject>
#include <QString>

class HLConfigProcChModule;
class HLConfigProcChModuleCtl;
class HLProcessChannelModuleParamWidget;
class HLProcessChannelsPanel;

// The operation chain of the processing modules. An operation never holds a pointer into the configuration: its
// finish tracker records the module's instance reference and name, and every run looks the module up again, so an
// operation keeps working after its module was removed and restored with the same id. GUI thread only.

// After an undo or a redo: brings the configurator's "Process Modules" page to the front.
class HLProcChModulesOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    HLProcChModulesOpBgFinishTracker() = default;
    HLProcChModulesOpBgFinishTracker(const HLProcChModulesOpBgFinishTracker &other) = default;
    ~HLProcChModulesOpBgFinishTracker() override;

    HLModificationOpBgFinishTracker *clone() const override;
    // Nothing without a configurator or without its processing-modules page; else the page is shown and, when it
    // is the modules panel, showOnPage runs.
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;
    // Brings the edited part of the page into view after the page was shown (GUI thread, inside the tracker's
    // undo or redo). Nothing here: after an add or a removal the page is enough.
    virtual void showOnPage(HLProcessChannelsPanel *page, HLConfigProcChModuleCtl *modules, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action);
};

// The address of one module: its instance reference and its name when the tracker was made. After an undo or a
// redo it also selects the module in the panel and hands its editor to showInModuleWidget.
class HLProcChModuleSpecOpBgFinishTracker : public HLProcChModulesOpBgFinishTracker
{
public:
    explicit HLProcChModuleSpecOpBgFinishTracker(const HLConfigProcChModule *module);
    HLProcChModuleSpecOpBgFinishTracker(const HLProcChModuleSpecOpBgFinishTracker &other) = default;
    ~HLProcChModuleSpecOpBgFinishTracker() override;

    HLModificationOpBgFinishTracker *clone() const override;
    void showOnPage(HLProcessChannelsPanel *page, HLConfigProcChModuleCtl *modules, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) override;
    // Selects the edited part inside the module's editor (an output channel, an input channel, a parameter),
    // called with the editor now shown. Nothing here.
    virtual void showInModuleWidget(HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCtl *modules,
                                    HLConfigModificationOp *op, const HLConfigModificationOpAction &action);

    // The module with the tracker's reference; null with "Specified object not found in configuration: <name>"
    // kept in err when there is none.
    HLConfigProcChModule *findModule(HLConfig *target, AcqError &err) const;
    HLConfigProcChModule *findModule(const HLConfigProcChModuleCtl *modules, AcqError &err) const;

    const HLObjectInstanceRef &moduleRef() const { return m_moduleRef; }
    // The module's custom name when the tracker was made.
    const QString &moduleName() const { return m_moduleName; }

private:
    HLObjectInstanceRef m_moduleRef;
    QString m_moduleName;
};

// Base of the operations on the module list (add, remove). Never merges. Its own exec and undo do nothing.
class HLProcChModulesOp : public HLConfigModificationOp
{
public:
    // Attaches a plain HLProcChModulesOpBgFinishTracker.
    HLProcChModulesOp();
    ~HLProcChModulesOp() override;

    // The tracker the constructor attached (owned by the operation's tracker list).
    HLProcChModulesOpBgFinishTracker *finishTracker() const { return m_finishTracker; }

protected:
    // Attaches a copy of tracker; deeper levels pass a tracker of their own level.
    explicit HLProcChModulesOp(const HLProcChModulesOpBgFinishTracker &tracker);

private:
    HLProcChModulesOpBgFinishTracker *m_finishTracker;
};

// Base of the operations on one module: each run finds the module through the finish tracker and runs the
// level's own pair on it; a module that is gone fails with "Specified object not found in configuration".
class HLProcChModuleSpecOp : public HLProcChModulesOp
{
public:
    explicit HLProcChModuleSpecOp(const HLConfigProcChModule *module);
    // For deeper levels whose tracker carries more (an output channel, a parameter).
    explicit HLProcChModuleSpecOp(const HLProcChModuleSpecOpBgFinishTracker &tracker);
    ~HLProcChModuleSpecOp() override;

    const HLProcChModuleSpecOpBgFinishTracker &specTracker() const;

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

protected:
    // Run by the modification tracker in the GUI thread with the module found and no error pending; a failure
    // goes into err and must leave the configuration as it was.
    virtual void execModule(HLConfigProcChModule *module, AcqError &err) = 0;
    virtual void undoModule(HLConfigProcChModule *module, AcqError &err) = 0;
};

// A snapshot edit of a part of one module (its name, its window, an output channel's name): the module found again
// through the finish tracker (the deeper level's tracker finds the part), the part's stored form saveState and
// loadState read and write; the first run loads the form the subclass sets (setTarget). After undo and redo the
// tracker shows the module. Never merges.
class HLProcChModuleSnapshotOp : public HLSnapshotOp
{
public:
    HLProcChModuleSnapshotOp(const HLProcChModuleSpecOpBgFinishTracker &tracker, Describe describe,
                             HLEditFocusKey focus = HLEditFocusKey());

    const HLProcChModuleSpecOpBgFinishTracker &specTracker() const { return *m_tracker; }

protected:
    // The module, or null with the tracker's error in err.
    HLConfigProcChModule *findModule(HLConfig *target, AcqError &err) const;
    void setTarget(QJsonObject state) { m_target = std::move(state); }
    // The same module (a deeper level compares its part too).
    bool sameObject(const HLSnapshotOp &previous) const override;
    // Loads the target form.
    void apply(HLConfig *target, AcqError &err) override;

private:
    const HLProcChModuleSpecOpBgFinishTracker *m_tracker;
    QJsonObject m_target;
};

#endif // HLPROCCHMODULESOP_H
