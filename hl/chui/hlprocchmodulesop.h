#ifndef HLPROCCHMODULESOP_H
#define HLPROCCHMODULESOP_H

#include "hl/chui/hlconfiglistops.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/edit/hlpropertysnapshotop.h"

#include <QJsonObject>
#include <QString>

class HLProcessChannelModuleParamWidget;
class HLProcessChannelsPanel;

// The operation chain of the processing modules, the list operations of hlconfiglistops.h over the module list.
// An operation never holds a pointer into the configuration: its finish tracker records the module's instance
// reference and name, and every run looks the module up again, so an operation keeps working after its module was
// removed and restored with the same id. GUI thread only.

class HLProcChModuleSpecOpBgFinishTracker;

// The processing modules as a script list; the texts are the "Process Modules" page's.
struct HLProcChModuleListKind : HLConfigListKind<HLConfigProcChModule, HLConfigProcChModuleCtl, HLProcChModulePlugin,
                                                 HLProcessChannelsPanel, HLProcChModuleSpecOpBgFinishTracker>
{
    static constexpr const char *context = "HLProcessChannelsPanel";
    static constexpr const char *texts[] = {
        QT_TRANSLATE_NOOP("HLProcessChannelsPanel", "New process module '%1' addtion"),
        QT_TRANSLATE_NOOP("HLProcessChannelsPanel", "Process module '%1' removal"),
        QT_TRANSLATE_NOOP("HLProcessChannelsPanel", "Rename process module from '%1' to '%2'")};
    static QWidget *page(HLConfiguratorPagesControl &pages) { return pages.procModulesPage(); }
    static HLProcessChannelsPanel *panel(QWidget *page);
    static void select(HLProcessChannelsPanel *panel, const HLObjectInstanceRef &ref);
    static QString itemName(const HLConfigProcChModule *module) { return module->customName(); }
    // The plugin's short name, numbered from 2 while another module has it.
    static QString newName(const List *list, const Item *item) { return list->newModuleName(item); }
};

// After an undo or a redo: brings the configurator's "Process Modules" page to the front.
using HLProcChModulesOpBgFinishTracker = HLConfigListOpBgFinishTracker<HLProcChModuleListKind>;

// The address of one module. After an undo or a redo it also selects the module in the panel and hands its editor
// to showInModuleWidget.
class HLProcChModuleSpecOpBgFinishTracker : public HLConfigListItemOpBgFinishTracker<HLProcChModuleListKind>
{
public:
    using HLConfigListItemOpBgFinishTracker::HLConfigListItemOpBgFinishTracker;

    HLModificationOpBgFinishTracker *clone() const override { return new HLProcChModuleSpecOpBgFinishTracker(*this); }
    void showOnPage(HLProcessChannelsPanel *page, HLConfigProcChModuleCtl *modules, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) override;
    // Selects the edited part inside the module's editor (an output channel, an input channel, a parameter),
    // called with the editor now shown. Nothing here.
    virtual void showInModuleWidget(HLProcessChannelModuleParamWidget *, HLConfigProcChModuleCtl *,
                                    HLConfigModificationOp *, const HLConfigModificationOpAction &)
    {}

    HLConfigProcChModule *findModule(HLConfig *target, AcqError &err) const { return findItem(target, err); }
    HLConfigProcChModule *findModule(const HLConfigProcChModuleCtl *modules, AcqError &err) const
    {
        return findItem(modules, err);
    }
    const HLObjectInstanceRef &moduleRef() const { return ref(); }
    // The module's custom name when the tracker was made.
    const QString &moduleName() const { return name(); }
};

// Base of the operations on the module list (add, remove).
using HLProcChModulesOp = HLConfigListOp<HLProcChModuleListKind>;

// Base of the operations on one module, with the module alone.
class HLProcChModuleSpecOp : public HLConfigListSpecOp<HLProcChModuleListKind>
{
public:
    using HLConfigListSpecOp::HLConfigListSpecOp;

protected:
    virtual void execModule(HLConfigProcChModule *module, AcqError &err) = 0;
    virtual void undoModule(HLConfigProcChModule *module, AcqError &err) = 0;

private:
    void execItem(HLConfig *, HLConfigProcChModule *module, AcqError &err) final { execModule(module, err); }
    void undoItem(HLConfig *, HLConfigProcChModule *module, AcqError &err) final { undoModule(module, err); }
};

