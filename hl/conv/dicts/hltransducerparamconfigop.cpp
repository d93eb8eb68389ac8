/*
 * Defines the undoable edits of a transducer's parameters: its name, serial, custom conversion
 * switch and conversion chain. Each constructor takes what it needs from the transducer as it is
 * before the edit, and the base classes get the texts and the control to return to. The serial
 * edit is the one written out in full here, with its own execute, undo and merge steps, because it
 * also tracks the cursor.
 */
#include "hl/conv/dicts/hltransducerparamconfigop.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/conv/dicts/hltransducerparamswidget.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hllineedit.h"

#include <QCheckBox>

namespace {
using Params = HLTransducerParamsWidget;

QString paramTr(const char *text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks, which only mark a text for
    // extraction; with another context the lookup finds nothing and the source text is shown.
    return QCoreApplication::translate("HLTransducerParamsWidget", text);
}

// The name a transducer without a name of its own gets: the list's default name, numbered when another has it.
QString generatedName(const HLConfigTransducer &transducer)
{
    // A transducer whose parent is not the transducers list has no names to compare with, so it
    // gets its plain default name.
    const auto *list = qobject_cast<const HLConfigTransducers *>(transducer.parent());
    if (!list)
        return transducer.defaultName();
    QStringList taken;
    for (const HLConfigTransducer *other : list->transducers()) {
        // The transducer's own name is left out: if it already bears the default name and no other
        // does, it gets that name again and not a numbered one.
        if (other != &transducer)
            taken << other->customName();
    }
    return HLConfigInstanceIDNamedObjectList::makeUniqueName(taken, list->defaultObjectName(&transducer), QString(), 1,
                                                             QStringLiteral(" "), QString());
}

// The serial's editor with the cursor where the change left it (before it, for an undo).
void focusSerial(Params &widget, HLConfigModificationOp *op, const HLConfigModificationOpAction &action)
{
    HLLineEdit *edit = widget.serialNumber();
    edit->setFocus(Qt::OtherFocusReason);
    // Typing a character after "12" moves the cursor from 2 to 3, so undo puts it at 2 and redo at
    // 3. For another kind of operation only the focus is set.
    if (auto *serialOp = dynamic_cast<HLTransducerParamConfigOpSetSerial *>(op))
        edit->setCursorPosition(action.isUndo() ? serialOp->change().posBefore : serialOp->change().posAfter);
}
} // namespace

// The name is settled before the base is built, so execution and redo use the same one even if
// other transducers are renamed meanwhile. A newName that is not empty is passed on as given.
HLTransducerParamConfigOpRename::HLTransducerParamConfigOpRename(const HLConfigTransducer &transducer,
                                                                 const QString &newName)
    : HLDictionaryItemRename(transducer, newName.isEmpty() ? generatedName(transducer) : newName,
                             "HLTransducerParamsWidget",
                             QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "Rename transducer from '%1' to '%2'"),
                             QStringLiteral("dict_trans_rename"))
{}

// The current serial is read here, so the operation has to be created before the new text is set;
// undo goes back to the text read.
HLTransducerParamConfigOpSetSerial::HLTransducerParamConfigOpSetSerial(const HLConfigTransducer &transducer,
                                                                       const HLTextChangeInfo &change)
    : HLDictionaryItemOp(transducer, &focusSerial)
    , m_change(transducer.serial(), change)
{}

QString HLTransducerParamConfigOpSetSerial::description() const
{
    // Translated when asked for, not when the operation is made, so the text follows the language
    // in use at that moment.
    return HLConfigModificationOpsTextHelpers::changeText(
        paramTr(QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "transducer '%1'")).arg(itemName()),
        paramTr(QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "serial")), m_change.prevText, m_change.text);
}

bool HLTransducerParamConfigOpSetSerial::hasEffect() const
{
    // A cursor move alone counts as an effect: "12" replaced by "12" with the cursor going from 0
    // to 2 gives true.
    return m_change.prevText != m_change.text || m_change.posBefore != m_change.posAfter;
}

bool HLTransducerParamConfigOpSetSerial::mergeWith(HLConfigModificationOp *previous)
{
    // This later operation takes in the earlier one's change, not the other way round. For null or
    // another kind of operation the cast gives null, m_change stays as it is and false is
    // returned.
    auto *earlier = dynamic_cast<HLTransducerParamConfigOpSetSerial *>(previous);
    if (earlier)
        m_change.mergeEarlier(earlier->m_change);
    return earlier != nullptr;
}

void HLTransducerParamConfigOpSetSerial::execItem(HLConfigTransducers &, HLConfigTransducer &transducer, AcqError &)
{
    transducer.setSerial(m_change.text);
}

void HLTransducerParamConfigOpSetSerial::undoItem(HLConfigTransducers &, HLConfigTransducer &transducer, AcqError &)
{
    // Restores the text only; focusSerial() takes care of the cursor.
    transducer.setSerial(m_change.prevText);
}

const HLEditProperty<HLConfigTransducer, bool> &HLTransducerParamConfigOpSetCustomDataConvertersEn::property()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the operations made from it. In the switch text %2 is the transducer's name.
    static const HLEditProperty<HLConfigTransducer, bool> p =
        HLEditProperty<HLConfigTransducer, bool>(QStringLiteral("customDataConvEn"),
                                                 &HLConfigTransducer::customDataConvertersEn,
                                                 &HLConfigTransducer::setCustomDataConvertersEn)
            .withLabel("HLTransducerParamsWidget",
                       QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "Custom data conversion"))
            .withSwitchText("HLTransducerParamsWidget",
                            QT_TRANSLATE_NOOP("HLTransducerParamsWidget",
                                              "%1 transducer '%2' custom data conversion functions usage"));
    return p;
}

// property() is static, so it can be called here before the object exists. The display name is
// taken now, as it is when the switch is made.
HLTransducerParamConfigOpSetCustomDataConvertersEn::HLTransducerParamConfigOpSetCustomDataConvertersEn(
    const HLConfigTransducer &transducer, bool enabled)
    : HLDictionaryPropertyOp(transducer, property(), enabled, transducer.displayName(),
                             HLTransducersOpWgtUpdater::focusOn([](Params &w) { return w.customDataConvEn(); }))
{}

// The name is captured by value, so the undo text keeps the one the transducer had at the edit,
// while its translation is looked up on each call. The chain and the editor are reached through
// the transducer and the widget passed in, so no pointer to either is stored here.
HLTransducerParamConfigOpDataConvChain::HLTransducerParamConfigOpDataConvChain(const HLConfigTransducer &transducer,
                                                                               HLDataConvertersChainConfigSubOp edit)
    : HLDictionaryItemEmbeddedEdit(transducer, std::move(edit),
                                   {QStringLiteral("dict_trans_dataconv_"),
                                    [name = transducer.displayName()] {
                                        return paramTr(
                                                   QT_TRANSLATE_NOOP("HLTransducerParamsWidget",
                                                                     "transducer '%1' custom data conversion formula"))
                                            .arg(name);
                                    },
                                    [](HLConfigTransducer &t, AcqError &) { return t.customChain(); },
                                    [](Params &w) -> QWidget * { return w.dataConversion(); }, true})
{}
