#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

#include <memory>

// HLProcChModuleCalcParamOp

HLProcChModuleCalcParamOp::HLProcChModuleCalcParamOp(const HLConfigProcChModuleCalcParam *param, const QString &name)
    : HLProcChModuleSpecOp(param->module())
    , m_paramKey(param->key())
    , m_name(name)
{}

HLProcChModuleCalcParamOp::~HLProcChModuleCalcParamOp() = default;

void HLProcChModuleCalcParamOp::notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action,
                                                     AcqError &err)
{
    HLProcChModuleSpecOp::notifyFinishTrackers(target, action, err);
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    auto *panel = qobject_cast<HLProcessChannelsPanel *>(pages ? pages->procModulesPage() : nullptr);
    if (!panel)
        return;
    // Only bringing into view: a module or parameter that is gone is no failure of the operation.
    AcqError lookupErr;
    HLConfigProcChModule *module = specTracker().findModule(target, lookupErr);
    HLConfigProcChModuleCalcParam *param = module ? findParam(module, m_paramKey, lookupErr) : nullptr;
    if (param && lookupErr.isSuccess())
        panel->selectCalcParam(param);
}

HLConfigProcChModuleCalcParam *HLProcChModuleCalcParamOp::findParam(HLConfigProcChModule *module, const QString &key,
                                                                    AcqError &err)
{
    HLConfigProcChModuleCalcParam *param = module ? module->findCalcParam(key) : nullptr;
    if (!param)
        err.keepFirst(HLErrors::objectNotFound());
    return param;
}

QJsonObject HLProcChModuleCalcParamOp::snapshot(HLConfigProcChModuleCalcParam *param)
{
    QJsonObject json;
    json.insert(HLConfigKeys::typeId(), param->plugin()->paramId());
    json.insert(HLConfigKeys::instanceId(), param->key());
    param->save(json);
    return json;
}

void HLProcChModuleCalcParamOp::addFromSnapshot(HLConfigProcChModule *module,
                                                const HLConfigProcChModuleCalcParamPlugin *kind,
                                                const QJsonObject &json, AcqError &err, int at)
{
    std::unique_ptr<HLConfigProcChModuleCalcParam> param(kind ? kind->createParam(module) : nullptr);
    if (!param) {
        err.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    AcqError loadErr;
    param->load(json, loadErr);
    if (!loadErr.isSuccess()) {
        err.keepFirst(loadErr);
        return;
    }
    // The module owns it from here on, or deletes it when it refuses it.
    module->addCalcParam(param.release(), err, at);
}

void HLProcChModuleCalcParamOp::removeByKey(HLConfigProcChModule *module, const QString &key, AcqError &err)
{
    if (findParam(module, key, err) && err.isSuccess())
        module->removeCalcParam(key);
}

// HLProcChModuleCalcParamAddOp

HLProcChModuleCalcParamAddOp::HLProcChModuleCalcParamAddOp(HLConfigProcChModuleCalcParam *param)
    : HLProcChModuleCalcParamOp(param, param->displayText())
    , m_kind(param->plugin())
    , m_json(snapshot(param))
{}

HLProcChModuleCalcParamAddOp::~HLProcChModuleCalcParamAddOp() = default;

QString HLProcChModuleCalcParamAddOp::description() const
{
    return HLProcChModuleCalcParamsModel::tr("Addition process module '%1' parameter '%2'")
        .arg(specTracker().moduleName(), name());
}

void HLProcChModuleCalcParamAddOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    addFromSnapshot(module, m_kind, m_json, err);
}

void HLProcChModuleCalcParamAddOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    removeByKey(module, paramKey(), err);
}

// HLProcChModuleCalcParamRemoveOp

HLProcChModuleCalcParamRemoveOp::HLProcChModuleCalcParamRemoveOp(HLConfigProcChModuleCalcParam *param)
    : HLProcChModuleCalcParamOp(param, param->plugin()->displayName())
    , m_kind(param->plugin())
    , m_json(snapshot(param))
{}

HLProcChModuleCalcParamRemoveOp::~HLProcChModuleCalcParamRemoveOp() = default;

QString HLProcChModuleCalcParamRemoveOp::description() const
{
    return HLProcChModuleCalcParamsModel::tr("Remove process module '%1' parameter '%2'")
        .arg(specTracker().moduleName(), name());
}

void HLProcChModuleCalcParamRemoveOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    HLConfigProcChModuleCalcParam *param = findParam(module, paramKey(), err);
    if (!param || !err.isSuccess())
        return;
    // The parameter as it is now: a redo after other changes takes those along on its undo.
    m_json = snapshot(param);
    m_index = module->calcParams().indexOf(param);
    module->removeCalcParam(paramKey());
}

void HLProcChModuleCalcParamRemoveOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    addFromSnapshot(module, m_kind, m_json, err, m_index);
}

// HLProcChModuleCalcParamSnapshotOp

