#ifndef HLEMBEDDEDEDIT_H
#define HLEMBEDDEDEDIT_H

#include "acq/core/acqerror.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlsnapshotop.h"

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <utility>

class HLStoredItem;

// An editor embedded in another (a value's editor on a page, a module's general section) edits inside its host's
// edit. It hands each change to its host as an HLEmbeddedEdit: plain setter calls on its value, the undo text, the
// merge key and what to show after undo and redo. Each host on the way up (HLEmbeddedSubHost) names the value in its
// own terms, finds it inside its own object and puts its key prefix first; the page at the top (HLEmbeddedEditPage)
// runs it as one snapshot edit (HLEmbeddedSnapshotOp) of the object it edits: undo and redo load the stored form of
// the edited value inside it (or of the part the edit names), the editors refresh from its `modified`, then the page
// shows the edit and the edit's own show runs on the editor that made it. GUI thread only.

// The part of an edited value whose state undo and redo restore: a stored object (its stored form), or a state of
// its own (a setting of the object that holds lists of other edited objects, whose whole stored form would make them
// anew).
struct HLEmbeddedPart
{
    HLEmbeddedPart(HLStoredItem *storedItem = nullptr)
        : item(storedItem)
    {}
    HLEmbeddedPart(std::function<void(QJsonObject &state)> saveState,
                   std::function<void(const QJsonObject &state, AcqError &err)> loadState)
        : save(std::move(saveState))
        , load(std::move(loadState))
    {}
    bool isNull() const { return !item && !save; }
    void saveState(QJsonObject &state) const;
    void loadState(const QJsonObject &state, AcqError &err) const;

    HLStoredItem *item = nullptr;
    std::function<void(QJsonObject &state)> save;
    std::function<void(const QJsonObject &state, AcqError &err)> load;
};

// One change of an embedded editor's Value.
template <class Value> struct HLEmbeddedEdit
{
    // The undo text: name is the value's name in the host's terms, from what the text says the value was.
    using Describe = std::function<QString(const QString &name, const std::any &from)>;
    using Apply = std::function<void(Value &value, AcqError &err)>;
    // The part of value undo and redo restore; a null part fails (err may say why).
    using Record = std::function<HLEmbeddedPart(Value &value, AcqError &err)>;
    // Run on the editor that made the edit, after undo and redo.
    using Show = std::function<void(QWidget &editor, const HLConfigModificationOpAction &action)>;

    // The edit among its editor's ("text_value"); each host puts its prefix first.
    QString key;
    // The list items the edit is made in, as their hosts name them (an index in the host's list; outermost first,
    // "/" between), empty outside lists. With key the edit's identity: edits merge when both match, so the same
    // edit of two items of a list never does.
    QString item;
    Describe describe;
    std::any from;
    Apply apply;
    // Empty: the editor's value itself.
    Record record;
    Show show;
    bool mergeable = false;
    // False when known to leave the value as it is: no history entry.
    bool changes = true;
};

// Where an embedded editor's edits go.
template <class Value> class HLEmbeddedEditHost
{
public:
    virtual ~HLEmbeddedEditHost() = default;
    // Runs edit on the editor's value inside the host's edit; true unless it failed.
    virtual bool submit(HLEmbeddedEdit<Value> edit) = 0;
};

// Where the edits of an editor of several Values in turn go (a converter's page, a mode's editor), with the value
// they edit.
template <class Value> class HLEmbeddedValueExecutor
{
public:
    virtual ~HLEmbeddedValueExecutor() = default;
    // True unless the edit failed.
    virtual bool exec(Value &value, HLEmbeddedEdit<Value> edit) = 0;
};

// locate(parent), or null with err (objectNotFound unless locate said why).
template <class Locate, class Parent>
auto hlEmbeddedLocate(const Locate &locate, Parent &parent, AcqError &err) -> decltype(locate(parent, err))
{
    AcqError found = AcqError::success();
    auto *child = locate(parent, found);
    if (!found.isSuccess())
        err.keepFirst(found);
    else if (!child)
        err.keepFirst(HLErrors::objectNotFound());
    return found.isSuccess() ? child : nullptr;
}

