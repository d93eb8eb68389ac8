#ifndef HLPROCCHMODULECONFIGOPSUBEXEC_H
#define HLPROCCHMODULECONFIGOPSUBEXEC_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlembeddededit.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>

// The module parameter operation: a child editor inside a module editor (general settings, one parameter, one
// state) describes each edit as a sub-operation on its own configuration; the module editor's executor wraps it
// into an operation on the module, found again by instance reference on every run. After an undo or a redo the
// finish tracker shows the module, focuses the child editor and lets the sub-operation's updater refresh it.
// One instance per kind of child editor: the instance names the child configuration, the child editor and the
// merge-key prefix. GUI thread only.

// The finish tracker of one instance. Tracker is the instance's own class (CRTP), Op the operation class.
template <class ModuleConfig, class Updater, class ModuleWidget, class ChildWidget, class Op, class Tracker>
class HLProcChModuleConfigOpSubExecBgFinishTracker : public HLProcChModuleSpecOpBgFinishTracker
{
public:
    // updater: the sub-operation's shared updater (not owned), may be null.
    HLProcChModuleConfigOpSubExecBgFinishTracker(const ModuleConfig *module, const Updater *updater)
        : HLProcChModuleSpecOpBgFinishTracker(module)
        , m_updater(updater)
    {}

    HLModificationOpBgFinishTracker *clone() const override
    {
        return new Tracker(static_cast<const Tracker &>(*this));
    }

    void showInModuleWidget(HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCtl *modules,
                            HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
    {
        HLProcChModuleSpecOpBgFinishTracker::showInModuleWidget(widget, modules, op, action);
        auto *moduleWidget = dynamic_cast<ModuleWidget *>(widget);
        auto *moduleOp = dynamic_cast<Op *>(op);
        if (!moduleWidget || !moduleOp)
            return;
        updateModuleWidget(*moduleWidget, *moduleOp, action);
    }

    // Focuses the child editor and runs the updater on it.
    virtual void updateModuleWidget(ModuleWidget &widget, Op &op, const HLConfigModificationOpAction &action)
    {
        ChildWidget *child = childWidget(widget);
        if (child && m_updater)
            m_updater->update(*child, *op.subOp(), action);
    }

    // The child editor inside the module editor, given the focus; null when it has none.
    virtual ChildWidget *childWidget(ModuleWidget &widget) const = 0;

    const Updater *updater() const { return m_updater; }

private:
    const Updater *m_updater;
};

// The operation of one instance: owns the sub-operation and runs it on the instance's child configuration of the
// module. SubOp is the child editor's sub-operation base.
template <class ModuleConfig, class ChildConfig, class Tracker, class SubOp, class Op>
class HLProcChModuleConfigOpSubExec : public HLProcChModuleSpecOp
{
public:
    // Takes ownership of subOp.
    HLProcChModuleConfigOpSubExec(const Tracker &tracker, SubOp *subOp)
        : HLProcChModuleSpecOp(tracker)
        , m_subOp(subOp)
    {}

    SubOp *subOp() const { return m_subOp.get(); }

    QString mergeKey() const override { return keyPrefix() + m_subOp->mergeKey(); }
    QString description() const override { return m_subOp->description(parentName()); }
    bool hasEffect() const override { return m_subOp->hasEffect(); }
    bool isMergeable() const override { return m_subOp->isMergeable(); }
    bool canMergeWith(const HLConfigModificationOp *previous) const override
    {
        const auto *other = dynamic_cast<const Op *>(previous);
        if (!other || !isMergeable())
            return false;
        const QString key = mergeKey();
        return !key.isEmpty() && key == other->mergeKey() && m_subOp->canMergeWith(*other->subOp());
    }
    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *other = dynamic_cast<Op *>(previous);
        return other && m_subOp->mergeWith(*other->subOp());
    }

