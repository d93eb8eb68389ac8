#include "hl/widgets/values/hlsetpointconditionconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QFormLayout>
#include <QLabel>

#include <cmath>

HLSetpointConditionTypeConfigBox::HLSetpointConditionTypeConfigBox(QWidget *parent)
    : HLEnumValueBox(HLConfigSetpointConditionTypes::all(), nullptr, parent)
{}

HLConfigSetpointConditionConfigSubOpSetType::HLConfigSetpointConditionConfigSubOpSetType(
    const HLConfigSetpointCondition &config, const HLConfigSetpointConditionType &type)
    : m_old(&config.type())
    , m_new(&type)
{}

QString HLConfigSetpointConditionConfigSubOpSetType::mergeKey() const
{
    return QStringLiteral("sp_cond_type");
}

QString HLConfigSetpointConditionConfigSubOpSetType::description(const QString &parentName) const
{
    return tr("Change %1 condition type from '%2' to '%3'").arg(parentName, m_old->displayName(), m_new->displayName());
}

void HLConfigSetpointConditionConfigSubOpSetType::exec(HLConfigSetpointCondition &config, AcqError &)
{
    config.setType(*m_new);
}

void HLConfigSetpointConditionConfigSubOpSetType::undo(HLConfigSetpointCondition &config, AcqError &)
{
    config.setType(*m_old);
}

namespace {
// Focuses one field of the condition editor after an undo or a redo.
template <QWidget *(*Field)(const HLSetpointConditionConfigWidget &)>
class HLSetpointConditionConfigWidgetOpFinishUpdaterField final : public HLSetpointConditionConfigWidgetOpFinishUpdater
{
public:
    void update(HLSetpointConditionConfigWidget &widget, const HLSetpointConditionConfigSubOp &,
                const HLConfigModificationOpAction &) const override
    {
        Field(widget)->setFocus(Qt::OtherFocusReason);
    }
};

QWidget *typeField(const HLSetpointConditionConfigWidget &w)
{
    return w.typeBox();
}
QWidget *upperField(const HLSetpointConditionConfigWidget &w)
{
    return w.upperThresholdBox();
}
QWidget *lowerField(const HLSetpointConditionConfigWidget &w)
{
    return w.lowerThresholdBox();
}
QWidget *hystField(const HLSetpointConditionConfigWidget &w)
{
    return w.hystBox();
}

using HLSetpointConditionConfigWidgetOpFinishUpdaterType =
    HLSetpointConditionConfigWidgetOpFinishUpdaterField<typeField>;
using HLSetpointConditionConfigWidgetOpFinishUpdaterUpperThreshold =
    HLSetpointConditionConfigWidgetOpFinishUpdaterField<upperField>;
using HLSetpointConditionConfigWidgetOpFinishUpdaterLowerThreshold =
    HLSetpointConditionConfigWidgetOpFinishUpdaterField<lowerField>;
using HLSetpointConditionConfigWidgetOpFinishUpdaterHyst =
    HLSetpointConditionConfigWidgetOpFinishUpdaterField<hystField>;
} // namespace

const HLSetpointConditionConfigWidgetOpFinishUpdater &HLConfigSetpointConditionConfigSubOpSetType::wgtUpdater() const
{
    static const HLSetpointConditionConfigWidgetOpFinishUpdaterType updater;
    return updater;
}

HLSetpointConditionConfigSubOpNumber::HLSetpointConditionConfigSubOpNumber(double oldValue, double newValue)
    : m_old(oldValue)
    , m_new(newValue)
{}

bool HLSetpointConditionConfigSubOpNumber::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

QString HLSetpointConditionConfigSubOpNumber::numberText(const QString &text, const QString &parentName) const
{
    const QLocale locale = QTranslationSwitch::instance()->locale();
    return text.arg(parentName, locale.toString(m_old, 'g', 6), locale.toString(m_new, 'g', 6));
}

HLConfigSetpointConditionConfigSubOpSetUpperThreshold::HLConfigSetpointConditionConfigSubOpSetUpperThreshold(
    const HLConfigSetpointCondition &config, double value)
    : HLSetpointConditionConfigSubOpNumber(config.upperThreshold(), value)
{}