// Runs an edit on value at once, unrecorded; a failure is shown. True unless it failed.
bool hlEmbeddedApplyNow(const std::function<void(AcqError &err)> &apply);
// After a change applied at once to value: when value (or the nearest of its QObject parents that belongs to a
// configuration) belongs to the tracker's configuration, that document is unsaved, as no history entry leads back.
void hlEmbeddedMarkUnsaved(const QObject *value);

// Mixin of an embedded editor of a Value: its edits go to the host its owner set (also those known to change nothing,
// which leave no history entry); without a host they are applied at once and not recorded (the document they change
// becomes unsaved), without a value dropped.
template <class Value> class HLEmbeddedEditor
{
public:
    virtual ~HLEmbeddedEditor() = default;

    // Not owned.
    void setEditHost(HLEmbeddedEditHost<Value> *host) { m_host = host; }
    HLEmbeddedEditHost<Value> *editHost() const { return m_host; }

    bool submitEdit(HLEmbeddedEdit<Value> edit)
    {
        Value *value = editedValue();
        if (!value)
            return false;
        if (m_host)
            return m_host->submit(std::move(edit));
        const bool done = hlEmbeddedApplyNow([&](AcqError &err) { edit.apply(*value, err); });
        if (done && edit.changes)
            hlEmbeddedMarkUnsaved(value);
        return done;
    }

protected:
    // The value the editor edits now, or null.
    virtual Value *editedValue() const = 0;

private:
    HLEmbeddedEditHost<Value> *m_host = nullptr;
};

// A child's edit as its parent's: the key prefixed, item (the child's place in the parent's list, if it is one)
// put before the child's, the child named from the parent's name, run on the child found inside the parent (when it
// has none, the edit fails) and shown on the child editor found inside the parent's (nothing when it is not shown;
// finding it may bring it up, as selecting its row does).
template <class Parent, class Child>
HLEmbeddedEdit<Parent> hlEmbeddedLift(HLEmbeddedEdit<Child> edit, const QString &prefix,
                                      std::function<QString(const QString &parentName)> name,
                                      std::function<Child *(Parent &parent, AcqError &err)> locate,
                                      std::function<QWidget *(QWidget &parentEditor)> editor,
                                      const QString &item = QString())
{
    HLEmbeddedEdit<Parent> up;
    up.key = prefix + edit.key;
    up.item = item.isEmpty() || edit.item.isEmpty() ? item + edit.item : item + QLatin1Char('/') + edit.item;
    up.describe = [describe = std::move(edit.describe), name](const QString &parentName, const std::any &from) {
        return describe(name(parentName), from);
    };
    up.from = std::move(edit.from);
    up.apply = [apply = std::move(edit.apply), locate](Parent &parent, AcqError &err) {
        if (Child *child = hlEmbeddedLocate(locate, parent, err))
            apply(*child, err);
    };
    up.record = [record = std::move(edit.record), locate](Parent &parent, AcqError &err) -> HLEmbeddedPart {
        Child *child = hlEmbeddedLocate(locate, parent, err);
        if (!child)
            return HLEmbeddedPart();
        return record ? record(*child, err) : HLEmbeddedPart(child);
    };
    if (edit.show)
        up.show = [show = std::move(edit.show), editor](QWidget &parentEditor,
                                                        const HLConfigModificationOpAction &action) {
            if (QWidget *child = editor(parentEditor))
                show(*child, action);
        };
    up.mergeable = edit.mergeable;
    up.changes = edit.changes;
    return up;
}

// The host a parent editor gives an embedded child editor: the child's edits become the parent's (hlEmbeddedLift).
template <class Parent, class Child> class HLEmbeddedSubHost final : public HLEmbeddedEditHost<Child>
{
public:
    using Name = std::function<QString(const QString &parentName)>;
    // Null fails, with objectNotFound unless err says why.
    using Locate = std::function<Child *(Parent &parent, AcqError &err)>;
    using Editor = std::function<QWidget *(QWidget &parentEditor)>;

    HLEmbeddedSubHost(HLEmbeddedEditor<Parent> *parent, QString prefix, Name name, Locate locate, Editor editor)
        : m_parent(parent)
        , m_prefix(std::move(prefix))
        , m_name(std::move(name))
        , m_locate(std::move(locate))
        , m_editor(std::move(editor))
    {}

    bool submit(HLEmbeddedEdit<Child> edit) override
    {
        return m_parent->submitEdit(
            hlEmbeddedLift<Parent, Child>(std::move(edit), m_prefix, m_name, m_locate, m_editor));
    }

private:
    HLEmbeddedEditor<Parent> *m_parent;
    QString m_prefix;
    Name m_name;
    Locate m_locate;
    Editor m_editor;
};

