#ifndef HLPROCCHMODULECALCPARAMOPS_H
#define HLPROCCHMODULECALCPARAMOPS_H

#include "hl/chui/hlprocchmodulesop.h"

#include <QJsonObject>
#include <QString>

class HLConfigProcChModuleCalcParam;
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

// Base of the operations on one existing parameter: each run finds it by key and runs the level's own pair.
class HLProcChModuleCalcParamSpecOp : public HLProcChModuleCalcParamOp
{
public:
    // The name is the display name of the parameter's kind.
    explicit HLProcChModuleCalcParamSpecOp(const HLConfigProcChModuleCalcParam *param);
    ~HLProcChModuleCalcParamSpecOp() override;

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;
    // Run by the modification tracker in the GUI thread with the parameter found and no error pending; a failure
    // goes into err and must leave the parameter as it was.
    virtual void execParam(HLConfigProcChModuleCalcParam *param, AcqError &err) = 0;
    virtual void undoParam(HLConfigProcChModuleCalcParam *param, AcqError &err) = 0;
};

// Gives a parameter the settings of an edited copy (the change dialog's), undo the settings it had.
class HLProcChModuleCalcParamChangeCfgOp : public HLProcChModuleCalcParamSpecOp
{
public:
    HLProcChModuleCalcParamChangeCfgOp(HLConfigProcChModuleCalcParam *param, HLConfigProcChModuleCalcParam *edited);
    ~HLProcChModuleCalcParamChangeCfgOp() override;

    QString description() const override;

protected:
    void execParam(HLConfigProcChModuleCalcParam *param, AcqError &err) override;
    void undoParam(HLConfigProcChModuleCalcParam *param, AcqError &err) override;

private:
    QJsonObject m_before;
    QJsonObject m_after;
    QString m_textBefore;
    QString m_textAfter;
};

// Switches the calculation of an optional parameter on or off. No effect for the state it has, nor for a kind that
// is not optional.
class HLProcChModuleCalcParamEnOp : public HLProcChModuleCalcParamSpecOp
{
public:
    HLProcChModuleCalcParamEnOp(HLConfigProcChModuleCalcParam *param, bool enabled);
    ~HLProcChModuleCalcParamEnOp() override;

    QString description() const override;
    bool hasEffect() const override;

protected:
    void execParam(HLConfigProcChModuleCalcParam *param, AcqError &err) override;
    void undoParam(HLConfigProcChModuleCalcParam *param, AcqError &err) override;

private:
    bool m_optional;
    bool m_before;
    bool m_after;
};

#endif // HLPROCCHMODULECALCPARAMOPS_H
