#ifndef HLSNAPSHOTOP_H
#define HLSNAPSHOTOP_H

#include "hl/edit/hlconfigmodificationop.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <utility>

class HLConfigModificationTracker;

// Where an edit is shown after undo and redo: the page that holds its editor, the object edited on it (a channel's
// key, a list item) and the field, named as its editor's object name. Empty parts are not shown. Two edits with the
// same key (and the same edited object) merge when they come quickly one after the other.
struct HLEditFocusKey
{
    QString page;
    QString object;
    QString field;

    bool operator==(const HLEditFocusKey &other) const
    {
        return page == other.page && object == other.object && field == other.field;
    }
    bool operator!=(const HLEditFocusKey &other) const { return !(*this == other); }
};

// The one undoable edit of an object's settings: it keeps how to find the object again from the document root (a
// subclass's saveState / loadState, by the object's identity, never by a pointer), the object's stored form before
// and after the change, its description and its focus key. The first execution records the stored form, runs
// apply() (plain setter calls) and records it again; undo loads "before", redo loads "after", so redo gives exactly
// what the first execution gave. An object that is gone fails in saveState / loadState with the configuration
// unchanged. hasEffect: true until executed (unless the edit was known to change nothing, setUnchanged), afterwards
// whether the stored form changed. Mergeable only when setMergeable(true): the merged edit keeps the first "before",
// the last "after" and the last description. Changes made outside exec go through HLSnapshotEditScope.
class HLSnapshotOp : public HLConfigModificationOp
{
public:
    using Describe = std::function<QString()>;

    // describe is asked every time the text is shown (so it follows the language).
    HLSnapshotOp(Describe describe, HLEditFocusKey focus);

    QString description() const override;
    bool hasEffect() const override;
    // The focus key's parts, when mergeable.
    QString mergeKey() const override;
    bool isMergeable() const override { return m_mergeable; }
    // Another snapshot edit of the same object (sameObject) with the same key.
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    bool mergeWith(HLConfigModificationOp *previous) override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    void redo(HLConfig *target, AcqError &err) override;
    // The base's finish trackers, then showEdited.
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    const HLEditFocusKey &focusKey() const { return m_focus; }
    const QJsonObject &before() const { return m_before; }
    const QJsonObject &after() const { return m_after; }
    bool isExecuted() const { return m_executed; }

    // Known before it runs to leave the object as it is (the value it has already): no history entry, apply never
    // runs.
    void setUnchanged(bool unchanged) { m_unchanged = unchanged; }
    void setMergeable(bool mergeable) { m_mergeable = mergeable; }

    // Used by HLSnapshotEditScope: the state before changes made outside exec, then after them.
    void recordBefore(HLConfig *target, AcqError &err);
    void recordAfter(HLConfig *target, AcqError &err);

protected:
    void setDescribe(Describe describe) { m_describe = std::move(describe); }
    // The edited object's stored form; fails in err (and leaves state alone) when the object is gone.
    virtual void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const = 0;
    // Loads state into the edited object found again; fails in err, nothing changed, when it is gone.
    virtual void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const = 0;
    // Whether previous edits the same object; the same type is checked already.
    virtual bool sameObject(const HLSnapshotOp &previous) const = 0;
    // The change, in the first execution only, on the object found again; nothing by default.
    virtual void apply(HLConfig *target, AcqError &err);
    // Brings the edited object and focusKey's editor into view after undo and redo; nothing by default.
    virtual void showEdited(HLConfig *target);

private:
    Describe m_describe;
    HLEditFocusKey m_focus;
    QJsonObject m_before;
    QJsonObject m_after;
    bool m_executed = false;
    bool m_recorded = false;
    bool m_unchanged = false;
    bool m_mergeable = false;
};

// Records an edit made by plain setter calls: the constructor records the edited object's stored form, commit
// records it again and hands the operation to the tracker (an unchanged object leaves no entry). Leaving the scope
// without commit commits. An object that cannot be found at the start makes the scope fail (ok() false): the
// operation is dropped and the caller must not change the object.
//
//     HLSnapshotEditScope edit(new MyOp(...));
//     if (edit.ok())
//         object->setValue(v);
class HLSnapshotEditScope
{
public:
    explicit HLSnapshotEditScope(HLSnapshotOp *op, HLConfigModificationTracker *tracker = nullptr);
    ~HLSnapshotEditScope();
    HLSnapshotEditScope(const HLSnapshotEditScope &) = delete;
    HLSnapshotEditScope &operator=(const HLSnapshotEditScope &) = delete;

    bool ok() const { return m_op != nullptr; }
    // True unless the operation failed.
    bool commit();

private:
    HLSnapshotOp *m_op;
    HLConfigModificationTracker *m_tracker;
};

#endif // HLSNAPSHOTOP_H