// The snapshot edit an embedded edit makes at the top: the state of the part find gives again from the root (the
// edited value, or the part of it the edit records),
// the edit's setter calls as its change. Merging keeps the first edit's stored form, "from" and show after undo, and
// the last edit's text and show after redo.
class HLEmbeddedSnapshotOp final : public HLSnapshotOp
{
public:
    using Find = std::function<HLEmbeddedPart(HLConfig *root, AcqError &err)>;
    using Apply = std::function<void(HLConfig *root, AcqError &err)>;
    using Describe = std::function<QString(const std::any &from)>;
    // Shows the edit after undo and redo (the page, then the edit's own show on the editor).
    using Show = std::function<void(HLConfig *root, const HLConfigModificationOpAction &action)>;

    // mergeWindowMs: the tracker's window, or the default for a negative one.
    HLEmbeddedSnapshotOp(HLEditFocusKey focus, Find find, Apply apply, Describe describe, std::any from, Show show,
                         bool mergeable, int mergeWindowMs = -1);

    // The edit's whole key (the focus key's field), as the editors name it.
    QString mergeKey() const override { return focusKey().field; }
    int mergeWindowMs() const override;
    bool mergeWith(HLConfigModificationOp *previous) override;
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

protected:
    void saveState(HLConfig *target, QJsonObject &state, AcqError &err) const override;
    void loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const override;
    bool sameObject(const HLSnapshotOp &) const override { return true; }
    void apply(HLConfig *target, AcqError &err) override;

private:
    HLEmbeddedPart find(HLConfig *target, AcqError &err) const;

    Find m_find;
    Apply m_apply;
    Describe m_describeFrom;
    std::any m_from;
    Show m_showUndo;
    Show m_showRedo;
    int m_mergeWindowMs;
};

// Runs op with the global tracker; true unless it failed.
bool hlEmbeddedExecute(HLSnapshotOp *op);

// The part of value edit restores (its record, else value itself); null with err set (objectNotFound unless the
// record said why).
template <class Value> HLEmbeddedPart hlEmbeddedPartOf(const HLEmbeddedEdit<Value> &edit, Value &value, AcqError &err)
{
    AcqError found = AcqError::success();
    HLEmbeddedPart part = edit.record ? edit.record(value, found) : HLEmbeddedPart(&value);
    if (!found.isSuccess())
        err.keepFirst(found);
    else if (part.isNull())
        err.keepFirst(HLErrors::objectNotFound());
    return found.isSuccess() ? part : HLEmbeddedPart();
}

// An embedded edit run inside a host's own typed operation (a host whose other edits add or remove list items): the
// first run keeps the state of the part the edit restores before and after its setter calls, undo and redo load
// them. A merged run keeps the first one's state before and "from".
template <class Value> class HLEmbeddedEditRun
{
public:
    explicit HLEmbeddedEditRun(HLEmbeddedEdit<Value> edit)
        : m_edit(std::move(edit))
    {}

    const HLEmbeddedEdit<Value> &edit() const { return m_edit; }
    // name: the value's name in the host's terms.
    QString description(const QString &name) const
    {
        return m_edit.describe ? m_edit.describe(name, m_edit.from) : QString();
    }
    void exec(Value &value, AcqError &err)
    {
        const HLEmbeddedPart part = hlEmbeddedPartOf(m_edit, value, err);
        if (part.isNull() || !err.isSuccess())
            return;
        if (m_done) {
            part.loadState(m_after, err);
            return;
        }
        m_before = QJsonObject();
        part.saveState(m_before);
        m_edit.apply(value, err);
        if (!err.isSuccess())
            return;
        m_after = QJsonObject();
        part.saveState(m_after);
        m_done = true;
    }
    void undo(Value &value, AcqError &err)
    {
        const HLEmbeddedPart part = hlEmbeddedPartOf(m_edit, value, err);
        if (!part.isNull() && err.isSuccess())
            part.loadState(m_before, err);
    }
    // Both mergeable, with the same key and item.
    bool canMergeWith(const HLEmbeddedEditRun &previous) const
    {
        const HLEmbeddedEdit<Value> &prev = previous.m_edit;
        return m_edit.mergeable && prev.mergeable && !m_edit.key.isEmpty() && m_edit.key == prev.key &&
               m_edit.item == prev.item;
    }
    void mergeFrom(const HLEmbeddedEditRun &previous)
    {
        m_before = previous.m_before;
        m_edit.from = previous.m_edit.from;
    }
    void show(QWidget &editor, const HLConfigModificationOpAction &action) const
    {
        if (m_edit.show)
            m_edit.show(editor, action);
    }

private:
    HLEmbeddedEdit<Value> m_edit;
    bool m_done = false;
    QJsonObject m_before;
    QJsonObject m_after;
};

