/*
 * Implements the undoable edits of a module's calculated parameters: adding, removing,
 * reconfiguring and enabling. They share one stored form, built by snapshot, from which a
 * parameter can be created anew or reloaded. Addition and removal are one class whose put and take
 * swap roles between exec and undo. The change operation saves and loads that form on the
 * parameter in place, and the enable operation goes through a property object. Parameters are
 * looked up by key at each run, because an undo may have replaced the object.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <memory>

namespace {
// Loads json into param; on a failure the settings it had come back.
void loadOrKeep(HLConfigProcChModuleCalcParam *param, const QJsonObject &json, AcqError &err)
{
    // Has to be taken before the load, which may have changed some settings by the time it reports
    // a failure.
    const QJsonObject previous = HLProcChModuleCalcParamOp::snapshot(param);
    AcqError loadErr;
    param->load(json, loadErr);
    if (loadErr.isSuccess())
        return;
    // The way back has an error of its own, so that the caller gets the reason why the new
    // settings were refused.
    AcqError ignored;
    param->load(previous, ignored);
    err.keepFirst(loadErr);
}
} // namespace

// HLProcChModuleCalcParamOpBgFinishTracker

HLProcChModuleCalcParamOpBgFinishTracker::HLProcChModuleCalcParamOpBgFinishTracker(
    const HLConfigProcChModuleCalcParam *param)
    : HLProcChModulePartOpBgFinishTracker(
          param->module(), param->key(),
          [](HLConfigProcChModule *module, const QString &key) { return module->findCalcParam(key); },
          [](HLProcessChannelModuleParamWidget *widget, HLConfigProcChModuleCalcParam *p) {
              // The widget may be showing a different module; its selection is left alone then.
              if (widget->module() == p->module())
                  widget->selectCalcParam(p);
          },
          HLErrors::objectNotFound())
{}

// HLProcChModuleCalcParamOp

HLProcChModuleCalcParamOp::HLProcChModuleCalcParamOp(HLConfigProcChModuleCalcParam *param, bool removal)
    : HLProcChModuleSpecOp(HLProcChModuleCalcParamOpBgFinishTracker(param))
    , m_removal(removal)
    , m_paramKey(param->key())
    , m_name(removal ? param->plugin()->displayName() : param->displayText())
    , m_kind(param->plugin())
    , m_json(snapshot(param))
{}

QString HLProcChModuleCalcParamOp::description() const
{
    const QString text = m_removal ? HLProcChModuleCalcParamsModel::tr("Remove process module '%1' parameter '%2'")
                                   : HLProcChModuleCalcParamsModel::tr("Addition process module '%1' parameter '%2'");
    // One arg call with both texts fills the places in a single pass, so a module name that itself
    // contains "%2" is not filled in again.
    return text.arg(specTracker().moduleName(), m_name);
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
    // Kind id and key are in the object before the parameter adds its settings. The key lets a
    // parameter created from this form be found again by m_paramKey.
    json.insert(HLConfigKeys::typeId(), param->plugin()->paramId());
    json.insert(HLConfigKeys::instanceId(), param->key());
    param->save(json);
    return json;
}

void HLProcChModuleCalcParamOp::execModule(HLConfigProcChModule *module, AcqError &err)
{
    // An addition puts on exec and takes on undo; a removal does the reverse.
    m_removal ? take(module, err) : put(module, err);
}

void HLProcChModuleCalcParamOp::undoModule(HLConfigProcChModule *module, AcqError &err)
{
    m_removal ? put(module, err) : take(module, err);
}

// An addition passes m_index as -1, because take records a place for a removal alone.
void HLProcChModuleCalcParamOp::put(HLConfigProcChModule *module, AcqError &err)
{
    // Held by a unique_ptr until the hand-over at the end, so that the early returns delete the
    // new parameter.
    std::unique_ptr<HLConfigProcChModuleCalcParam> param(m_kind ? m_kind->createParam(module) : nullptr);
    if (!param) {
        err.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    AcqError loadErr;
    param->load(m_json, loadErr);
    if (!loadErr.isSuccess()) {
        err.keepFirst(loadErr);
        return;
    }
    // The module owns it from here on, or deletes it when it refuses it.
    module->addCalcParam(param.release(), err, m_index);
}

void HLProcChModuleCalcParamOp::take(HLConfigProcChModule *module, AcqError &err)
{
    HLConfigProcChModuleCalcParam *param = findParam(module, m_paramKey, err);
    // err may hold a failure from before this call; the parameter then stays in the module even
    // though it was found.
    if (!param || !err.isSuccess())
        return;
    if (m_removal) {
        // The parameter as it is now: a redo after other changes takes those along on its undo.
        m_json = snapshot(param);
        // With parameters A, B and C, removing B records 1, and the undo hands 1 back to
        // addCalcParam. Place and stored form must both be read before removeCalcParam deletes the
        // parameter.
        m_index = module->calcParams().indexOf(param);
    }
    module->removeCalcParam(m_paramKey);
}

// HLProcChModuleCalcParamChangeCfgOp

HLProcChModuleCalcParamChangeCfgOp::HLProcChModuleCalcParamChangeCfgOp(HLConfigProcChModuleCalcParam *param,
                                                                       HLConfigProcChModuleCalcParam *edited)
    : HLProcChModulePartSnapshotOp(HLProcChModuleCalcParamOpBgFinishTracker(param),
                                   HLEditFocusKey{QString(), param->key(), QString()})
{
    // The edited copy is read during construction alone: its stored form and its text are kept,
    // not the pointer, so it need not outlive this call.
    setTarget(HLProcChModuleCalcParamOp::snapshot(edited));
    // Both texts are fixed now, since the parameter itself shows the new settings once the
    // operation has run. The module name is asked for at each call.
    setDescribe([this, name = param->plugin()->displayName(), from = param->paramText(), to = edited->paramText()] {
        return HLProcChModuleCalcParamsModel::tr(
                   "Change process module '%1' parameter '%2' configuration from '%3' to '%4'")
            .arg(specTracker().moduleName(), name, from, to);
    });
}

void HLProcChModuleCalcParamChangeCfgOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    // When the parameter is not found, state stays as it was passed in.
    if (HLConfigProcChModuleCalcParam *param = findPart(target, err))
        state = HLProcChModuleCalcParamOp::snapshot(param);
}

void HLProcChModuleCalcParamChangeCfgOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    if (HLConfigProcChModuleCalcParam *param = findPart(target, err))
        loadOrKeep(param, state, err);
}

// HLProcChModuleCalcParamEnOp

HLProcChModuleCalcParamEnOp::HLProcChModuleCalcParamEnOp(HLConfigProcChModuleCalcParam *param, bool enabled)
    : HLProcChModulePartPropertyOp(HLProcChModuleCalcParamOpBgFinishTracker(param), param, enabledProperty(), enabled)
{
    // A kind that is not optional keeps its state: nothing would change.
    setUnchanged(!param->plugin()->isOptional() || param->isEnabled() == enabled);
    // Names are captured as text, so the description does not need the parameter or module to
    // exist any more.
    setDescribe([module = param->module()->customName(), name = param->plugin()->displayName(), enabled] {
        return HLProcChModuleCalcParamsModel::tr("%1 process module '%2' paremeter '%3' calculation")
            .arg(HLConfigModificationOpsTextHelpers::enableText(enabled), module, name);
    });
}

const HLEditProperty<HLConfigProcChModuleCalcParam, bool> &HLProcChModuleCalcParamEnOp::enabledProperty()
{
    using Param = HLConfigProcChModuleCalcParam;
    // Built on the first call and then shared by this operation and the "En" column of the
    // parameters model, so both go through the same getter and setter.
    static const HLEditProperty<Param, bool> p =
        HLEditProperty<Param, bool>(QStringLiteral("En"), &Param::isEnabled, &Param::setEnabled)
            .withLabel("HLProcChModuleCalcParamsModel", QT_TRANSLATE_NOOP("HLProcChModuleCalcParamsModel", "En"));
    return p;
}
