#include "hl/conv/dicts/hltransducerrefconfigwidget.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/dicts/hltransducerselectiondialog.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

namespace {
HLConfigTransducers *transducersOf(const HLConfigTransducerRef &ref)
{
    HLConfigDictionariesCtl *dicts = ref.root() ? HLConfigDictionariesCtl::fromRoot(ref.root()) : nullptr;
    return dicts ? dicts->transducers() : nullptr;
}
} // namespace

HLTransducerRefConfigOpSetTransducer::HLTransducerRefConfigOpSetTransducer(const HLConfigTransducerRef &ref,
                                                                           const HLConfigTransducer *transducer)
    : m_oldRef(ref.instanceRef())
    , m_oldName(ref.transducer() ? ref.transducer()->displayName() : QString())
    , m_newName(transducer ? transducer->displayName() : QString())
{
    if (transducer)
        m_newRef = transducer->instanceRef();
    else
        m_newRef = HLObjectInstanceRef(m_oldRef.objType(), m_oldRef.scope(), m_oldRef.isTypeFixed());
}

QString HLTransducerRefConfigOpSetTransducer::description(const QString &parentName) const
{
    return HLConfigModificationOpsTextHelpers::changeText(parentName, tr("transducer"),
                                                          m_oldRef.isValid() ? m_oldName : QString(),
                                                          m_newRef.isValid() ? m_newName : QString());
}

void HLTransducerRefConfigOpSetTransducer::apply(HLConfigTransducerRef &ref, const HLObjectInstanceRef &target,
                                                 AcqError &err)
{
    if (!target.isValid()) {
        ref.clear();
        return;
    }
    HLConfigTransducers *transducers = transducersOf(ref);
    auto *transducer =
        transducers ? static_cast<HLConfigTransducer *>(transducers->findByInstanceRef(target)) : nullptr;
    if (!transducer) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    ref.setTransducer(transducer);
}

void HLTransducerRefConfigOpSetTransducer::exec(HLConfigTransducerRef &ref, AcqError &err)
{
    apply(ref, m_newRef, err);
}

void HLTransducerRefConfigOpSetTransducer::undo(HLConfigTransducerRef &ref, AcqError &err)
{
    apply(ref, m_oldRef, err);
}

const HLTransducerRefConfigBgWgtUpdater &HLTransducerRefConfigOpSetTransducer::wgtUpdater() const
{
    class HLTransducerRefConfigBgWgtUpdaterTrans final : public HLTransducerRefConfigBgWgtUpdater
    {
    public:
        void update(HLTransducerRefConfigWidget &widget, const HLTransducerRefConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLTransducerRefConfigBgWgtUpdaterTrans updater;
    return updater;
}

HLTransducerRefConfigWidget::HLTransducerRefConfigWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
    , m_ctl(new HLConfigObjectUiCtl(this, this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerRefConfigWidget"));
    setConfigureOnClick(true);
}

HLTransducerRefConfigWidget::~HLTransducerRefConfigWidget()
{
    m_ctl->setObject(nullptr);
}

void HLTransducerRefConfigWidget::setRef(HLConfigTransducerRef *ref)
{
    m_ref = ref;
    m_ctl->setObject(ref);
}

void HLTransducerRefConfigWidget::updateView()
{
    setText(m_ref ? m_ref->displayText() : QString(), true);
}

void HLTransducerRefConfigWidget::objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    auto *ref = qobject_cast<HLConfigTransducerRef *>(object);
    if (!ref)
        return;
    // The name follows a rename or a new serial of the transducer, its removal and its return.
    connect(ref, &HLConfigTransducerRef::transducerParamsChanged, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
    connect(ref, &HLConfigTransducerRef::transducerRemoved, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
}

void HLTransducerRefConfigWidget::objectDetached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    if (object)
        disconnect(object, nullptr, ctl, nullptr);
}

void HLTransducerRefConfigWidget::configure()
{
    if (!m_ref || isReadOnly())
        return;
    const QPointer<HLConfigTransducerRef> ref(m_ref);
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
    if (!ref || ref != m_ref)
        return;
    m_executor.exec(*ref, new HLTransducerRefConfigOpSetTransducer(*ref, chosen));
}
