#include "hl/dataview/grapheditors/hlspectrumgraphvaluedbscaleconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace {
HLSpectrumGraphValueDbScaleConfigSubOp::Show focusShow(QWidget *(*control)(HLSpectrumGraphValueDbScaleConfigWidget &))
{
    return [control](QWidget &widget, const HLConfigModificationOpAction &) {
        if (auto *editor = qobject_cast<HLSpectrumGraphValueDbScaleConfigWidget *>(&widget))
            control(*editor)->setFocus(Qt::OtherFocusReason);
    };
}
} // namespace

HLSpectrumGraphValueDbScaleConfigSubOpSetDbScaleEnabled::HLSpectrumGraphValueDbScaleConfigSubOpSetDbScaleEnabled(
    bool oldEnabled, bool newEnabled)
{
    key = QStringLiteral("dbscale_en");
    describe = [newEnabled](const QString &name, const std::any &) {
        return HLSpectrumGraphValueDbScaleConfigWidget::tr("%1 %2 decibel scale")
            .arg(HLConfigModificationOpsTextHelpers::enableText(newEnabled), name);
    };
    apply = [newEnabled](HLSpectrumGraphValueDbScaleConfig &scale, AcqError &) { scale.setEnabled(newEnabled); };
    show = focusShow([](HLSpectrumGraphValueDbScaleConfigWidget &w) -> QWidget * { return w.enabledBox(); });
    changes = oldEnabled != newEnabled;
}

HLSpectrumGraphValueDbScaleConfigSubOpSetDbZeroType::HLSpectrumGraphValueDbScaleConfigSubOpSetDbZeroType(
    const HLSpectrumGraphDbScaleZeroPointType &oldType, const HLSpectrumGraphDbScaleZeroPointType &newType)
{
    key = QStringLiteral("dbscale_zerotype");
    const HLSpectrumGraphDbScaleZeroPointType *from = &oldType;
    const HLSpectrumGraphDbScaleZeroPointType *to = &newType;
    describe = [from, to](const QString &name, const std::any &) {
        return HLSpectrumGraphValueDbScaleConfigWidget::tr("Change %1 decibel zero type from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to](HLSpectrumGraphValueDbScaleConfig &scale, AcqError &) { scale.setZeroType(*to); };
    show = focusShow([](HLSpectrumGraphValueDbScaleConfigWidget &w) -> QWidget * { return w.zeroTypeBox(); });
    changes = oldType != newType;
}

// HLSpectrumGraphValueAxisDbZeroTypeBox

HLSpectrumGraphValueAxisDbZeroTypeBox::HLSpectrumGraphValueAxisDbZeroTypeBox(QWidget *parent)
    : HLComboBox(parent)
{
    qRegisterMetaType<const HLSpectrumGraphDbScaleZeroPointType *>("const HLSpectrumGraphDbScaleZeroPointType *");
    for (const HLSpectrumGraphDbScaleZeroPointType *type : HLSpectrumGraphDbScaleZeroPointTypes::types())
        addItem(type->displayName(), QVariant::fromValue(type));
    setCurrentType(HLSpectrumGraphDbScaleZeroPointTypes::maxSignal());
}

const HLSpectrumGraphDbScaleZeroPointType *HLSpectrumGraphValueAxisDbZeroTypeBox::currentType() const
{
    return currentIndex() < 0 ? nullptr : currentData().value<const HLSpectrumGraphDbScaleZeroPointType *>();
}

void HLSpectrumGraphValueAxisDbZeroTypeBox::setCurrentType(const HLSpectrumGraphDbScaleZeroPointType &type)
{
    int found = 0;
    for (int i = 0; i < count(); ++i) {
        const auto *t = itemData(i).value<const HLSpectrumGraphDbScaleZeroPointType *>();
        if (t && *t == type) {
            found = i;
            break;
        }
    }
    setCurrentIndex(found);
}

void HLSpectrumGraphValueAxisDbZeroTypeBox::retranslateUi()
{
    for (int i = 0; i < count(); ++i)
        if (const auto *t = itemData(i).value<const HLSpectrumGraphDbScaleZeroPointType *>())
            setItemText(i, t->displayName());
}

// HLSpectrumGraphValueDbScaleConfigWidget

HLSpectrumGraphValueDbScaleConfigWidget::HLSpectrumGraphValueDbScaleConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLSpectrumGraphValueDbScaleConfigWidget"));
    resize(300, 50);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_enabledLabel = new QLabel(this);
    m_enabledLabel->setObjectName(QStringLiteral("label"));
    m_enabled = new QCheckBox(this);
    m_enabled->setObjectName(QStringLiteral("dbScaleEn"));
    form->addRow(m_enabledLabel, m_enabled);
    m_zeroTypeLabel = new QLabel(this);
    m_zeroTypeLabel->setObjectName(QStringLiteral("label_2"));
    m_zeroType = new HLSpectrumGraphValueAxisDbZeroTypeBox(this);
    m_zeroType->setObjectName(QStringLiteral("dbZeroLvlType"));
    form->addRow(m_zeroTypeLabel, m_zeroType);
    retranslateUi();
}

void HLSpectrumGraphValueDbScaleConfigWidget::setConfig(HLSpectrumGraphValueDbScaleConfig *dbScale, bool editEnabled)
{
    // Unique: an editor bound again still makes one edit per change.
    connect(m_enabled, &QCheckBox::stateChanged, this, &HLSpectrumGraphValueDbScaleConfigWidget::setDbScaleEnabled,
            Qt::UniqueConnection);
    connect(m_zeroType, &HLComboBox::currentItemChanged, this, &HLSpectrumGraphValueDbScaleConfigWidget::setDbZeroType,
            Qt::UniqueConnection);
    HLBaseConfigWidget::setConfig(dbScale, editEnabled, true);
    editEnabledChanged(editEnabled);
}

void HLSpectrumGraphValueDbScaleConfigWidget::updateFromConfig()
{
    const HLSpectrumGraphValueDbScaleConfig *dbScale = dbScaleConfig();
    if (!dbScale)
        return;
    m_enabled->setChecked(dbScale->isEnabled());
    m_zeroType->setCurrentType(dbScale->zeroType());
}

void HLSpectrumGraphValueDbScaleConfigWidget::editEnabledChanged(bool enabled)
{
    m_enabled->setEnabled(enabled);
    m_zeroType->setEnabled(enabled);
}

void HLSpectrumGraphValueDbScaleConfigWidget::retranslateUi()
{
    m_enabledLabel->setText(tr("Enabled"));
    m_zeroTypeLabel->setText(tr("Zero Level Type"));
    m_enabled->setText(QString());
}

void HLSpectrumGraphValueDbScaleConfigWidget::setDbScaleEnabled()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLSpectrumGraphValueDbScaleConfigSubOpSetDbScaleEnabled(dbScaleConfig()->isEnabled(),
                                                                       m_enabled->isChecked()));
    // A change the owner dropped or refused leaves the controls as the configuration is.
    uiUpdate();
}

void HLSpectrumGraphValueDbScaleConfigWidget::setDbZeroType()
{
    const HLSpectrumGraphDbScaleZeroPointType *type = m_zeroType->currentType();
    if (!modifyAllowed() || !type)
        return;
    submitEdit(HLSpectrumGraphValueDbScaleConfigSubOpSetDbZeroType(dbScaleConfig()->zeroType(), *type));
    uiUpdate();
}
