/*
 * Holds the parts for editing a reference to a dictionary item: the record of a target change, the
 * state its undo restores, and the line edit showing the target. Targets are kept as instance
 * references and looked up in the list when needed, so no item pointer is stored in the change.
 */
#include "hl/conv/dicts/hldictionaryrefconfigwidget.h"

#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

HLDictionaryRefTargetChange::HLDictionaryRefTargetChange(const HLConfigDictionaryRef &ref,
                                                         const HLConfigInstanceIDNamedObject *oldTarget,
                                                         const HLConfigInstanceIDNamedObject *newTarget)
    : m_oldRef(ref.instanceRef())
    , m_oldName(oldTarget ? oldTarget->displayName() : QString())
    , m_newName(newTarget ? newTarget->displayName() : QString())
{
    // A cleared reference is built from the old one's type, scope and fixed-type flag, so it has
    // no target but still tells what kind of item it accepts.
    if (newTarget)
        m_newRef = newTarget->instanceRef();
    else
        m_newRef = HLObjectInstanceRef(m_oldRef.objType(), m_oldRef.scope(), m_oldRef.isTypeFixed());
}

QString HLDictionaryRefTargetChange::description(const QString &parentName, const QString &what) const
{
    // A name is passed on only with a valid reference: clearing a reference to "A" describes a
    // change from "A" to an empty text.
    return HLConfigModificationOpsTextHelpers::changeText(parentName, what, m_oldRef.isValid() ? m_oldName : QString(),
                                                          m_newRef.isValid() ? m_newName : QString());
}

HLConfigInstanceIDNamedObject *HLDictionaryRefTargetChange::find(const HLConfigInstanceIDNamedObjectList *list,
                                                                 const HLObjectInstanceRef &target, AcqError &err)
{
    // A null list counts as a list without the item, so it ends in the same error.
    HLConfigInstanceIDNamedObject *item = list ? list->findByInstanceRef(target) : nullptr;
    if (!item)
        err.keepFirst(HLErrors::objectNotFound());
    return item;
}

HLEmbeddedPart hlDictionaryRefPart(HLConfigDictionaryRef &ref, const HLConfigInstanceIDNamedObjectList *list)
{
    // Both functions keep ref by reference and list by pointer, so the two must outlive the
    // returned part.
    return HLEmbeddedPart([&ref](QJsonObject &state) { ref.save(state); },
                          [&ref, list](const QJsonObject &state, AcqError &err) {
                              ref.load(state, err);
                              // An invalid reference is a legitimate stored state, no target, and
                              // needs no lookup. For a valid one only the error matters, and the
                              // found item is ignored.
                              if (err.isSuccess() && ref.instanceRef().isValid())
                                  HLDictionaryRefTargetChange::find(list, ref.instanceRef(), err);
                          });
}

HLDictionaryRefConfigWidget::HLDictionaryRefConfigWidget(QWidget *parent, const QString &objectName)
    : HLConfigurableLineEdit(parent, false)
    , m_ctl(new HLConfigObjectUiCtl(this, this))
{
    // The parameter hides the member function of the same name, hence this->.
    if (this->objectName().isEmpty())
        setObjectName(objectName);
    setConfigureOnClick(true);
}

HLDictionaryRefConfigWidget::~HLDictionaryRefConfigWidget()
{
    // Detaches while this class's overrides can still be called; once the base destructors run,
    // virtual calls no longer reach them.
    m_ctl->setObject(nullptr);
}

void HLDictionaryRefConfigWidget::setRefObject(HLConfigDictionaryRef *ref)
{
    // Set before the controller gets the object, because updateView() reads m_ref and a refresh
    // from there must see the new reference.
    m_ref = ref;
    m_ctl->setObject(ref);
}

void HLDictionaryRefConfigWidget::updateView()
{
    setText(m_ref ? m_ref->displayText() : QString(), true);
}

void HLDictionaryRefConfigWidget::objectDetached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    if (object)
        disconnect(object, nullptr, ctl, nullptr);
}
