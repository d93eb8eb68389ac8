#ifndef HLPROCCHMODULECONFIGOPSUBEXEC_H
#define HLPROCCHMODULECONFIGOPSUBEXEC_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlembeddededit.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>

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
