#ifndef HLCONFIGMODIFICATIONSUBOP_H
#define HLCONFIGMODIFICATIONSUBOP_H

#include "acq/core/acqerror.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QString>

#include <memory>

// Embedded editors describe a change as a sub-operation on their own configuration object and hand it to the
// executor installed by their owner; each owner wraps it in a proxy on the way up, and the editor at the top
// wraps the result into an HLConfigModificationOp for the tracker. After an undo or a redo the widget updaters
// walk the same chain downwards to the control that made the edit.

// Focuses (and refreshes) the control of the changed field after an undo or a redo.
template <class SubOp, class Widget> class HLConfigModificationSubOpWgtUpdater
{
public:
    using SubOpType = SubOp;
    using WidgetType = Widget;

    virtual ~HLConfigModificationSubOpWgtUpdater() = default;
    virtual void update(Widget &widget, const SubOp &subOp, const HLConfigModificationOpAction &action) const = 0;
};

// Base of an editor's sub-operations; SubOp is the editor's own sub-operation base (so merging takes its type).
template <class Config, class WgtUpdater, class SubOp> class HLConfigModificationSubOp
{
public:
    using ConfigType = Config;
    using WgtUpdaterType = WgtUpdater;
    using SubOpType = SubOp;

    HLConfigModificationSubOp() = default;
    HLConfigModificationSubOp(const HLConfigModificationSubOp &) = delete;
    HLConfigModificationSubOp &operator=(const HLConfigModificationSubOp &) = delete;
    virtual ~HLConfigModificationSubOp() = default;

    virtual QString mergeKey() const = 0;
    // parentName: the edited thing as the owner calls it.
    virtual QString description(const QString &parentName) const = 0;
    virtual bool hasEffect() const = 0;
    virtual void exec(Config &config, AcqError &err) = 0;
    virtual void undo(Config &config, AcqError &err) = 0;
    // A function-local static updater of this kind of change.
    virtual const WgtUpdater &wgtUpdater() const = 0;
    // Takes over previous's old value; true when merged.
    virtual bool mergeWith(SubOp &) { return false; }
    virtual bool isMergeable() const { return false; }
    virtual bool canMergeWith(const SubOp &previous) const
    {
        if (!isMergeable())
            return false;
        const QString key = mergeKey();
        return !key.isEmpty() && key == previous.mergeKey();
    }
};

// Receives an editor's sub-operations and takes ownership of them.
template <class SubOp, class Config> class HLConfigModificationSubOpExecutor
{
public:
    virtual ~HLConfigModificationSubOpExecutor() = default;
    // True unless the change failed.
    virtual bool exec(Config &config, SubOp *subOp) = 0;
};

// An editor's handle of the executor its owner installed; without one, changes are applied at once and are not
// recorded for undo.
template <class SubOp, class Config, class Executor = HLConfigModificationSubOpExecutor<SubOp, Config>>
class HLConfigModificationSubOpExecutorPtr
{
public:
    HLConfigModificationSubOpExecutorPtr() = default;
    HLConfigModificationSubOpExecutorPtr(const HLConfigModificationSubOpExecutorPtr &) = delete;
    HLConfigModificationSubOpExecutorPtr &operator=(const HLConfigModificationSubOpExecutorPtr &) = delete;
    // The executor is not owned.
    virtual ~HLConfigModificationSubOpExecutorPtr() = default;

    virtual bool exec(Config &config, SubOp *subOp)
    {
        if (!subOp)
            return true;
        if (m_executor)
            return m_executor->exec(config, subOp);
        AcqError err = AcqError::success();
        subOp->exec(config, err);
        if (!err.isSuccess())
            HLConfigModificationTracker::showExecError(QString(), err);
        delete subOp;
        return err.isSuccess();
    }

    void setExecutor(Executor *executor) { m_executor = executor; }
    Executor *executor() const { return m_executor; }

private:
    Executor *m_executor = nullptr;
};

