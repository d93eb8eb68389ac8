/*
 * Switches an optional text on or off through one check box. A click runs setTextEnabled(), which
 * packs the old and new state into an edit and submits it instead of writing the configuration
 * itself, while updateFromConfig() carries the value the other way. init() has to come first, as
 * it supplies the configuration and connects the box.
 */
#include "hl/dataview/appear/hloptionaltextlinevalueconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>

HLOptionalTextLineValueConfigSubOpSetEnabled::HLOptionalTextLineValueConfigSubOpSetEnabled(bool oldEnabled,
                                                                                           bool newEnabled)
{
    key = QStringLiteral("opttext_en");
    describe = [newEnabled](const QString &name, const std::any &) {
        // Both arguments are filled in one pass, so a name that itself contains %2 is left intact.
        return HLOptionalTextLineValueConfigWidget::tr("%2 %1").arg(
            name, HLConfigModificationOpsTextHelpers::enableText(newEnabled));
    };
    apply = [newEnabled](HLConfigOptionalTextValue &config, AcqError &) { config.setEnabled(newEnabled); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLOptionalTextLineValueConfigWidget &>(widget).enabledBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldEnabled != newEnabled;
}

HLOptionalTextLineValueConfigWidget::HLOptionalTextLineValueConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLOptionalTextLineValueConfigWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_en = new QCheckBox(this);
    m_en->setObjectName(QStringLiteral("en"));
    layout->addWidget(m_en);
}

void HLOptionalTextLineValueConfigWidget::init(HLConfigOptionalTextValue *config, bool editEnabled)
{
    // A repeated init() would otherwise leave two connections, and one click would submit two
    // edits.
    disconnect(m_connection);
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    editEnabledChanged(editEnabled);
    if (editEnabled)
        m_connection =
            connect(m_en, &QCheckBox::stateChanged, this, &HLOptionalTextLineValueConfigWidget::setTextEnabled);
}

void HLOptionalTextLineValueConfigWidget::updateFromConfig()
{
    if (HLConfigOptionalTextValue *text = textConfig())
        m_en->setChecked(text->isEnabled());
}

void HLOptionalTextLineValueConfigWidget::editEnabledChanged(bool editable)
{
    m_en->setEnabled(editable);
}

void HLOptionalTextLineValueConfigWidget::setTextEnabled()
{
    if (!modifyAllowed())
        return;
    // The old state is read from the configuration, not the box, so a box that already agrees with
    // it gives an edit with changes false.
    submitEdit(HLOptionalTextLineValueConfigSubOpSetEnabled(textConfig()->isEnabled(), m_en->isChecked()));
    uiUpdate();
}
