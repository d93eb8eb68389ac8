#include "hl/conv/dicts/hltransducertyperefconfigwidget.h"

#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/conv/dicts/hltransducertypeselectiondialog.h"

HLTransducerTypeRefConfigOpSetType::HLTransducerTypeRefConfigOpSetType(const HLConfigTransducerTypeRef &ref,
                                                                       const HLConfigTransducerType *type)
    : m_change(ref, ref.type(), type)
{}

QString HLTransducerTypeRefConfigOpSetType::description(const QString &parentName) const
{
    return m_change.description(parentName, tr("transducer type"));
}

void HLTransducerTypeRefConfigOpSetType::apply(HLConfigTransducerTypeRef &ref, bool undo, AcqError &err) const
{
    const HLObjectInstanceRef &target = m_change.target(undo);
    if (!target.isValid()) {
        ref.clear();
        return;
    }
    if (auto *type = static_cast<HLConfigTransducerType *>(HLDictionaryRefTargetChange::find(ref.types(), target, err)))
        ref.setType(type);
}

void HLTransducerTypeRefConfigOpSetType::exec(HLConfigTransducerTypeRef &ref, AcqError &err)
{
    apply(ref, false, err);
}

void HLTransducerTypeRefConfigOpSetType::undo(HLConfigTransducerTypeRef &ref, AcqError &err)
{
    apply(ref, true, err);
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
    if (!ref || ref != this->ref())
        return;
    m_executor.exec(*ref, new HLTransducerTypeRefConfigOpSetType(*ref, chosen));
}
