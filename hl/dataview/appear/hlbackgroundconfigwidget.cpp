/*
 * Shows a background's colour in one swatch and turns a newly picked colour into a mergeable edit
 * for the owner's host. The swatch's signal leads to setBgColor, which submits the edit and then
 * refreshes, while updateFromConfig carries the colour the other way.
 */
#include "hl/dataview/appear/hlbackgroundconfigwidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"

#include <QVBoxLayout>

HLBackgroundConfigOpSetBgColor::HLBackgroundConfigOpSetBgColor(const HLConfigBrush &oldBrush,
                                                               const HLConfigBrush &newBrush)
{
    key = QStringLiteral("background_color");
    describe = [](const QString &name, const std::any &) {
        return HLBackgroundConfigWidget::tr("%1 color change").arg(name);
    };
    // The brush is captured by value, so the edit does not depend on the temporary that setBgColor
    // passes in.
    apply = [newBrush](HLConfigBackground &config, AcqError &) { config.setBgColor(newBrush); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLBackgroundConfigWidget &>(widget).colorEdit()->setFocus(Qt::OtherFocusReason);
    };
    mergeable = true;
    // Only the colours are compared: brushes that differ in anything else count as unchanged.
    changes = oldBrush.color() != newBrush.color();
}

HLBackgroundConfigWidget::HLBackgroundConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLBackgroundConfigWidget"));
    resize(46, 21);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_bgColor = new HLColorConfigWidget(this);
    m_bgColor->setObjectName(QStringLiteral("bgColor"));
    layout->addWidget(m_bgColor);
    // Connected once for the widget's lifetime, whether editing is enabled or not; the
    // modifyAllowed() test in setBgColor decides if a signal becomes an edit.
    connect(m_bgColor, &HLColorConfigWidget::colorConfigChanged, this, &HLBackgroundConfigWidget::setBgColor);
}

void HLBackgroundConfigWidget::updateFromConfig()
{
    if (HLConfigBackground *background = backgroundConfig())
        m_bgColor->setColorConfig(background->brush().color());
}

void HLBackgroundConfigWidget::editEnabledChanged(bool editable)
{
    m_bgColor->setReadOnly(!editable);
}

void HLBackgroundConfigWidget::setBgColor()
{
    if (!modifyAllowed() || !m_bgColor->colorConfig())
        return;
    HLConfigBackground *background = backgroundConfig();
    submitEdit(HLBackgroundConfigOpSetBgColor(background->brush(), HLConfigBrush(*m_bgColor->colorConfig())));
    // A change the owner dropped or refused leaves the swatch as the configuration is.
    uiUpdate();
}
