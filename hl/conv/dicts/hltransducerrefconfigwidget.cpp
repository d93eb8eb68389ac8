/*
 * Shows which transducer a reference points to and lets the user choose another. configure() runs
 * the selection dialog and submits the choice as an edit, so the widget does not write to the
 * reference itself. The edit finds transducers through the root of the reference it is applied to,
 * and signals of the reference keep the shown name current.
 */
#include "hl/conv/dicts/hltransducerrefconfigwidget.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/dicts/hltransducerselectiondialog.h"

#include <QCoreApplication>

namespace {
// Gives null when the reference has no root or no dictionaries controller is found for it, so
// callers must expect a missing list.
HLConfigTransducers *transducersOf(const HLConfigTransducerRef &ref)
{
    HLConfigDictionariesCtl *dicts = ref.root() ? HLConfigDictionariesCtl::fromRoot(ref.root()) : nullptr;
    return dicts ? dicts->transducers() : nullptr;
}
} // namespace

// Records the reference's present transducer as the old target and the argument as the new one.
// The lambdas capture nothing and work on the reference passed to them, so the edit does not hold
// on to the one it was built from.
HLTransducerRefConfigOpSetTransducer::HLTransducerRefConfigOpSetTransducer(const HLConfigTransducerRef &ref,
                                                                           const HLConfigTransducer *transducer)
    : HLTransducerRefConfigSubOp(hlDictionaryRefEdit<HLConfigTransducerRef>(
          QStringLiteral("transref_trans"), HLDictionaryRefTargetChange(ref, ref.transducer(), transducer),
          QCoreApplication::translate("HLTransducerRefConfigWidget", "transducer"),
          [](const HLConfigTransducerRef &r) -> const HLConfigInstanceIDNamedObjectList * { return transducersOf(r); },
          [](HLConfigTransducerRef &r, HLConfigInstanceIDNamedObject *target) {
              // The cast relies on the target coming from the transducers list supplied just
              // above.
              r.setTransducer(static_cast<HLConfigTransducer *>(target));
          }))
{}

HLTransducerRefConfigWidget::HLTransducerRefConfigWidget(QWidget *parent)
    : HLDictionaryRefConfigWidget(parent, QStringLiteral("HLTransducerRefConfigWidget"))
{}

HLTransducerRefConfigWidget::~HLTransducerRefConfigWidget() = default;

void HLTransducerRefConfigWidget::setRef(HLConfigTransducerRef *ref)
{
    setRefObject(ref);
}

HLConfigTransducerRef *HLTransducerRefConfigWidget::ref() const
{
    return static_cast<HLConfigTransducerRef *>(refObject());
}

void HLTransducerRefConfigWidget::objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    auto *ref = qobject_cast<HLConfigTransducerRef *>(object);
    if (!ref)
        return;
    // The name follows a rename or a new serial of the transducer, its removal and its return.
    connect(ref, &HLConfigTransducerRef::transducerParamsChanged, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
    // With ctl as the receiver, Qt drops these connections when ctl is destroyed.
    connect(ref, &HLConfigTransducerRef::transducerRemoved, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
}

void HLTransducerRefConfigWidget::configure()
{
    if (!ref() || isReadOnly())
        return;
    // The dialog runs its own event loop, in which the reference can be deleted; the guarded
    // pointer then turns null.
    const QPointer<HLConfigTransducerRef> ref(this->ref());
    // Context and input limit the list only as a pair, so if either is missing both are passed as
    // null.
    const bool withContext = ref->input() && ref->converterContext();
    QPointer<HLConfigTransducer> chosen;
    {
        HLTransducerSelectionDialog dialog(this, transducersOf(*ref), ref->transducer(),
                                           withContext ? ref->converterContext() : nullptr,
                                           withContext ? ref->input() : nullptr, ref->filter());
        if (dialog.exec() != QDialog::Accepted)
            return;
        chosen = dialog.selectedTransducer();
    }
    // The reference may be gone or replaced while the dialog was open.
    if (!ref || ref != this->ref())
        return;
    // When the dialog was accepted with nothing selected, chosen is null and the edit clears the
    // reference.
    submitEdit(HLTransducerRefConfigOpSetTransducer(*ref, chosen));
}
