#include "hl/chui/hlprocchmodulesops.h"

#include "hl/chui/hlconfiglistops.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlerrors.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

namespace {
namespace Ops = HLConfigListOps;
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
    const std::function<HLConfigProcChModule *()> make = [&]() -> HLConfigProcChModule * {
        HLConfigProcChModule *module = m_plugin->createConfig(target);
        if (module)
            module->setCustomName(modules->newModuleName(module));
        return module;
    };
    Ops::insertAdded(modules, m_snapshot, m_index, m_position, make, m_moduleRef, m_name, err);
}

void HLProcChModuleAddOp::undo(HLConfig *target, AcqError &err)
{
    Ops::takeOut<HLConfigProcChModule>(HLConfigProcChModuleCtl::fromRoot(target), m_moduleRef, m_name, m_snapshot,
                                       m_index, err);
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
    Ops::takeOut<HLConfigProcChModule>(HLConfigProcChModuleCtl::fromRoot(target), m_moduleRef, m_name, m_snapshot,
                                       m_index, err);
}

void HLProcChModuleRemoveOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigProcChModuleCtl *modules = HLConfigProcChModuleCtl::fromRoot(target);
    if (!modules) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (err.isSuccess())
        Ops::insertFromSnapshot<HLConfigProcChModule>(modules, m_snapshot, m_index, err);
}

// HLProcChModuleRenameOp

HLProcChModuleRenameOp::HLProcChModuleRenameOp(HLConfigProcChModule *module, const QString &newName)
    : HLProcChModuleSnapshotOp(HLProcChModuleSpecOpBgFinishTracker(module), Describe())
{
    setUnchanged(module->customName() == newName);
    setTarget(Ops::nameState(newName));
    setDescribe([from = module->customName(), newName] {
        return HLProcessChannelsPanel::tr("Rename process module from '%1' to '%2'").arg(from, newName);
    });
}

void HLProcChModuleRenameOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChModule *module = findModule(target, err))
        state = Ops::nameState(module->customName());
}

void HLProcChModuleRenameOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChModule *module = findModule(target, err))
        Ops::loadName(HLConfigProcChModuleCtl::fromRoot(target), module, state, err);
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
    Ops::applyInputRef(perCh ? perCh->input() : nullptr, m_change.get(), after, specTracker().moduleName(), err);
}