namespace {
// Loads json into param; on a failure the settings it had come back.
void loadOrKeep(HLConfigProcChModuleCalcParam *param, const QJsonObject &json, AcqError &err)
{
    const QJsonObject previous = HLProcChModuleCalcParamOp::snapshot(param);
    AcqError loadErr;
    param->load(json, loadErr);
    if (loadErr.isSuccess())
        return;
    AcqError ignored;
    param->load(previous, ignored);
    err.keepFirst(loadErr);
}
} // namespace

HLProcChModuleCalcParamSnapshotOp::HLProcChModuleCalcParamSnapshotOp(const HLConfigProcChModuleCalcParam *param)
    : HLProcChModuleSnapshotOp(HLProcChModuleSpecOpBgFinishTracker(param->module()), Describe(),
                               HLEditFocusKey{QString(), param->key(), QString()})
    , m_paramKey(param->key())
    , m_name(param->plugin()->displayName())
{}

HLConfigProcChModuleCalcParam *HLProcChModuleCalcParamSnapshotOp::find(HLConfig *target, AcqError &err) const
{
    HLConfigProcChModule *module = findModule(target, err);
    if (!module)
        return nullptr;
    HLConfigProcChModuleCalcParam *param = HLProcChModuleCalcParamOp::findParam(module, m_paramKey, err);
    return err.isSuccess() ? param : nullptr;
}

void HLProcChModuleCalcParamSnapshotOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChModuleCalcParam *param = find(target, err))
        state = HLProcChModuleCalcParamOp::snapshot(param);
}

void HLProcChModuleCalcParamSnapshotOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChModuleCalcParam *param = find(target, err))
        loadOrKeep(param, state, err);
}

bool HLProcChModuleCalcParamSnapshotOp::sameObject(const HLSnapshotOp &previous) const
{
    return HLProcChModuleSnapshotOp::sameObject(previous) &&
           static_cast<const HLProcChModuleCalcParamSnapshotOp &>(previous).m_paramKey == m_paramKey;
}

void HLProcChModuleCalcParamSnapshotOp::apply(HLConfig *target, AcqError &err)
{
    if (HLConfigProcChModuleCalcParam *param = find(target, err))
        applyParam(param, err);
}

void HLProcChModuleCalcParamSnapshotOp::showEdited(HLConfig *target)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    auto *panel = qobject_cast<HLProcessChannelsPanel *>(pages ? pages->procModulesPage() : nullptr);
    if (!panel)
        return;
    // Only bringing into view: a module or parameter that is gone is no failure of the operation.
    AcqError lookupErr;
    if (HLConfigProcChModuleCalcParam *param = find(target, lookupErr))
        panel->selectCalcParam(param);
}

// HLProcChModuleCalcParamChangeCfgOp

HLProcChModuleCalcParamChangeCfgOp::HLProcChModuleCalcParamChangeCfgOp(HLConfigProcChModuleCalcParam *param,
                                                                       HLConfigProcChModuleCalcParam *edited)
    : HLProcChModuleCalcParamSnapshotOp(param)
    , m_edited(HLProcChModuleCalcParamOp::snapshot(edited))
{
    setDescribe([this, from = param->paramText(), to = edited->paramText()] {
        return HLProcChModuleCalcParamsModel::tr(
                   "Change process module '%1' parameter '%2' configuration from '%3' to '%4'")
            .arg(specTracker().moduleName(), name(), from, to);
    });
}

void HLProcChModuleCalcParamChangeCfgOp::applyParam(HLConfigProcChModuleCalcParam *param, AcqError &err)
{
    loadOrKeep(param, m_edited, err);
}

// HLProcChModuleCalcParamEnOp

HLProcChModuleCalcParamEnOp::HLProcChModuleCalcParamEnOp(HLConfigProcChModuleCalcParam *param, bool enabled)
    : HLProcChModuleCalcParamSnapshotOp(param)
    , m_enabled(enabled)
{
    // A kind that is not optional keeps its state: nothing would change.
    setUnchanged(!param->plugin()->isOptional() || param->isEnabled() == enabled);
    setDescribe([this] {
        return HLProcChModuleCalcParamsModel::tr("%1 process module '%2' paremeter '%3' calculation")
            .arg(HLConfigModificationOpsTextHelpers::enableText(m_enabled), specTracker().moduleName(), name());
    });
}

const HLEditProperty<HLConfigProcChModuleCalcParam, bool> &HLProcChModuleCalcParamEnOp::enabledProperty()
{
    using Param = HLConfigProcChModuleCalcParam;
    static const HLEditProperty<Param, bool> p =
        HLEditProperty<Param, bool>(QStringLiteral("En"), &Param::isEnabled, &Param::setEnabled)
            .withLabel("HLProcChModuleCalcParamsModel", QT_TRANSLATE_NOOP("HLProcChModuleCalcParamsModel", "En"));
    return p;
}

void HLProcChModuleCalcParamEnOp::applyParam(HLConfigProcChModuleCalcParam *param, AcqError &)
{
    enabledProperty().set(*param, m_enabled);
}
