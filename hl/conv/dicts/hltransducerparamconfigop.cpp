#include "hl/conv/dicts/hltransducerparamconfigop.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/conv/dicts/hltransducerparamswidget.h"
#include "hl/conv/dicts/hltransducersconfigpage.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"

#include <QCheckBox>

namespace {
QString paramTr(const char *text)
{
    return QCoreApplication::translate("HLTransducerParamsWidget", text);
}

class HLTransducerParamOpWgtUpdaterSerialNumber final : public HLTransducerParamOpWgtUpdater
{
public:
    void updateParamsWidget(HLTransducerParamsWidget *widget, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const override
    {
        HLLineEdit *edit = widget->serialNumber();
        edit->setFocus(Qt::OtherFocusReason);
        if (auto *serialOp = dynamic_cast<HLTransducerParamConfigOpSetSerial *>(op))
            edit->setCursorPosition(action.isUndo() ? serialOp->change().posBefore : serialOp->change().posAfter);
    }
};

class HLTransducerParamOpWgtUpdaterCustomDataConvEn final : public HLTransducerParamOpWgtUpdater
{
public:
    void updateParamsWidget(HLTransducerParamsWidget *widget, HLConfigModificationOp *,
                            const HLConfigModificationOpAction &) const override
    {
        widget->customDataConvEn()->setFocus(Qt::OtherFocusReason);
    }
};

class HLTransducerParamOpWgtUpdaterCustomDataConv final : public HLTransducerParamOpWgtUpdater
{
public:
    void updateParamsWidget(HLTransducerParamsWidget *widget, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const override
    {
        if (auto *chainOp = dynamic_cast<HLTransducerParamConfigOpDataConvChain *>(op))
            chainOp->subOp()->wgtUpdater().update(*widget->dataConversion(), *chainOp->subOp(), action);
    }
};

template <class Updater> const HLTransducerParamOpWgtUpdater &updater()
{
    static const Updater instance;
    return instance;
}
} // namespace

// ---- updater

void HLTransducerParamOpWgtUpdater::updatePage(HLConfigTransducers *, HLTransducersConfigPage *page,
                                               HLConfigModificationOp *op,
                                               const HLConfigModificationOpAction &action) const
{
    if (auto *paramOp = dynamic_cast<HLTransducerParamConfigOp *>(op))
        showTransducer(page, paramOp->transducerRef(), op, action);
}

void HLTransducerParamOpWgtUpdater::showTransducer(HLTransducersConfigPage *page, const HLObjectInstanceRef &ref,
                                                   HLConfigModificationOp *op,
                                                   const HLConfigModificationOpAction &action) const
{
    if (!page)
        return;
    page->selectTransducerByRef(ref);
    HLTransducerParamsWidget *widget = page->shownParamsWidget();
    if (widget && widget->transducer() && widget->transducer()->instanceRef() == ref)
        updateParamsWidget(widget, op, action);
}

void HLTransducerParamOpWgtUpdater::updateParamsWidget(HLTransducerParamsWidget *, HLConfigModificationOp *,
                                                       const HLConfigModificationOpAction &) const
{}

HLDictionariesBgFinishTracker HLTransducerParamOpWgtUpdater::finishTracker(const HLObjectInstanceRef &ref) const
{
    return HLDictionariesBgFinishTracker([this, ref](HLConfigDictionariesCtl *, QWidget *page,
                                                     HLConfigModificationOp *op,
                                                     const HLConfigModificationOpAction &action) {
        showTransducer(showPage(qobject_cast<HLDictionariesConfigPanel *>(page)), ref, op, action);
    });
}

const HLTransducerParamOpWgtUpdater &HLTransducerParamOpWgtUpdater::instance()
{
    static const HLTransducerParamOpWgtUpdater updater;
    return updater;
}

// ---- base

HLTransducerParamConfigOp::HLTransducerParamConfigOp(const HLConfigTransducer &transducer,
                                                     const HLTransducerParamOpWgtUpdater &updater)
    : HLTransducersConfigOp(updater)
    , m_record(transducer)
{}

bool HLTransducerParamConfigOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *prev = dynamic_cast<const HLTransducerParamConfigOp *>(previous);
    return prev && HLTransducersConfigOp::canMergeWith(previous) && transducerRef() == prev->transducerRef();
}

QString HLTransducerParamConfigOp::subjectText() const
{
    return paramTr(QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "transducer '%1'")).arg(transducerName());
}

