#ifndef HLDICTIONARYREFCONFIGWIDGET_H
#define HLDICTIONARYREFCONFIGWIDGET_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigobjectuictl.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"

#include <QPointer>
#include <QString>

class AcqError;
class HLConfigDictionaryRef;
class HLConfigInstanceIDNamedObject;
class HLConfigInstanceIDNamedObjectList;

// A change of a dictionary reference's target, kept by the sub-operation that makes it: the old and the new
// target by instance reference (an invalid one: no target) with their names when made.
class HLDictionaryRefTargetChange
{
public:
    // newTarget null clears the reference.
    HLDictionaryRefTargetChange(const HLConfigDictionaryRef &ref, const HLConfigInstanceIDNamedObject *oldTarget,
                                const HLConfigInstanceIDNamedObject *newTarget);

    // The change of "what" from the old target's name to the new one's, for the operation on parentName.
    QString description(const QString &parentName, const QString &what) const;
    bool hasEffect() const { return m_oldRef != m_newRef; }
    const HLObjectInstanceRef &target(bool undo) const { return undo ? m_oldRef : m_newRef; }

    // The item of list with target (list may be null); null with "object not found" kept in err when none has it.
    static HLConfigInstanceIDNamedObject *find(const HLConfigInstanceIDNamedObjectList *list,
                                               const HLObjectInstanceRef &target, AcqError &err);

private:
    HLObjectInstanceRef m_oldRef;
    QString m_oldName;
    HLObjectInstanceRef m_newRef;
    QString m_newName;
};

// The part of a reference that its edits' undo and redo restore: its stored target, found again in list (a target
// gone fails with "object not found").
HLEmbeddedPart hlDictionaryRefPart(HLConfigDictionaryRef &ref, const HLConfigInstanceIDNamedObjectList *list);

// The edit of a reference editor pointing its Ref to change's new target (set takes the item found in list; none
// clears it); the undo text is change's for what; after undo and redo the editor takes the focus.
template <class Ref>
HLEmbeddedEdit<Ref> hlDictionaryRefEdit(QString key, const HLDictionaryRefTargetChange &change, QString what,
                                        const HLConfigInstanceIDNamedObjectList *(*list)(const Ref &ref),
                                        void (*set)(Ref &ref, HLConfigInstanceIDNamedObject *target))
{
    HLEmbeddedEdit<Ref> edit;
    edit.key = std::move(key);
    edit.describe = [change, what](const QString &name, const std::any &) { return change.description(name, what); };
    edit.apply = [target = change.target(false), list, set](Ref &ref, AcqError &err) {
        if (!target.isValid())
            ref.clear();
        else if (HLConfigInstanceIDNamedObject *found = HLDictionaryRefTargetChange::find(list(ref), target, err))
            set(ref, found);
    };
    edit.record = [list](Ref &ref, AcqError &) { return hlDictionaryRefPart(ref, list(ref)); };
    edit.show = [](QWidget &editor, const HLConfigModificationOpAction &) { editor.setFocus(Qt::OtherFocusReason); };
    edit.changes = change.hasEffect();
    return edit;
}

// A dictionary reference shown as its target's name, chosen with configure() in the dictionary's selection
// dialog. The reference's kind derives it: it follows the kind's target signals and runs its dialog. GUI thread.
class HLDictionaryRefConfigWidget : public HLConfigurableLineEdit, public HLConfigObjectUiView
{
    Q_OBJECT
public:
    ~HLDictionaryRefConfigWidget() override;

    void updateView() override;
    void objectDetached(HLConfigObjectUiCtl *ctl, HLStoredObject *object) override;

protected:
    // objectName is set when the widget has none.
    HLDictionaryRefConfigWidget(QWidget *parent, const QString &objectName);

    // Not owned; null shows nothing.
    void setRefObject(HLConfigDictionaryRef *ref);
    HLConfigDictionaryRef *refObject() const { return m_ref; }

private:
    HLConfigObjectUiCtl *m_ctl;
    QPointer<HLConfigDictionaryRef> m_ref;
};

#endif // HLDICTIONARYREFCONFIGWIDGET_H