QString HLConfigSetpointConditionConfigSubOpSetUpperThreshold::mergeKey() const
{
    return QStringLiteral("sp_upper_thresh");
}

QString HLConfigSetpointConditionConfigSubOpSetUpperThreshold::description(const QString &parentName) const
{
    return numberText(tr("Change %1 upper threshold from %2 to %3"), parentName);
}

void HLConfigSetpointConditionConfigSubOpSetUpperThreshold::exec(HLConfigSetpointCondition &config, AcqError &)
{
    config.setUpperThreshold(m_new);
}

void HLConfigSetpointConditionConfigSubOpSetUpperThreshold::undo(HLConfigSetpointCondition &config, AcqError &)
{
    config.setUpperThreshold(m_old);
}

const HLSetpointConditionConfigWidgetOpFinishUpdater &
HLConfigSetpointConditionConfigSubOpSetUpperThreshold::wgtUpdater() const
{
    static const HLSetpointConditionConfigWidgetOpFinishUpdaterUpperThreshold updater;
    return updater;
}

HLConfigSetpointConditionConfigSubOpSetLowerThreshold::HLConfigSetpointConditionConfigSubOpSetLowerThreshold(
    const HLConfigSetpointCondition &config, double value)
    : HLSetpointConditionConfigSubOpNumber(config.lowerThreshold(), value)
{}

QString HLConfigSetpointConditionConfigSubOpSetLowerThreshold::mergeKey() const
{
    return QStringLiteral("sp_lower_thresh");
}

QString HLConfigSetpointConditionConfigSubOpSetLowerThreshold::description(const QString &parentName) const
{
    return numberText(tr("Change %1 lower threshold from %2 to %3"), parentName);
}

void HLConfigSetpointConditionConfigSubOpSetLowerThreshold::exec(HLConfigSetpointCondition &config, AcqError &)
{
    config.setLowerThreshold(m_new);
}

void HLConfigSetpointConditionConfigSubOpSetLowerThreshold::undo(HLConfigSetpointCondition &config, AcqError &)
{
    config.setLowerThreshold(m_old);
}

const HLSetpointConditionConfigWidgetOpFinishUpdater &
HLConfigSetpointConditionConfigSubOpSetLowerThreshold::wgtUpdater() const
{
    static const HLSetpointConditionConfigWidgetOpFinishUpdaterLowerThreshold updater;
    return updater;
}

HLConfigSetpointConditionConfigSubOpSetHyst::HLConfigSetpointConditionConfigSubOpSetHyst(
    const HLConfigSetpointCondition &config, double value)
    : HLSetpointConditionConfigSubOpNumber(config.hyst(), value)
{}

QString HLConfigSetpointConditionConfigSubOpSetHyst::mergeKey() const
{
    return QStringLiteral("sp_hyst");
}

QString HLConfigSetpointConditionConfigSubOpSetHyst::description(const QString &parentName) const
{
    return numberText(tr("Change %1 hysteresis from %2 to %3"), parentName);
}

void HLConfigSetpointConditionConfigSubOpSetHyst::exec(HLConfigSetpointCondition &config, AcqError &)
{
    config.setHyst(m_new);
}

void HLConfigSetpointConditionConfigSubOpSetHyst::undo(HLConfigSetpointCondition &config, AcqError &)
{
    config.setHyst(m_old);
}

const HLSetpointConditionConfigWidgetOpFinishUpdater &HLConfigSetpointConditionConfigSubOpSetHyst::wgtUpdater() const
{
    static const HLSetpointConditionConfigWidgetOpFinishUpdaterHyst updater;
    return updater;
}

HLSetpointConditionOpDelayTime::HLSetpointConditionOpDelayTime(HLTimeOptionalLenConfigSubOp *child, bool activation)
    : HLConfigModificationSubOpProxy(child)
    , m_activation(activation)
{}

QString HLSetpointConditionOpDelayTime::childName(const QString &parentName) const
{
    return tr("%1 %2 delay").arg(m_activation ? tr("activation") : tr("deactivation"), parentName);
}