void HLTransducerParamConfigOp::execTransducers(HLConfigTransducers *transducers, AcqError &err)
{
    if (auto *transducer = static_cast<HLConfigTransducer *>(m_record.find(transducers, err, &transducerNotFound)))
        execTransducer(*transducer, err);
}

void HLTransducerParamConfigOp::undoTransducers(HLConfigTransducers *transducers, AcqError &err)
{
    if (auto *transducer = static_cast<HLConfigTransducer *>(m_record.find(transducers, err, &transducerNotFound)))
        undoTransducer(*transducer, err);
}

// ---- rename

namespace {
// The name a transducer without a name of its own gets: the list's default name, numbered when another has it.
QString generatedName(const HLConfigTransducer &transducer)
{
    const auto *list = qobject_cast<const HLConfigTransducers *>(transducer.parent());
    if (!list)
        return transducer.defaultName();
    QStringList taken;
    for (const HLConfigTransducer *other : list->transducers()) {
        if (other != &transducer)
            taken << other->customName();
    }
    return HLConfigInstanceIDNamedObjectList::makeUniqueName(taken, list->defaultObjectName(&transducer), QString(), 1,
                                                             QStringLiteral(" "), QString());
}
} // namespace

HLTransducerParamConfigOpRename::HLTransducerParamConfigOpRename(const HLConfigTransducer &transducer,
                                                                 const QString &newName)
    : HLTransducerParamConfigOp(transducer, HLTransducerParamOpWgtUpdater::instance())
    , m_old(transducer.customName())
    , m_new(newName.isEmpty() ? generatedName(transducer) : newName)
{}

QString HLTransducerParamConfigOpRename::description() const
{
    return paramTr(QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "Rename transducer from '%1' to '%2'"))
        .arg(m_old, m_new);
}

void HLTransducerParamConfigOpRename::execTransducer(HLConfigTransducer &transducer, AcqError &err)
{
    if (auto *list = qobject_cast<HLConfigTransducers *>(transducer.parent()))
        list->renameObject(&transducer, m_new, err);
}

void HLTransducerParamConfigOpRename::undoTransducer(HLConfigTransducer &transducer, AcqError &err)
{
    if (auto *list = qobject_cast<HLConfigTransducers *>(transducer.parent()))
        list->renameObject(&transducer, m_old, err);
}

// ---- serial

HLTransducerParamConfigOpSetSerial::HLTransducerParamConfigOpSetSerial(const HLConfigTransducer &transducer,
                                                                       const HLTextChangeInfo &change)
    : HLTransducerParamConfigOp(transducer, updater<HLTransducerParamOpWgtUpdaterSerialNumber>())
    , m_change(transducer.serial(), change)
{}

QString HLTransducerParamConfigOpSetSerial::description() const
{
    return HLConfigModificationOpsTextHelpers::changeText(
        subjectText(), paramTr(QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "serial")), m_change.prevText,
        m_change.text);
}

bool HLTransducerParamConfigOpSetSerial::hasEffect() const
{
    return m_change.prevText != m_change.text || m_change.posBefore != m_change.posAfter;
}

bool HLTransducerParamConfigOpSetSerial::mergeWith(HLConfigModificationOp *previous)
{
    auto *earlier = dynamic_cast<HLTransducerParamConfigOpSetSerial *>(previous);
    if (!earlier)
        return false;
    m_change.mergeEarlier(earlier->m_change);
    return true;
}

