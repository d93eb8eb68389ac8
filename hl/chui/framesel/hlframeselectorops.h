#ifndef HLFRAMESELECTOROPS_H
#define HLFRAMESELECTOROPS_H

#include "hl/chui/framesel/hlframeselectorop.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class HLChannelsRefChangeJson;
class HLFrameSelectorPlugin;

// Adds a new selector of a kind at a position of the list (-1 or past the end appends), named by the list
// ("Frame", "Frame 2", ...). Undo keeps the selector's stored form, so that a redo puts back the same selector,
// with its instance id and name, at the same place: operations recorded for it later find it again.
class HLFrameSelectorAddOp : public HLFrameSelectorOp
{
public:
    HLFrameSelectorAddOp(const HLFrameSelectorPlugin *plugin, int position);
    ~HLFrameSelectorAddOp() override;

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    // The selector's name, empty before the first run.
    const QString &name() const { return m_name; }
    // The selector made by the last run; invalid when the insertion failed.
    const HLObjectInstanceRef &selectorRef() const { return m_selectorRef; }

private:
    const HLFrameSelectorPlugin *m_plugin;
    int m_position;
    QString m_name;
    HLObjectInstanceRef m_selectorRef;
    // The selector as the last undo took it out, and where it stood; empty before the first undo.
    QJsonObject m_snapshot;
    int m_index = -1;
};

// Removes a selector; undo rebuilds it from its stored form (instance id included) at its former index.
class HLFrameSelectorRemoveOp : public HLFrameSelectorOp
{
public:
    explicit HLFrameSelectorRemoveOp(HLConfigFrameSelector *selector);
    ~HLFrameSelectorRemoveOp() override;

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

private:
    HLObjectInstanceRef m_selectorRef;
    QString m_name;
    QJsonObject m_snapshot;
    int m_index;
};

// Renames a selector through the list, which refuses an empty name and another selector's name: a snapshot edit of
// the selector's custom name. No effect for the current name.
class HLFrameSelectorRenameOp : public HLFrameSelectorSnapshotOp
{
public:
    HLFrameSelectorRenameOp(HLConfigFrameSelector *selector, const QString &newName);

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
};

// Sets the input reference of a selector to one side of a change record made by the input reference editor (after
// on exec and redo, before on undo; an empty side is no reference).
class HLFrameSelectorChangeInputRefOp : public HLFrameSelectorSpecOp
{
public:
    // Takes ownership of change.
    HLFrameSelectorChangeInputRefOp(HLConfigFrameSelector *selector, HLChannelsRefChangeJson *change);
    ~HLFrameSelectorChangeInputRefOp() override;

    QString description() const override;

protected:
    void execSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) override;
    void undoSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) override;

private:
    void apply(HLConfigFrameSelector *selector, bool after, AcqError &err);

    std::unique_ptr<HLChannelsRefChangeJson> m_change;
};

#endif // HLFRAMESELECTOROPS_H
