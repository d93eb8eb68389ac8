/*
 * Shows one setpoint condition in a form and turns what the user changes into edit objects, which
 * carry a key, a description, the change itself and a way back to the field. A field's signal runs
 * its slot, which builds the edit from the stored condition and the field's value and passes it to
 * submitEdit. In the other direction updateFromConfig copies the stored values into the fields,
 * and updateCondUiState enables those that the chosen kind uses. The two delays have child editors
 * with their own hosts. updateDataDescr and the number slots share a flag that keeps range changes
 * from becoming edits.
 */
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
{
    // The lambdas below keep these addresses and no copies, so both type objects must outlive the
    // edit. The old type is taken now, because the condition names the new one once the edit is
    // applied.
    const HLConfigSetpointConditionType *oldType = &config.type();
    const HLConfigSetpointConditionType *newType = &type;
    key = QStringLiteral("sp_cond_type");
    describe = [oldType, newType](const QString &name, const std::any &) {
        return HLSetpointConditionConfigWidget::tr("Change %1 condition type from '%2' to '%3'")
            .arg(name, oldType->displayName(), newType->displayName());
    };
    apply = [newType](HLConfigSetpointCondition &condition, AcqError &) { condition.setType(*newType); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLSetpointConditionConfigWidget &>(widget).typeBox()->setFocus(Qt::OtherFocusReason);
    };
    // Kinds are compared by address, which relies on there being one object per kind.
    changes = oldType != newType;
}

// Builds the edit that the three numbers share; the derived structs supply key, text, setter and
// field. The text is kept as a plain pointer until describe runs, so pass a string literal. The
// member pointers are applied to the condition or widget handed in later, not to one held here.
HLSetpointConditionConfigSubOpNumber::HLSetpointConditionConfigSubOpNumber(const QString &numberKey, const char *text,
                                                                           double oldValue, double newValue,
                                                                           Setter set, Field field)
{
    key = numberKey;
    describe = [text, oldValue, newValue](const QString &name, const std::any &) {
        const QLocale locale = QTranslationSwitch::instance()->locale();
        // The translation is looked up when the description is asked for, so it follows the
        // current language. Format 'g' with 6 gives six significant digits: 12.345678 reads
        // 12.3457 in English, while apply still writes the full number. One arg call fills in the
        // three values, so a name that contains %2 stays as it is.
        return HLSetpointConditionConfigWidget::tr(text).arg(name, locale.toString(oldValue, 'g', 6),
                                                             locale.toString(newValue, 'g', 6));
    };
    apply = [set, newValue](HLConfigSetpointCondition &condition, AcqError &) { (condition.*set)(newValue); };
    show = [field](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<HLSetpointConditionConfigWidget &>(widget).*field)()->setFocus(Qt::OtherFocusReason);
    };
    // Numbers that fuzzyEqual takes as equal count as no change, so tiny rounding differences need
    // not become edits.
    changes = !Acq::fuzzyEqual(oldValue, newValue);
}

// QT_TRANSLATE_NOOP leaves the literal as it is and marks it for the translation tools. Its
// context must be the widget's class name, since the base looks the text up with that class's tr.
HLConfigSetpointConditionConfigSubOpSetUpperThreshold::HLConfigSetpointConditionConfigSubOpSetUpperThreshold(
    const HLConfigSetpointCondition &config, double value)
    : HLSetpointConditionConfigSubOpNumber(QStringLiteral("sp_upper_thresh"),
                                           QT_TRANSLATE_NOOP("HLSetpointConditionConfigWidget",
                                                             "Change %1 upper threshold from %2 to %3"),
                                           config.upperThreshold(), value,
                                           &HLConfigSetpointCondition::setUpperThreshold,
                                           &HLSetpointConditionConfigWidget::upperThresholdBox)
{}

HLConfigSetpointConditionConfigSubOpSetLowerThreshold::HLConfigSetpointConditionConfigSubOpSetLowerThreshold(
    const HLConfigSetpointCondition &config, double value)
    : HLSetpointConditionConfigSubOpNumber(QStringLiteral("sp_lower_thresh"),
                                           QT_TRANSLATE_NOOP("HLSetpointConditionConfigWidget",
                                                             "Change %1 lower threshold from %2 to %3"),
                                           config.lowerThreshold(), value,
                                           &HLConfigSetpointCondition::setLowerThreshold,
                                           &HLSetpointConditionConfigWidget::lowerThresholdBox)
{}

HLConfigSetpointConditionConfigSubOpSetHyst::HLConfigSetpointConditionConfigSubOpSetHyst(
    const HLConfigSetpointCondition &config, double value)
    : HLSetpointConditionConfigSubOpNumber(
          QStringLiteral("sp_hyst"),
          QT_TRANSLATE_NOOP("HLSetpointConditionConfigWidget", "Change %1 hysteresis from %2 to %3"), config.hyst(),
          value, &HLConfigSetpointCondition::setHyst, &HLSetpointConditionConfigWidget::hystBox)
{}

