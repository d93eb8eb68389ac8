#ifndef HLPROCCHMODULESOPS_H
#define HLPROCCHMODULESOPS_H

#include "hl/chui/hlprocchmodulesop.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class HLChannelsRefChangeJson;
class HLConfigProcChModuleInstPerCh;
class HLProcChModulePlugin;

// Adds a new module of a kind at a position of the module list (-1 or past the end appends), named by the list
// ("Avg", "Avg 2", ...). Undo keeps the module's stored form, so that a redo puts back the same module, with its
// instance id and name, at the same place: operations recorded for it later find it again.
class HLProcChModuleAddOp : public HLProcChModulesOp
{
public:
    HLProcChModuleAddOp(const HLProcChModulePlugin *plugin, int position);
    ~HLProcChModuleAddOp() override;

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    // The module's name, empty before the first run.
    const QString &name() const { return m_name; }
    // The module made by the last run; invalid when the insertion failed.
    const HLObjectInstanceRef &moduleRef() const { return m_moduleRef; }

private:
    const HLProcChModulePlugin *m_plugin;
    int m_position;
    QString m_name;
    HLObjectInstanceRef m_moduleRef;
    // The module as the last undo took it out, and where it stood; empty before the first undo.
    QJsonObject m_snapshot;
    int m_index = -1;
};

// Removes a module; undo rebuilds it from its stored form (instance id included) at its former index.
class HLProcChModuleRemoveOp : public HLProcChModulesOp
{
public:
    explicit HLProcChModuleRemoveOp(HLConfigProcChModule *module);
    ~HLProcChModuleRemoveOp() override;

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

private:
    HLObjectInstanceRef m_moduleRef;
    QString m_name;
    QJsonObject m_snapshot;
    int m_index;
};

// Renames a module through the module list, which refuses an empty name and another module's name: a snapshot edit
// of the module's custom name. No effect for the current name.
class HLProcChModuleRenameOp : public HLProcChModuleSnapshotOp
{
public:
    HLProcChModuleRenameOp(HLConfigProcChModule *module, const QString &newName);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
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
    void execModule(HLConfigProcChModule *module, AcqError &err) override;
    void undoModule(HLConfigProcChModule *module, AcqError &err) override;

private:
    void apply(HLConfigProcChModule *module, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

#endif // HLPROCCHMODULESOPS_H
