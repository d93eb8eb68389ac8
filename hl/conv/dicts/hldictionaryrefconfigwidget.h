#ifndef HLDICTIONARYREFCONFIGWIDGET_H
#define HLDICTIONARYREFCONFIGWIDGET_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigobjectuictl.h"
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
