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

// HLProcChModuleCalcParamSpecOp

HLProcChModuleCalcParamSpecOp::HLProcChModuleCalcParamSpecOp(const HLConfigProcChModuleCalcParam *param)
    : HLProcChModuleCalcParamOp(param, param->plugin()->displayName())
{}

HLProcChModuleCalcParamSpecOp::~HLProcChModuleCalcParamSpecOp() = default;

void HLProcChModuleCalcParamSpecOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    HLConfigProcChModuleCalcParam *param = findParam(module, paramKey(), err);
    if (param && err.isSuccess())
        execParam(param, err);
}

void HLProcChModuleCalcParamSpecOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    HLConfigProcChModuleCalcParam *param = findParam(module, paramKey(), err);
    if (param && err.isSuccess())
        undoParam(param, err);
}

// HLProcChModuleCalcParamChangeCfgOp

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

HLProcChModuleCalcParamChangeCfgOp::HLProcChModuleCalcParamChangeCfgOp(HLConfigProcChModuleCalcParam *param,
                                                                       HLConfigProcChModuleCalcParam *edited)
    : HLProcChModuleCalcParamSpecOp(param)
    , m_before(snapshot(param))
    , m_after(snapshot(edited))
    , m_textBefore(param->paramText())
    , m_textAfter(edited->paramText())
{}

HLProcChModuleCalcParamChangeCfgOp::~HLProcChModuleCalcParamChangeCfgOp() = default;

QString HLProcChModuleCalcParamChangeCfgOp::description() const
{
    return HLProcChModuleCalcParamsModel::tr("Change process module '%1' parameter '%2' configuration from '%3' to '%4'")
        .arg(specTracker().moduleName(), name(), m_textBefore, m_textAfter);
}

void HLProcChModuleCalcParamChangeCfgOp::execParam(HLConfigProcChModuleCalcParam *param, AcqError &err)
{
    loadOrKeep(param, m_after, err);
}

void HLProcChModuleCalcParamChangeCfgOp::undoParam(HLConfigProcChModuleCalcParam *param, AcqError &err)
{
    loadOrKeep(param, m_before, err);
}

// HLProcChModuleCalcParamEnOp

HLProcChModuleCalcParamEnOp::HLProcChModuleCalcParamEnOp(HLConfigProcChModuleCalcParam *param, bool enabled)
    : HLProcChModuleCalcParamSpecOp(param)
    , m_optional(param->plugin()->isOptional())
    , m_before(param->isEnabled())
    , m_after(enabled)
{}

HLProcChModuleCalcParamEnOp::~HLProcChModuleCalcParamEnOp() = default;

QString HLProcChModuleCalcParamEnOp::description() const
{
    return HLProcChModuleCalcParamsModel::tr("%1 process module '%2' paremeter '%3' calculation")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_after), specTracker().moduleName(), name());
}

bool HLProcChModuleCalcParamEnOp::hasEffect() const
{
    // A kind that is not optional keeps its state: nothing would change.
    return m_optional && m_before != m_after;
}

void HLProcChModuleCalcParamEnOp::execParam(HLConfigProcChModuleCalcParam *param, AcqError &)
{
    param->setEnabled(m_after);
}

void HLProcChModuleCalcParamEnOp::undoParam(HLConfigProcChModuleCalcParam *param, AcqError &)
{
    param->setEnabled(m_before);
}
