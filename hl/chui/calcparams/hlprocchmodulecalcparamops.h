#ifndef HLPROCCHMODULECALCPARAMOPS_H
#define HLPROCCHMODULECALCPARAMOPS_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/edit/hleditproperty.h"

#include <QJsonObject>
#include <QString>

// The operations on the calculated parameters of a module. Each finds its module again by instance reference and
// then its parameter by the parameter's key, never by pointer. After an undo or a redo the "Process Modules" page
// comes to the front with the module and, in its editor, the parameter selected. None merges. GUI thread only.

// The address of one parameter: its module's, plus the parameter's key ("Specified object not found in
// configuration" with no name when the module has none with it); after an undo or a redo it also selects the
// parameter in the module's editor.
class HLProcChModuleCalcParamOpBgFinishTracker final
    : public HLProcChModulePartOpBgFinishTracker<HLConfigProcChModuleCalcParam>
{
public:
    explicit HLProcChModuleCalcParamOpBgFinishTracker(const HLConfigProcChModuleCalcParam *param);
};

// Adds a configured parameter that is not part of its module yet (every run makes a new parameter from the form
// recorded at construction, at its place in the module's order), or removes one (undo makes it anew from its stored
// form at the place it had, among several of its kind too).
class HLProcChModuleCalcParamOp : public HLProcChModuleSpecOp
{
public:
    QString description() const override;

    const QString &paramKey() const { return m_paramKey; }
    const QString &name() const { return m_name; }

    // The module's parameter with that key; null with "Specified object not found in configuration" (no name)
    // kept in err when there is none.
    static HLConfigProcChModuleCalcParam *findParam(HLConfigProcChModule *module, const QString &key, AcqError &err);
    // The parameter's stored form as its module stores it (kind id and key included), so that a new parameter of
    // the kind loaded from it is the same parameter.
    static QJsonObject snapshot(HLConfigProcChModuleCalcParam *param);

protected:
    HLProcChModuleCalcParamOp(HLConfigProcChModuleCalcParam *param, bool removal);

    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;

private:
    // A new parameter of the kind loaded from the stored form, added to module at its place (at m_index when that is
    // among the parameters of its kind); the module's error (-22 for a key it holds) or the load's error, and
    // nothing added, on failure.
    void put(HLConfigProcChModule *module, AcqError &err);
    // Takes the parameter out of module (deleted); a removal records its stored form and place first.
    void take(HLConfigProcChModule *module, AcqError &err);

    bool m_removal;
    QString m_paramKey;
    // The parameter's display text for an addition, its kind's display name for a removal.
    QString m_name;
    const HLConfigProcChModuleCalcParamPlugin *m_kind;
    QJsonObject m_json;
    int m_index = -1;
};

class HLProcChModuleCalcParamAddOp final : public HLProcChModuleCalcParamOp
{
public:
    explicit HLProcChModuleCalcParamAddOp(HLConfigProcChModuleCalcParam *param)
        : HLProcChModuleCalcParamOp(param, false)
    {}
};

class HLProcChModuleCalcParamRemoveOp final : public HLProcChModuleCalcParamOp
{
public:
    explicit HLProcChModuleCalcParamRemoveOp(HLConfigProcChModuleCalcParam *param)
        : HLProcChModuleCalcParamOp(param, true)
    {}
};

// Gives a parameter the settings of an edited copy (the change dialog's): a snapshot edit of the parameter's stored
// form (a form that fails to load leaves the settings it had); always one history entry.
class HLProcChModuleCalcParamChangeCfgOp final : public HLProcChModulePartSnapshotOp<HLConfigProcChModuleCalcParam>
{
public:
    HLProcChModuleCalcParamChangeCfgOp(HLConfigProcChModuleCalcParam *param, HLConfigProcChModuleCalcParam *edited);

    bool hasEffect() const override { return true; }

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
};

// Switches the calculation of an optional parameter on or off. No effect for the state it has, nor for a kind that
// is not optional.
class HLProcChModuleCalcParamEnOp final : public HLProcChModulePartPropertyOp<HLConfigProcChModuleCalcParam, bool>
{
public:
    HLProcChModuleCalcParamEnOp(HLConfigProcChModuleCalcParam *param, bool enabled);

    // The parameter's "En" flag (its column in the parameters table).
    static const HLEditProperty<HLConfigProcChModuleCalcParam, bool> &enabledProperty();
};

#endif // HLPROCCHMODULECALCPARAMOPS_H