// A snapshot edit of a part of one module (its name, its window, an output channel's name).
using HLProcChModuleSnapshotOp = HLConfigListSnapshotOp<HLProcChModuleListKind>;

// The address of one part of a module (an output channel, a calculated parameter, an input channel's settings):
// the module's, plus the part's key. find gives the module's part with a key (null: none, "notFound" in err); after
// an undo or a redo select brings the part into view in the module's editor now shown.
template <class Part> class HLProcChModulePartOpBgFinishTracker : public HLProcChModuleSpecOpBgFinishTracker
{
public:
    using Find = Part *(*)(HLConfigProcChModule *module, const QString &key);
    using Select = void (*)(HLProcessChannelModuleParamWidget *widget, Part *part);

    HLProcChModulePartOpBgFinishTracker(const HLConfigProcChModule *module, QString key, Find find, Select select,
                                        AcqError notFound)
        : HLProcChModuleSpecOpBgFinishTracker(module)
        , m_key(std::move(key))
        , m_find(find)
        , m_select(select)
        , m_notFound(std::move(notFound))
    {}

    HLModificationOpBgFinishTracker *clone() const override { return new HLProcChModulePartOpBgFinishTracker(*this); }
    void showInModuleWidget(HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCtl *modules,
                            HLConfigModificationOp *, const HLConfigModificationOpAction &) override
    {
        // Only bringing into view: a module or part that is gone is no failure of the operation.
        AcqError err;
        HLConfigProcChModule *module = findModule(modules, err);
        if (Part *part = module ? m_find(module, m_key) : nullptr)
            m_select(widget, part);
    }

    // The part; null with the module's error or the part's in err.
    Part *findPart(HLConfig *target, AcqError &err) const
    {
        HLConfigProcChModule *module = findModule(target, err);
        Part *part = module ? m_find(module, m_key) : nullptr;
        if (module && !part)
            err.keepFirst(m_notFound);
        return err.isSuccess() ? part : nullptr;
    }
    const QString &partKey() const { return m_key; }

private:
    QString m_key;
    Find m_find;
    Select m_select;
    AcqError m_notFound;
};

// A snapshot edit of a part of one module, found again through the part's finish tracker.
template <class Part> class HLProcChModulePartSnapshotOp : public HLProcChModuleSnapshotOp
{
public:
    using Tracker = HLProcChModulePartOpBgFinishTracker<Part>;

    explicit HLProcChModulePartSnapshotOp(const Tracker &tracker, HLEditFocusKey focus = HLEditFocusKey())
        : HLProcChModuleSnapshotOp(tracker, Describe(), std::move(focus))
    {}

    const Tracker &partTracker() const { return static_cast<const Tracker &>(specTracker()); }

protected:
    Part *findPart(HLConfig *target, AcqError &err) const { return partTracker().findPart(target, err); }
    bool sameObject(const HLSnapshotOp &previous) const override
    {
        return HLProcChModuleSnapshotOp::sameObject(previous) &&
               static_cast<const HLProcChModulePartSnapshotOp &>(previous).partTracker().partKey() ==
                   partTracker().partKey();
    }
};

// The snapshot edit of one declared property of a part of a module (hleditproperty.h), the part found again through
// its finish tracker; the text gets the module's name.
template <class Part, class T> class HLProcChModulePartPropertyOp : public HLPropertySnapshotOp<Part, T>
{
public:
    HLProcChModulePartPropertyOp(const HLProcChModulePartOpBgFinishTracker<Part> &tracker, const Part *current,
                                 const HLEditProperty<Part, T> &property, const T &value)
        : HLPropertySnapshotOp<Part, T>(
              [tracker](HLConfig *root, AcqError &err) { return tracker.findPart(root, err); }, current, property,
              value, QString(), tracker.partKey(), tracker.moduleName())
    {
        this->addFinishTracker(tracker);
    }
};

#endif // HLPROCCHMODULESOP_H