// The page at the top of embedded editors of a Value: each edit becomes an HLEmbeddedSnapshotOp of the value found
// again from the root, run by the tracker. The undo text names the value by valueName(); the focus key is the page's
// focusKey with the edit's item after its object and the edit's whole key after its field (so equal keys of the same
// item merge); after undo and redo the editor finder
// brings up the editor the edit's show runs on. The functions given to the operation outlive the page: they find the
// value and the editor by identity, never through the page.
template <class Value> class HLEmbeddedEditPage : public HLEmbeddedEditHost<Value>
{
public:
    using FindValue = std::function<Value *(HLConfig *root, AcqError &err)>;
    using FindEditor = std::function<QWidget *(HLConfig *root, const HLConfigModificationOpAction &action)>;

    bool submit(HLEmbeddedEdit<Value> edit) override { return execute(makeOp(std::move(edit))); }

    // The snapshot edit submit runs.
    HLEmbeddedSnapshotOp *makeOp(HLEmbeddedEdit<Value> edit) const
    {
        HLEditFocusKey focus = focusKey();
        focus.field += edit.key;
        if (!edit.item.isEmpty())
            focus.object += QLatin1Char('/') + edit.item;
        const FindValue find = valueFinder();
        auto apply = [find, fn = std::move(edit.apply)](HLConfig *root, AcqError &err) {
            if (Value *value = find(root, err))
                fn(*value, err);
        };
        auto describe = [fn = std::move(edit.describe), name = valueName()](const std::any &from) {
            return fn(name, from);
        };
        auto show = [editor = editorFinder(), fn = std::move(edit.show)](HLConfig *root,
                                                                         const HLConfigModificationOpAction &action) {
            QWidget *w = editor ? editor(root, action) : nullptr;
            if (w && fn)
                fn(*w, action);
        };
        auto record = [find, fn = std::move(edit.record)](HLConfig *root, AcqError &err) -> HLEmbeddedPart {
            Value *value = find(root, err);
            if (!value)
                return HLEmbeddedPart();
            return fn ? fn(*value, err) : HLEmbeddedPart(value);
        };
        auto *op = new HLEmbeddedSnapshotOp(focus, std::move(record), std::move(apply), std::move(describe),
                                            std::move(edit.from), std::move(show), edit.mergeable, mergeWindowMs());
        op->setUnchanged(!edit.changes);
        return op;
    }

protected:
    // Finds the value again from the root (null, err may say why, when it is gone).
    virtual FindValue valueFinder() const = 0;
    // Brings the page up after undo and redo and gives the editor the edits were made in, or null.
    virtual FindEditor editorFinder() const = 0;
    // The value's name in undo texts.
    virtual QString valueName() const = 0;
    // Page and object of the edits; its field (a key prefix of the page's) goes before the edit's key.
    virtual HLEditFocusKey focusKey() const { return HLEditFocusKey(); }
    virtual int mergeWindowMs() const { return -1; }
    // Runs op; true unless it failed.
    virtual bool execute(HLSnapshotOp *op) { return hlEmbeddedExecute(op); }
};

#endif // HLEMBEDDEDEDIT_H