namespace {
// Tells a host how a delay is named, found in a condition and brought into view. It runs in the
// widget's initializer list, before the editors exist, so the lambdas capture the flag alone and
// take the editor from the widget they are given.
HLSetpointConditionOpDelayTime delayHost(HLSetpointConditionConfigWidget *owner, bool activation)
{
    return HLSetpointConditionOpDelayTime(
        owner, QStringLiteral("sp_delaytime_"),
        [activation](const QString &parentName) {
            // The kind of delay comes first, then the parent's name: a parent called Pump gives
            // "activation Pump delay" in English.
            return HLSetpointConditionConfigWidget::tr("%1 %2 delay")
                .arg(activation ? HLSetpointConditionConfigWidget::tr("activation")
                                : HLSetpointConditionConfigWidget::tr("deactivation"),
                     parentName);
        },
        [activation](HLConfigSetpointCondition &condition, AcqError &) {
            // Looked up afresh in the condition passed in, so this lambda holds no pointer to a
            // delay between edits.
            return activation ? condition.activateDelay() : condition.deactivateDelay();
        },
        [activation](QWidget &w) -> QWidget * {
            auto &condition = static_cast<HLSetpointConditionConfigWidget &>(w);
            HLTimeOptionalLenConfigWidget *editor =
                activation ? condition.activationDelayEditor() : condition.deactivationDelayEditor();
            editor->setFocus(Qt::OtherFocusReason);
            return editor;
        });
}

// The range set here is a first one; updateDataDescr replaces it once a descriptor is known.
HLDoubleSpinBox *numberBox(QWidget *parent, const char *name, int decimals)
{
    auto *box = new HLDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(-99999, 99999);
    return box;
}
} // namespace

// The two delay hosts are members because setConfig gives their addresses to the delay editors.
// They are built before the body runs, when the field pointers have no value yet.
HLSetpointConditionConfigWidget::HLSetpointConditionConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_activationExec(delayHost(this, true))
    , m_deactivationExec(delayHost(this, false))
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
    // This order gives the rows and must match the indexes in retranslateUi: entry 3 is the
    // hysteresis and pairs with m_labels[3].
    QWidget *fields[] = {m_type, m_upper, m_lower, m_hyst, m_activationDelay, m_deactivationDelay};
    for (int i = 0; i < 6; ++i)
        m_form->addRow(m_labels[i], fields[i]);
    retranslateUi();

    // Connected after the number fields have got their ranges, so signals from that setup reach no
    // slot.
    connect(m_type, &HLComboBox::currentItemChanged, this, &HLSetpointConditionConfigWidget::setConditionType);
    connect(m_upper, &HLDoubleSpinBox::currentNumberChanged, this, &HLSetpointConditionConfigWidget::setUpperThreshold);
    connect(m_lower, &HLDoubleSpinBox::currentNumberChanged, this, &HLSetpointConditionConfigWidget::setLowerThreshold);
    connect(m_hyst, &HLDoubleSpinBox::currentNumberChanged, this, &HLSetpointConditionConfigWidget::setHyst);
    updateCondUiState();
}

HLSetpointConditionConfigWidget::~HLSetpointConditionConfigWidget() = default;

// Binds the base first, then the delay editors, and refreshes last, so that the refresh finds the
// new condition in place.
void HLSetpointConditionConfigWidget::setConfig(HLConfigSetpointCondition *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    if (config) {
        m_activationDelay->setConfig(config->activateDelay(), editEnabled);
        // The delay's changes go to its host, which presents them as edits of the whole condition.
        m_activationDelay->setEditHost(&m_activationExec);
        m_deactivationDelay->setConfig(config->deactivateDelay(), editEnabled);
        m_deactivationDelay->setEditHost(&m_deactivationExec);
    }
    uiUpdate();
}

// Can be called again for another channel or with null. With null the fields keep the range and
// unit they had, since updateDataDescr then returns at once.
void HLSetpointConditionConfigWidget::setDataDescr(const HLConfigChannelDataDescr *descr)
{
    // Without this a former descriptor would go on calling updateDataDescr, and setting the same
    // one twice would run it twice per signal.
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
    // The QPointer turns null when the descriptor is deleted, so this covers that case as well as
    // a null passed in.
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
        // The hysteresis is a distance, so it runs from 0 to the span: a channel range of -50 to
        // 150 gives 0 to 200. fabs keeps the upper end from going negative if max is below min.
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
    // Must follow setValue on the type box, because the kind is read from the box and not from the
    // condition.
    updateCondUiState();
}

// A kind that uses just the upper threshold leaves the lower one disabled but enables the
// hysteresis and both delays. A kind that uses neither, or no kind at all, leaves the type box
// alone usable, so that another can be chosen.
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

// The argument goes to the delay editors, but updateCondUiState asks isEditEnabled, so the base
// must hold the new state by the time this runs.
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

// The edit is built while the condition still holds the old kind. updateDataDescr leaves the type
// box alone, so m_applyingDescr needs no test here.
void HLSetpointConditionConfigWidget::setConditionType()
{
    if (!modifyAllowed())
        return;
    if (const HLConfigSetpointConditionType *type = m_type->value())
        submitEdit(HLConfigSetpointConditionConfigSubOpSetType(*conditionConfig(), *type));
    updateCondUiState();
}

// The old number comes from the condition, the new one from the field: with 10 stored and 12
// entered the edit goes from 10 to 12.
void HLSetpointConditionConfigWidget::setUpperThreshold()
{
    if (!modifyAllowed() || m_applyingDescr)
        return;
    submitEdit(HLConfigSetpointConditionConfigSubOpSetUpperThreshold(*conditionConfig(), m_upper->value()));
}

void HLSetpointConditionConfigWidget::setLowerThreshold()
{
    if (!modifyAllowed() || m_applyingDescr)
        return;
    submitEdit(HLConfigSetpointConditionConfigSubOpSetLowerThreshold(*conditionConfig(), m_lower->value()));
}

// A narrower channel can clamp this field too: if the span shrinks to 50, a shown 80 becomes 50,
// and the flag keeps that from being submitted.
void HLSetpointConditionConfigWidget::setHyst()
{
    if (!modifyAllowed() || m_applyingDescr)
        return;
    submitEdit(HLConfigSetpointConditionConfigSubOpSetHyst(*conditionConfig(), m_hyst->value()));
}
