#ifndef HLPROCCHMODULESOPS_H
#define HLPROCCHMODULESOPS_H

#include "hl/chui/hlprocchmodulesop.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

class HLChannelsRefChangeJson;
class HLConfigProcChModuleInstPerCh;

// Adds a module of a kind at a position, named "Avg", "Avg 2", ...
class HLProcChModuleAddOp final : public HLConfigListAddOp<HLProcChModuleListKind>
{
    using HLConfigListAddOp::HLConfigListAddOp;
};
// A setpoint module takes its removed setpoints' conditions, which are not stored, out and back with it.
class HLProcChModuleRemoveOp final : public HLConfigListRemoveOp<HLProcChModuleListKind>
{
public:
    using HLConfigListRemoveOp::HLConfigListRemoveOp;

protected:
    void leaving(HLConfigProcChModuleCtl &modules, HLConfigProcChModule &module) override;
    void returned(HLConfigProcChModuleCtl &modules, HLConfigProcChModule &module, AcqError &err) override;

private:
    QHash<QString, QList<QJsonObject>> m_setAside;
};
class HLProcChModuleRenameOp final : public HLConfigListRenameOp<HLProcChModuleListKind>
{
    using HLConfigListRenameOp::HLConfigListRenameOp;
};

// Sets the input reference of a per-channel module to one side of a change record made by the input reference
// editor (after on exec and redo, before on undo; an empty side is no reference).
class HLProcChModuleInstPerChOpChangeInputRef : public HLProcChModuleSpecOp
{
public:
    // Takes ownership of change.
    HLProcChModuleInstPerChOpChangeInputRef(HLConfigProcChModuleInstPerCh *module, HLChannelsRefChangeJson *change);
    ~HLProcChModuleInstPerChOpChangeInputRef() override;

    QString description() const override;

protected:
    void execModule(HLConfigProcChModule *module, AcqError &err) override { apply(module, true, err); }
    void undoModule(HLConfigProcChModule *module, AcqError &err) override { apply(module, false, err); }

private:
    void apply(HLConfigProcChModule *module, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

#endif // HLPROCCHMODULESOPS_H