HLConfigTimeOptionalLen &HLSetpointConditionOpDelayTime::childConfig(HLConfigSetpointCondition &config) const
{
    return m_activation ? *config.activateDelay() : *config.deactivateDelay();
}

HLTimeOptionalLenConfigWidget *
HLSetpointConditionOpDelayTime::childWidget(HLSetpointConditionConfigWidget &widget) const
{
    HLTimeOptionalLenConfigWidget *editor =
        m_activation ? widget.activationDelayEditor() : widget.deactivationDelayEditor();
    editor->setFocus(Qt::OtherFocusReason);
    return editor;
}

void HLSetpointConditionConfigOpExecDelay::bindChild(bool editEnabled)
{
    HLConfigSetpointCondition *condition = m_owner->conditionConfig();
    if (!condition)
        return;
    HLTimeOptionalLenConfigWidget *editor =
        m_activation ? m_owner->activationDelayEditor() : m_owner->deactivationDelayEditor();
    editor->setConfig(m_activation ? condition->activateDelay() : condition->deactivateDelay(), editEnabled);
    editor->setSubOpExecutor(this);
}

bool HLSetpointConditionConfigOpExecDelay::exec(HLConfigTimeOptionalLen &, HLTimeOptionalLenConfigSubOp *subOp)
{
    return m_owner->execSubOp(new HLSetpointConditionOpDelayTime(subOp, m_activation));
}

namespace {
HLDoubleSpinBox *numberBox(QWidget *parent, const char *name, int decimals)
{
    auto *box = new HLDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(-99999, 99999);
    return box;
}
} // namespace

HLSetpointConditionConfigWidget::HLSetpointConditionConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLSetpointConditionConfigWidget"));
    resize(250, 167);
    m_form = new QFormLayout(this);
    m_form->setObjectName(QStringLiteral("formLayout"));
    m_form->setContentsMargins(0, 0, 0, 0);
    static const char *const labelNames[] = {"label", "label_2", "label_3", "label_4", "label_5", "label_6"};
    for (int i = 0; i < 6; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QLatin1String(labelNames[i]));
    }
    m_type = new HLSetpointConditionTypeConfigBox(this);
    m_type->setObjectName(QStringLiteral("conditionType"));
    m_upper = numberBox(this, "upperThreshold", 3);
    m_lower = numberBox(this, "lowerThreshold", 3);
    m_hyst = numberBox(this, "hysteresis", 6);
    m_activationDelay = new HLTimeOptionalLenConfigWidget(this);
    m_activationDelay->setObjectName(QStringLiteral("activationDelay"));
    m_deactivationDelay = new HLTimeOptionalLenConfigWidget(this);
    m_deactivationDelay->setObjectName(QStringLiteral("deactivationDelay"));
    QWidget *fields[] = {m_type, m_upper, m_lower, m_hyst, m_activationDelay, m_deactivationDelay};
    for (int i = 0; i < 6; ++i)
        m_form->addRow(m_labels[i], fields[i]);
    retranslateUi();

    m_activationExec.reset(new HLSetpointConditionConfigOpExecDelay(this, true));
    m_deactivationExec.reset(new HLSetpointConditionConfigOpExecDelay(this, false));
    connect(m_type, &HLComboBox::currentItemChanged, this, &HLSetpointConditionConfigWidget::setConditionType);
    connect(m_upper, &HLDoubleSpinBox::currentNumberChanged, this, &HLSetpointConditionConfigWidget::setUpperThreshold);
    connect(m_lower, &HLDoubleSpinBox::currentNumberChanged, this, &HLSetpointConditionConfigWidget::setLowerThreshold);
    connect(m_hyst, &HLDoubleSpinBox::currentNumberChanged, this, &HLSetpointConditionConfigWidget::setHyst);
    updateCondUiState();
}

HLSetpointConditionConfigWidget::~HLSetpointConditionConfigWidget() = default;

void HLSetpointConditionConfigWidget::setConfig(HLConfigSetpointCondition *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_activationExec->bindChild(editEnabled);
    m_deactivationExec->bindChild(editEnabled);
    uiUpdate();
}

