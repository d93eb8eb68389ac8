/*
 * Takes a setpoint module's set-aside conditions through removal and undo, and applies one side of
 * an input reference change to a per-channel module. Both operations learn the module's concrete
 * kind by a cast when they run.
 */
#include "hl/chui/hlprocchmodulesops.h"

#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

void HLProcChModuleRemoveOp::leaving(HLConfigProcChModuleCtl &, HLConfigProcChModule &module)
{
    auto *setpoints = qobject_cast<HLProcChModuleSetpointConfig *>(&module);
    // A module of another kind stores an empty hash, so nothing from an earlier run stays in the
    // operation.
    m_setAside = setpoints ? setpoints->channelsConfig()->saveSetAside() : QHash<QString, QList<QJsonObject>>();
}

void HLProcChModuleRemoveOp::returned(HLConfigProcChModuleCtl &, HLConfigProcChModule &module, AcqError &)
{
    // Relies on leaving() having filled m_setAside on this same operation object.
    if (auto *setpoints = qobject_cast<HLProcChModuleSetpointConfig *>(&module))
        setpoints->channelsConfig()->restoreSetAside(m_setAside);
}

HLProcChModuleInstPerChOpChangeInputRef::HLProcChModuleInstPerChOpChangeInputRef(HLConfigProcChModuleInstPerCh *module,
                                                                                 HLChannelsRefChangeJson *change)
    : HLProcChModuleSpecOp(module)
    , m_change(change)
{}

// Defined here because deleting m_change needs the complete HLChannelsRefChangeJson, which the
// header only declares.
HLProcChModuleInstPerChOpChangeInputRef::~HLProcChModuleInstPerChOpChangeInputRef() = default;

QString HLProcChModuleInstPerChOpChangeInputRef::description() const
{
    return HLProcessChannelsPanel::tr("Change process module '%1' channels reference config")
        .arg(specTracker().moduleName());
}

void HLProcChModuleInstPerChOpChangeInputRef::apply(HLConfigProcChModule *module, bool after, AcqError &err)
{
    // The cast can give null, so input() is called only on success and applyInputRef otherwise
    // gets a null input.
    auto *perCh = qobject_cast<HLConfigProcChModuleInstPerCh *>(module);
    HLConfigListOps::applyInputRef(perCh ? perCh->input() : nullptr, m_change.get(), after, specTracker().moduleName(),
                                   err);
}
