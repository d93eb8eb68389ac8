#ifndef HLPROCCHMODULECALCPARAMOPS_H
#define HLPROCCHMODULECALCPARAMOPS_H

#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/edit/hleditproperty.h"
#include "hl/edit/hlsnapshotop.h"

#include <QJsonObject>
#include <QString>

class HLConfigProcChModuleCalcParamPlugin;

// The operations on the calculated parameters of a module. Each finds its module again by instance reference and
// then its parameter by the parameter's key, never by pointer. After an undo or a redo the "Process Modules" page
// comes to the front with the module and, in its editor, the parameter selected. None merges. GUI thread only.
class HLProcChModuleCalcParamOp : public HLProcChModuleSpecOp
{
public:
    // Records the parameter's module (the finish tracker), its key and the name used in the description.
    HLProcChModuleCalcParamOp(const HLConfigProcChModuleCalcParam *param, const QString &name);
    ~HLProcChModuleCalcParamOp() override;

    // The module-level notification, then the parameter selected in the module's editor when both are found.
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    const QString &paramKey() const { return m_paramKey; }
    const QString &name() const { return m_name; }

    // The module's parameter with that key; null with "Specified object not found in configuration" (no name)
    // kept in err when there is none.
    static HLConfigProcChModuleCalcParam *findParam(HLConfigProcChModule *module, const QString &key, AcqError &err);
    // The parameter's stored form as its module stores it (kind id and key included), so that a new parameter of
    // the kind loaded from it is the same parameter.
    static QJsonObject snapshot(HLConfigProcChModuleCalcParam *param);

protected:
    // A new parameter of kind loaded from json, added to module at its place in the module's order (at index at
    // when that is among the parameters of its kind); the module's error (-22 for a key it holds) or the load's
    // error in err, and nothing added, on failure.
    static void addFromSnapshot(HLConfigProcChModule *module, const HLConfigProcChModuleCalcParamPlugin *kind,
                                const QJsonObject &json, AcqError &err, int at = -1);
    // Takes the parameter with key out of module (deleted), or fails with "Specified object not found".
    static void removeByKey(HLConfigProcChModule *module, const QString &key, AcqError &err);

private:
    QString m_paramKey;
    QString m_name;
};

// Adds a configured parameter that is not part of its module yet; every run makes a new parameter from the form
// recorded at construction (the parameter given may be deleted then).
class HLProcChModuleCalcParamAddOp : public HLProcChModuleCalcParamOp
{
public:
    explicit HLProcChModuleCalcParamAddOp(HLConfigProcChModuleCalcParam *param);
    ~HLProcChModuleCalcParamAddOp() override;

    QString description() const override;

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;

private:
    const HLConfigProcChModuleCalcParamPlugin *m_kind;
    QJsonObject m_json;
};

// Removes a parameter; undo makes it anew from its stored form, at the place it had (among several of its
// kind too).
class HLProcChModuleCalcParamRemoveOp : public HLProcChModuleCalcParamOp
{
public:
    explicit HLProcChModuleCalcParamRemoveOp(HLConfigProcChModuleCalcParam *param);
    ~HLProcChModuleCalcParamRemoveOp() override;

    QString description() const override;

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;

private:
    const HLConfigProcChModuleCalcParamPlugin *m_kind;
    QJsonObject m_json;
    // The parameter's index in its module's list when it was removed.
    int m_index = -1;
};

// A snapshot edit of one existing parameter: its module found again through the finish tracker (module level), the
// parameter by key; its stored form (snapshot) before and after the change is what undo and redo load (a form that
// fails to load leaves the settings it had). After undo and redo the module and the parameter are selected. The
// name is the display name of the parameter's kind. Never merges.
class HLProcChModuleCalcParamSnapshotOp : public HLProcChModuleSnapshotOp
{
public:
    explicit HLProcChModuleCalcParamSnapshotOp(const HLConfigProcChModuleCalcParam *param);

    const QString &paramKey() const { return m_paramKey; }
    const QString &name() const { return m_name; }

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
    bool sameObject(const HLSnapshotOp &previous) const override;
    void apply(HLConfig *target, AcqError &err) override;
    void showEdited(HLConfig *target) override;
    // The change on the found parameter; a failure goes into err.
    virtual void applyParam(HLConfigProcChModuleCalcParam *param, AcqError &err) = 0;

private:
    HLConfigProcChModuleCalcParam *find(HLConfig *target, AcqError &err) const;

    QString m_paramKey;
    QString m_name;
};

// Gives a parameter the settings of an edited copy (the change dialog's); always one history entry.
class HLProcChModuleCalcParamChangeCfgOp : public HLProcChModuleCalcParamSnapshotOp
{
public:
    HLProcChModuleCalcParamChangeCfgOp(HLConfigProcChModuleCalcParam *param, HLConfigProcChModuleCalcParam *edited);

    bool hasEffect() const override { return true; }

protected:
    void applyParam(HLConfigProcChModuleCalcParam *param, AcqError &err) override;

private:
    QJsonObject m_edited;
};

// Switches the calculation of an optional parameter on or off. No effect for the state it has, nor for a kind that
// is not optional.
class HLProcChModuleCalcParamEnOp : public HLProcChModuleCalcParamSnapshotOp
{
public:
    HLProcChModuleCalcParamEnOp(HLConfigProcChModuleCalcParam *param, bool enabled);

    // The parameter's "En" flag (its column in the parameters table).
    static const HLEditProperty<HLConfigProcChModuleCalcParam, bool> &enabledProperty();

protected:
    void applyParam(HLConfigProcChModuleCalcParam *param, AcqError &err) override;

private:
    bool m_enabled;
};

#endif // HLPROCCHMODULECALCPARAMOPS_H