// Mixin of an editor that produces sub-operations: holds the executor pointer and hands (own configuration,
// sub-operation) to it.
template <class SubOp, class Config, class Executor = HLConfigModificationSubOpExecutor<SubOp, Config>>
class HLConfigSubOpWidget
{
public:
    virtual ~HLConfigSubOpWidget() = default;

    void setSubOpExecutor(Executor *executor) { m_executorPtr.setExecutor(executor); }
    Executor *subOpExecutor() const { return m_executorPtr.executor(); }

    // Takes ownership of subOp; without a configuration object it is dropped.
    bool execSubOp(SubOp *subOp)
    {
        Config *config = subOpConfig();
        if (!config) {
            delete subOp;
            return false;
        }
        return m_executorPtr.exec(*config, subOp);
    }

protected:
    // The object the editor currently edits, or null.
    virtual Config *subOpConfig() const = 0;

private:
    HLConfigModificationSubOpExecutorPtr<SubOp, Config, Executor> m_executorPtr;
};

// A parent editor's sub-operation that owns one sub-operation of an embedded child editor.
template <class ParentConfig, class ChildConfig, class ProxyWgtUpdater, class ParentWgtUpdater, class ParentWidget,
          class ChildWidget, class ChildSubOp, class ParentSubOp, class Proxy>
class HLConfigModificationSubOpProxy : public ParentSubOp
{
    using GenericSubOp = HLConfigModificationSubOp<ParentConfig, ParentWgtUpdater, ParentSubOp>;

public:
    explicit HLConfigModificationSubOpProxy(ChildSubOp *child)
        : m_child(child)
    {}

    QString mergeKey() const override { return keyPrefix() + m_child->mergeKey(); }
    QString description(const QString &parentName) const override
    {
        return m_child->description(childName(parentName));
    }
    bool hasEffect() const override { return m_child->hasEffect(); }
    void exec(ParentConfig &config, AcqError &err) override { m_child->exec(childConfig(config), err); }
    void undo(ParentConfig &config, AcqError &err) override { m_child->undo(childConfig(config), err); }
    const ParentWgtUpdater &wgtUpdater() const override
    {
        static const ProxyWgtUpdater updater;
        return updater;
    }
    bool mergeWith(ParentSubOp &previous) override
    {
        auto *prev = dynamic_cast<HLConfigModificationSubOpProxy *>(&previous);
        return prev && m_child->mergeWith(*prev->m_child);
    }
    bool isMergeable() const override { return m_child->isMergeable(); }
    bool canMergeWith(const ParentSubOp &previous) const override { return GenericSubOp::canMergeWith(previous); }

    virtual QString keyPrefix() const = 0;
    virtual QString childName(const QString &parentName) const = 0;
    virtual ChildConfig &childConfig(ParentConfig &config) const = 0;
    // The embedded child editor, or null when it is not shown.
    virtual ChildWidget *childWidget(ParentWidget &widget) const = 0;

    ChildSubOp *childSubOp() const { return m_child.get(); }

private:
    std::unique_ptr<ChildSubOp> m_child;
};

// Passes an undo or redo down to the child editor of a proxy.
template <class ParentWgtUpdater, class ParentWidget, class ChildWidget, class ChildSubOp, class ParentSubOp,
          class Proxy>
class HLConfigModificationSubOpProxyWidgetUpdater : public ParentWgtUpdater
{
public:
    void update(ParentWidget &widget, const ParentSubOp &subOp,
                const HLConfigModificationOpAction &action) const override
    {
        const auto *proxy = dynamic_cast<const Proxy *>(&subOp);
        if (!proxy)
            return;
        ChildWidget *child = proxy->childWidget(widget);
        if (!child)
            return;
        ChildSubOp *childOp = proxy->childSubOp();
        childOp->wgtUpdater().update(*child, *childOp, action);
    }
};

#endif // HLCONFIGMODIFICATIONSUBOP_H