void HLTransducerParamConfigOpSetSerial::execTransducer(HLConfigTransducer &transducer, AcqError &)
{
    transducer.setSerial(m_change.text);
}

void HLTransducerParamConfigOpSetSerial::undoTransducer(HLConfigTransducer &transducer, AcqError &)
{
    transducer.setSerial(m_change.prevText);
}

// ---- custom conversion switch

namespace {
const HLEditProperty<HLConfigTransducer, bool> &customConversion()
{
    static const HLEditProperty<HLConfigTransducer, bool> p =
        HLEditProperty<HLConfigTransducer, bool>(QStringLiteral("customDataConvEn"),
                                                 &HLConfigTransducer::customDataConvertersEn,
                                                 &HLConfigTransducer::setCustomDataConvertersEn)
            .withSwitchText("HLTransducerParamsWidget",
                            QT_TRANSLATE_NOOP("HLTransducerParamsWidget",
                                              "%1 transducer '%2' custom data conversion functions usage"));
    return p;
}

// The transducer of record in the configuration's dictionaries.
HLConfigTransducer *findTransducer(const HLDictionaryItemRecord &record, HLConfig *root, AcqError &err)
{
    HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(root);
    if (!dicts)
        return nullptr;
    return static_cast<HLConfigTransducer *>(
        record.find(dicts->transducers(), err, &HLTransducersConfigOp::transducerNotFound));
}
} // namespace

HLTransducerParamConfigOpSetCustomDataConvertersEn::HLTransducerParamConfigOpSetCustomDataConvertersEn(
    const HLConfigTransducer &transducer, bool enabled)
    : HLPropertySnapshotOp([record = HLDictionaryItemRecord(transducer)](
                               HLConfig *root, AcqError &err) { return findTransducer(record, root, err); },
                           &transducer, customConversion(), enabled, QStringLiteral("transducers"),
                           transducer.instanceId().text(), transducer.displayName())
{
    addFinishTracker(updater<HLTransducerParamOpWgtUpdaterCustomDataConvEn>().finishTracker(transducer.instanceRef()));
}

// ---- custom chain

HLTransducerParamConfigOpDataConvChain::HLTransducerParamConfigOpDataConvChain(const HLConfigTransducer &transducer,
                                                                               HLDataConvertersChainConfigSubOp *subOp)
    : HLTransducerParamConfigOp(transducer, updater<HLTransducerParamOpWgtUpdaterCustomDataConv>())
    , m_chain(subOp)
{}

QString HLTransducerParamConfigOpDataConvChain::mergeKey() const
{
    return m_chain.mergeKey(QStringLiteral("dict_trans_dataconv_"));
}

QString HLTransducerParamConfigOpDataConvChain::description() const
{
    return m_chain.description(
        paramTr(QT_TRANSLATE_NOOP("HLTransducerParamsWidget", "transducer '%1' custom data conversion formula"))
            .arg(transducerName()));
}

bool HLTransducerParamConfigOpDataConvChain::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *prev = dynamic_cast<const HLTransducerParamConfigOpDataConvChain *>(previous);
    return prev && HLTransducerParamConfigOp::canMergeWith(previous) && m_chain.canMergeWith(prev->m_chain);
}

bool HLTransducerParamConfigOpDataConvChain::mergeWith(HLConfigModificationOp *previous)
{
    auto *prev = dynamic_cast<HLTransducerParamConfigOpDataConvChain *>(previous);
    return prev && m_chain.mergeWith(prev->m_chain);
}

void HLTransducerParamConfigOpDataConvChain::execTransducer(HLConfigTransducer &transducer, AcqError &err)
{
    m_chain.exec(*transducer.customChain(), err);
}

void HLTransducerParamConfigOpDataConvChain::undoTransducer(HLConfigTransducer &transducer, AcqError &err)
{
    m_chain.undo(*transducer.customChain(), err);
}