void HLSetpointConditionConfigWidget::setDataDescr(const HLConfigChannelDataDescr *descr)
{
    for (const QMetaObject::Connection &c : qAsConst(m_descrConnections))
        disconnect(c);
    m_descrConnections.clear();
    m_descr = descr;
    if (descr) {
        m_descrConnections << connect(descr, &HLConfigChannelDataDescr::valueRangeChanged, this,
                                      &HLSetpointConditionConfigWidget::updateDataDescr);
        m_descrConnections << connect(descr, &HLConfigChannelDataDescr::valueUnitChanged, this,
                                      &HLSetpointConditionConfigWidget::updateDataDescr);
    }
    updateDataDescr();
}

void HLSetpointConditionConfigWidget::updateDataDescr()
{
    if (!m_descr)
        return;
    const double max = m_descr->maxValue();
    const double min = m_descr->minValue();
    const QString suffix = QLatin1Char(' ') + m_descr->valueUnit().symbol();
    {
        // Narrower ranges clip what the fields show, never the stored condition.
        HLConfigWidgetUpdateGuard guard(m_applyingDescr);
        for (HLDoubleSpinBox *box : {m_lower, m_upper}) {
            box->setRange(min, max);
            box->setSuffix(suffix);
        }
        m_hyst->setRange(0, std::fabs(max - min));
        m_hyst->setSuffix(suffix);
    }
}

void HLSetpointConditionConfigWidget::updateFromConfig()
{
    HLConfigSetpointCondition *cfg = conditionConfig();
    if (!cfg)
        return;
    m_type->setValue(&cfg->type());
    m_upper->setValue(cfg->upperThreshold());
    m_lower->setValue(cfg->lowerThreshold());
    m_hyst->setValue(cfg->hyst());
    updateCondUiState();
}

void HLSetpointConditionConfigWidget::updateCondUiState()
{
    const HLConfigSetpointConditionType *t = m_type->value();
    const bool edit = isEditEnabled();
    const bool upper = t && t->usesUpper();
    const bool lower = t && t->usesLower();
    m_type->setEnabled(edit);
    m_upper->setEnabled(edit && upper);
    m_lower->setEnabled(edit && lower);
    m_hyst->setEnabled(edit && (upper || lower));
    m_activationDelay->setEnabled(edit && (upper || lower));
    m_deactivationDelay->setEnabled(edit && (upper || lower));
}

void HLSetpointConditionConfigWidget::editEnabledChanged(bool enabled)
{
    m_activationDelay->setEditEnabled(enabled);
    m_deactivationDelay->setEditEnabled(enabled);
    updateCondUiState();
}

void HLSetpointConditionConfigWidget::retranslateUi()
{
    m_labels[0]->setText(tr("Condition"));
    m_labels[1]->setText(tr("Upper Threshold"));
    m_labels[2]->setText(tr("Under Threshold"));
    m_labels[3]->setText(tr("Hysteresis"));
    m_labels[4]->setText(tr("Activation delay"));
    m_labels[5]->setText(tr("Deactivation delay"));
}

void HLSetpointConditionConfigWidget::setConditionType()
{
    if (!modifyAllowed())
        return;
    if (const HLConfigSetpointConditionType *type = m_type->value())
        execSubOp(new HLConfigSetpointConditionConfigSubOpSetType(*conditionConfig(), *type));
    updateCondUiState();
}

void HLSetpointConditionConfigWidget::setUpperThreshold()
{
    if (!modifyAllowed() || m_applyingDescr)
        return;
    execSubOp(new HLConfigSetpointConditionConfigSubOpSetUpperThreshold(*conditionConfig(), m_upper->value()));
}

void HLSetpointConditionConfigWidget::setLowerThreshold()
{
    if (!modifyAllowed() || m_applyingDescr)
        return;
    execSubOp(new HLConfigSetpointConditionConfigSubOpSetLowerThreshold(*conditionConfig(), m_lower->value()));
}

void HLSetpointConditionConfigWidget::setHyst()
{
    if (!modifyAllowed() || m_applyingDescr)
        return;
    execSubOp(new HLConfigSetpointConditionConfigSubOpSetHyst(*conditionConfig(), m_hyst->value()));
}
