#include "hl/conv/dicts/hltransducertyperefconfigwidget.h"

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

HLTransducerTypeRefConfigOpSetType::HLTransducerTypeRefConfigOpSetType(const HLConfigTransducerTypeRef &ref,
                                                                       const HLConfigTransducerType *type)
    : m_oldRef(ref.instanceRef())
    , m_oldName(ref.type() ? ref.type()->displayName() : QString())
    , m_newName(type ? type->displayName() : QString())
{
    if (type)
        m_newRef = type->instanceRef();
    else
        m_newRef = HLObjectInstanceRef(m_oldRef.objType(), m_oldRef.scope(), m_oldRef.isTypeFixed());
}

QString HLTransducerTypeRefConfigOpSetType::description(const QString &parentName) const
{
    return HLConfigModificationOpsTextHelpers::changeText(parentName, tr("transducer type"),
                                                          m_oldRef.isValid() ? m_oldName : QString(),
                                                          m_newRef.isValid() ? m_newName : QString());
}

void HLTransducerTypeRefConfigOpSetType::apply(HLConfigTransducerTypeRef &ref, const HLObjectInstanceRef &target,
                                               AcqError &err)
{
    if (!target.isValid()) {
        ref.clear();
        return;
    }
    HLConfigTransducerTypes *types = ref.types();
    auto *type = types ? static_cast<HLConfigTransducerType *>(types->findByInstanceRef(target)) : nullptr;
    if (!type) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    ref.setType(type);
}

void HLTransducerTypeRefConfigOpSetType::exec(HLConfigTransducerTypeRef &ref, AcqError &err)
{
    apply(ref, m_newRef, err);
}

void HLTransducerTypeRefConfigOpSetType::undo(HLConfigTransducerTypeRef &ref, AcqError &err)
{
    apply(ref, m_oldRef, err);
}

const HLTransducerTypeRefConfigBgWgtUpdater &HLTransducerTypeRefConfigOpSetType::wgtUpdater() const
{
    class HLTransducerTypeRefConfigBgWgtUpdaterTransType final : public HLTransducerTypeRefConfigBgWgtUpdater
    {
    public:
        void update(HLTransducerTypeRefConfigWidget &widget, const HLTransducerTypeRefConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLTransducerTypeRefConfigBgWgtUpdaterTransType updater;
    return updater;
}

HLTransducerTypeRefConfigWidget::HLTransducerTypeRefConfigWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
    , m_ctl(new HLConfigObjectUiCtl(this, this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypeRefConfigWidget"));
    setConfigureOnClick(true);
}

HLTransducerTypeRefConfigWidget::~HLTransducerTypeRefConfigWidget()
{
    m_ctl->setObject(nullptr);
}

void HLTransducerTypeRefConfigWidget::setRef(HLConfigTransducerTypeRef *ref)
{
    m_ref = ref;
    m_ctl->setObject(ref);
}

void HLTransducerTypeRefConfigWidget::updateView()
{
    setText(m_ref ? m_ref->displayText() : QString(), true);
}

void HLTransducerTypeRefConfigWidget::objectAttached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    auto *ref = qobject_cast<HLConfigTransducerTypeRef *>(object);
    if (!ref)
        return;
    // The name follows a rename of the type, its removal and its return.
    connect(ref, &HLConfigTransducerTypeRef::typeParamsChanged, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
    connect(ref, &HLConfigTransducerTypeRef::typeRemoved, ctl, &HLConfigObjectUiCtl::uiDataUpdate);
}

void HLTransducerTypeRefConfigWidget::objectDetached(HLConfigObjectUiCtl *ctl, HLStoredObject *object)
{
    if (object)
        disconnect(object, nullptr, ctl, nullptr);
}

void HLTransducerTypeRefConfigWidget::configure()
{
    if (!m_ref || isReadOnly())
        return;
    const QPointer<HLConfigTransducerTypeRef> ref(m_ref);
    const bool withContext = ref->input() && ref->converterContext();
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
    if (!ref || ref != m_ref)
        return;
    m_executor.exec(*ref, new HLTransducerTypeRefConfigOpSetType(*ref, chosen));
}
