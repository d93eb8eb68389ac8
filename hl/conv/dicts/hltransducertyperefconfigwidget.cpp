/*
 * Lets the user point a transducer type reference at another type and hands the change to the host
 * as an edit. configure() runs the selection dialog over the reference's own list of types, then
 * submits an edit built from the present and the chosen type. The base class keeps the reference
 * as a plain stored object; ref() casts it back, which relies on setRef() accepting just this one
 * reference class.
 */
#include "hl/conv/dicts/hltransducertyperefconfigwidget.h"

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"

#include <QCoreApplication>

HLTransducerTypeRefConfigOpSetType::HLTransducerTypeRefConfigOpSetType(const HLConfigTransducerTypeRef &ref,
                                                                       const HLConfigTransducerType *type)
    : HLTransducerTypeRefConfigSubOp(hlDictionaryRefEdit<HLConfigTransducerTypeRef>(
          QStringLiteral("transtyperef_type"), HLDictionaryRefTargetChange(ref, ref.type(), type),
          QCoreApplication::translate("HLTransducerTypeRefConfigWidget", "transducer type"),
          [](const HLConfigTransducerTypeRef &r) -> const HLConfigInstanceIDNamedObjectList * { return r.types(); },
          [](HLConfigTransducerTypeRef &r, HLConfigInstanceIDNamedObject *target) {
              // The cast relies on the target being one of r.types(), the list given just above.
              r.setType(static_cast<HLConfigTransducerType *>(target));
          }))
{}

HLTransducerTypeRefConfigWidget::HLTransducerTypeRefConfigWidget(QWidget *parent)
    : HLDictionaryRefConfigWidget(parent, QStringLiteral("HLTransducerTypeRefConfigWidget"))
{}

HLTransducerTypeRefConfigWidget::~HLTransducerTypeRefConfigWidget() = default;

void HLTransducerTypeRefConfigWidget::setRef(HLConfigTransducerTypeRef *ref)
{
    setRefObject(ref);
}

HLConfigTransducerTypeRef *HLTransducerTypeRefConfigWidget::ref() const
{
    return static_cast<HLConfigTransducerTypeRef *>(refObject());
}

void HLTransducerTypeRefConfigWidget::objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    // A null object or one of another class gives null here, and no signals are connected.
    auto *ref = qobject_cast<HLConfigTransducerTypeRef *>(object);
    if (!ref)
        return;
    // The name follows a rename of the type, its removal and its return.
    connect(ref, &HLConfigTransducerTypeRef::typeParamsChanged, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
    connect(ref, &HLConfigTransducerTypeRef::typeRemoved, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
}

void HLTransducerTypeRefConfigWidget::configure()
{
    if (!ref() || isReadOnly())
        return;
    const QPointer<HLConfigTransducerTypeRef> ref(this->ref());
    // Context and input go to the dialog as a pair: the list filters only when it has both, so
    // with one missing the dialog offers the full list.
    const bool withContext = ref->input() && ref->converterContext();
    // Declared outside the block because the dialog, and its list with the selection, is destroyed
    // at the closing brace.
    QPointer<HLConfigTransducerType> chosen;
    {
        HLTransducerTypeSelectionDialog dialog(this, ref->types(), ref->type(),
                                               withContext ? ref->converterContext() : nullptr,
                                               withContext ? ref->input() : nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return;
        chosen = dialog.selectedType();
    }
    // The reference may be gone or replaced while the dialog was open.
    if (!ref || ref != this->ref())
        return;
    // A null choice makes an edit that clears the reference.
    submitEdit(HLTransducerTypeRefConfigOpSetType(*ref, chosen));
}