    // The merge key's prefix of the instance.
    virtual QString keyPrefix() const = 0;
    // The edited part of the module, or null when it has none (the run then does nothing).
    virtual ChildConfig *childConfig(ModuleConfig &module) const = 0;
    // "process module '<name>'", the name from the tracker.
    virtual QString parentName() const
    {
        return QCoreApplication::translate("HLProcessChannelModuleParamWidget", "process module '%1'")
            .arg(specTracker().moduleName());
    }

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override
    {
        if (ChildConfig *child = child_(module))
            m_subOp->exec(*child, err);
    }
    void undoModule(HLConfigProcChModule *module, AcqError &err) override
    {
        if (ChildConfig *child = child_(module))
            m_subOp->undo(*child, err);
    }

private:
    ChildConfig *child_(HLConfigProcChModule *module) const
    {
        auto *typed = qobject_cast<ModuleConfig *>(module);
        return typed ? childConfig(*typed) : nullptr;
    }

    std::unique_ptr<SubOp> m_subOp;
};

// The executor a module editor installs in its child editor: each sub-operation becomes an operation of the
// instance on the editor's module, run by the global tracker. ModuleWidget needs module().
template <class ModuleWidget, class ModuleConfig, class ChildConfig, class SubOp, class Op, class Tracker>
class HLProcChModuleConfigOpSubExecutor : public HLConfigModificationSubOpExecutor<SubOp, ChildConfig>
{
public:
    explicit HLProcChModuleConfigOpSubExecutor(ModuleWidget *widget)
        : m_widget(widget)
    {}

    bool exec(ChildConfig &, SubOp *subOp) override
    {
        auto *module = qobject_cast<ModuleConfig *>(m_widget->module());
        if (!module) {
            delete subOp;
            return false;
        }
        const Tracker tracker(module, &subOp->wgtUpdater());
        return HLConfigModificationTracker::instance()->execute(new Op(tracker, subOp));
    }

private:
    ModuleWidget *m_widget;
};

// Brings a module's editor up after an undo or a redo: shows the modules page, selects the module and gives the
// module editor then shown (null when none).
HLProcessChannelModuleParamWidget *hlShowModuleEditor(const HLProcChModuleSpecOpBgFinishTracker &module, HLConfig *root,
                                                      const HLConfigModificationOpAction &action);

// The host a module editor gives an embedded editor of its module (ModuleConfig, the module's own class): each edit
// becomes a snapshot edit of the module found again by instance reference (with "Specified object not found in
// configuration: <name>" when it is gone), named by the module's name, its key after keyPrefix. After undo and redo
// the module is shown, childEditor finds the embedded editor in the module's editor and the edit's show runs on it.
// GUI thread only.
template <class ModuleConfig> class HLProcChModuleEditPage final : public HLEmbeddedEditPage<ModuleConfig>
{
    using Base = HLEmbeddedEditPage<ModuleConfig>;

public:
    using ChildEditor = std::function<QWidget *(HLProcessChannelModuleParamWidget &moduleEditor)>;

    HLProcChModuleEditPage(HLProcessChannelModuleParamWidget *moduleEditor, QString keyPrefix,
                           ChildEditor childEditor)
        : m_moduleEditor(moduleEditor)
        , m_keyPrefix(std::move(keyPrefix))
        , m_childEditor(std::move(childEditor))
    {}

    bool submit(HLEmbeddedEdit<ModuleConfig> edit) override
    {
        return module() && Base::submit(std::move(edit));
    }

protected:
    typename Base::FindValue valueFinder() const override
    {
        const HLProcChModuleSpecOpBgFinishTracker tracker(module());
        return [tracker](HLConfig *root, AcqError &err) {
            return qobject_cast<ModuleConfig *>(tracker.findModule(root, err));
        };
    }
    typename Base::FindEditor editorFinder() const override
    {
        const HLProcChModuleSpecOpBgFinishTracker tracker(module());
        return [tracker, child = m_childEditor](HLConfig *root, const HLConfigModificationOpAction &action) {
            HLProcessChannelModuleParamWidget *editor = hlShowModuleEditor(tracker, root, action);
            return editor ? child(*editor) : nullptr;
        };
    }
    QString valueName() const override { return module()->customName(); }
    HLEditFocusKey focusKey() const override
    {
        return HLEditFocusKey{QString(), module()->instanceRef().id().text(), m_keyPrefix};
    }

private:
    ModuleConfig *module() const { return qobject_cast<ModuleConfig *>(m_moduleEditor->module()); }

    HLProcessChannelModuleParamWidget *m_moduleEditor;
    QString m_keyPrefix;
    ChildEditor m_childEditor;
};

#endif // HLPROCCHMODULECONFIGOPSUBEXEC_H
