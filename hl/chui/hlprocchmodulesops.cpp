#include "hl/chui/hlprocchmodulesops.h"

#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlerrors.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

namespace {
HLConfigProcChModule *moduleByRef(const HLConfigProcChModuleCtl *modules, const HLObjectInstanceRef &ref)
{
    return modules ? qobject_cast<HLConfigProcChModule *>(modules->findByInstanceRef(ref)) : nullptr;
}

// The module stored in snapshot, rebuilt by its kind with its stored instance id and inserted at index; null when
// it could not be (the reason in err).
HLConfigProcChModule *insertFromSnapshot(HLConfigProcChModuleCtl *modules, const QJsonObject &snapshot, int index,
                                         AcqError &err)
{
    AcqError loadErr;
    auto *module = qobject_cast<HLConfigProcChModule *>(modules->createObject(snapshot, loadErr));
    if (!module) {
        err.keepFirst(loadErr.isSuccess() ? HLErrors::invalidConfigFormat() : loadErr);
        return nullptr;
    }
    // An error refuses the module: the list deletes it.
    err.keepFirst(loadErr);
    modules->insertObject(module, err, index);
    return err.isSuccess() ? module : nullptr;
}
} // namespace

// HLProcChModuleAddOp

HLProcChModuleAddOp::HLProcChModuleAddOp(const HLProcChModulePlugin *plugin, int position)
    : m_plugin(plugin)
    , m_position(position)
{}

HLProcChModuleAddOp::~HLProcChModuleAddOp() = default;

QString HLProcChModuleAddOp::description() const
{
    return HLProcessChannelsPanel::tr("New process module '%1' addtion").arg(m_name);
}

void HLProcChModuleAddOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(target);
    if (!modules || !m_plugin) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (!err.isSuccess())
        return;
    m_moduleRef = HLObjectInstanceRef();
    HLConfigProcChModule *module = nullptr;
    if (!m_snapshot.isEmpty()) {
        // A redo: the module the first run made, as the undo took it out.
        module = insertFromSnapshot(modules, m_snapshot, m_index, err);
    } else {
        module = m_plugin->createConfig(target);
        if (!module) {
            err.keepFirst(HLErrors::invalidConfigFormat());
            return;
        }
        m_name = modules->newModuleName(module);
        module->setCustomName(m_name);
        modules->insertObject(module, err, m_position);
        if (!err.isSuccess())
            module = nullptr;
    }
    if (module) {
        m_moduleRef = module->instanceRef();
        m_name = module->customName();
    }
}

void HLProcChModuleAddOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(target);
    HLConfigProcChModule *module = moduleByRef(modules, m_moduleRef);
    if (!module) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (!err.isSuccess())
        return;
    m_index = modules->indexOfObject(module);
    m_snapshot = QJsonObject();
    module->save(m_snapshot);
    modules->removeObject(module);
}

// HLProcChModuleRemoveOp

HLProcChModuleRemoveOp::HLProcChModuleRemoveOp(HLConfigProcChModule *module)
    : m_moduleRef(module->instanceRef())
    , m_name(module->customName())
    , m_index(-1)
{
    module->save(m_snapshot);
    if (HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(module->root()))
        m_index = modules->indexOfObject(module);
}

HLProcChModuleRemoveOp::~HLProcChModuleRemoveOp() = default;

QString HLProcChModuleRemoveOp::description() const
{
    return HLProcessChannelsPanel::tr("Process module '%1' removal").arg(m_name);
}

void HLProcChModuleRemoveOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(target);
    HLConfigProcChModule *module = moduleByRef(modules, m_moduleRef);
    if (!module) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (!err.isSuccess())
        return;
    m_index = modules->indexOfObject(module);
    m_snapshot = QJsonObject();
    module->save(m_snapshot);
    modules->removeObject(module);
}

void HLProcChModuleRemoveOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(target);
    if (!modules) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (err.isSuccess())
        insertFromSnapshot(modules, m_snapshot, m_index, err);
}

// HLProcChModuleRenameOp

HLProcChModuleRenameOp::HLProcChModuleRenameOp(HLConfigProcChModule *module, const QString &newName)
    : HLProcChModuleSpecOp(module)
    , m_oldName(module->customName())
    , m_newName(newName)
{}

HLProcChModuleRenameOp::~HLProcChModuleRenameOp() = default;

QString HLProcChModuleRenameOp::description() const
{
    return HLProcessChannelsPanel::tr("Rename process module from '%1' to '%2'").arg(m_oldName, m_newName);
}

bool HLProcChModuleRenameOp::hasEffect() const
{
    return m_newName != m_oldName;
}

void HLProcChModuleRenameOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    rename(module, m_newName, err);
}

void HLProcChModuleRenameOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    rename(module, m_oldName, err);
}

void HLProcChModuleRenameOp::rename(HLConfigProcChModule *module, const QString &name, AcqError &err)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(module->root());
    if (!modules) {
        err.keepFirst(HLErrors::objectNotFound(specTracker().moduleName()));
        return;
    }
    modules->renameObject(module, name, err);
}

// HLProcChModuleInstPerChOpChangeInputRef

HLProcChModuleInstPerChOpChangeInputRef::HLProcChModuleInstPerChOpChangeInputRef(HLConfigProcChModuleInstPerCh *module,
                                                                                 HLChannelsRefChangeJson *change)
    : HLProcChModuleSpecOp(module)
    , m_change(change)
{}

HLProcChModuleInstPerChOpChangeInputRef::~HLProcChModuleInstPerChOpChangeInputRef() = default;

QString HLProcChModuleInstPerChOpChangeInputRef::description() const
{
    return HLProcessChannelsPanel::tr("Change process module '%1' channels reference config")
        .arg(specTracker().moduleName());
}

void HLProcChModuleInstPerChOpChangeInputRef::execModule(HLConfigProcChModule *module, AcqError &err)
{
    apply(module, true, err);
}

void HLProcChModuleInstPerChOpChangeInputRef::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    apply(module, false, err);
}

void HLProcChModuleInstPerChOpChangeInputRef::apply(HLConfigProcChModule *module, bool after, AcqError &err)
{
    auto *perCh = qobject_cast<HLConfigProcChModuleInstPerCh *>(module);
    HLConfigInput *input = perCh ? perCh->input() : nullptr;
    if (!input || !m_change) {
        err.keepFirst(HLErrors::objectNotFound(specTracker().moduleName()));
        return;
    }
    AcqError refErr;
    std::unique_ptr<HLConfigChannelsRef> ref(after ? m_change->afterRef(input->candidatesRef(), refErr)
                                                   : m_change->beforeRef(input->candidatesRef(), refErr));
    if (!refErr.isSuccess()) {
        err.keepFirst(refErr);
        return;
    }
    input->setChannelsRef(ref.release());
    // As the editor marks a change it makes itself: the script has changed.
    input->setModified();
}
