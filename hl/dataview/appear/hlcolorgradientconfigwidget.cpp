/*
 * Edits the two end colours of a gradient with a swatch for each, start on the left and end on the
 * right. Both ends share one kind of edit, in which a flag picks the key, the text, the setter and
 * the swatch to focus. A swatch's signal reaches its setter only while editing is enabled; the
 * setter submits the edit and refreshes the widget.
 */
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"

#include <QHBoxLayout>
#include <QLabel>

HLColorGradientConfigSubOpSetColor::HLColorGradientConfigSubOpSetColor(bool start, const HLConfigColor &oldColor,
                                                                       const HLConfigColor &newColor)
{
    // Separate keys keep edits of the two ends distinguishable.
    key = start ? QStringLiteral("gradient_start_color") : QStringLiteral("gradient_end_color");
    describe = [start](const QString &name, const std::any &) {
        // Two whole sentences and not one with a inserted word, so each can be translated on its
        // own.
        return start ? HLColorGradientConfigWidget::tr("Change %1 gradient start color").arg(name)
                     : HLColorGradientConfigWidget::tr("Change %1 gradient end color").arg(name);
    };
    // The flag and the colour are captured by value, so the edit does not refer back to the
    // swatch.
    apply = [start, newColor](HLConfigColorGradient &config, AcqError &) {
        if (start)
            config.setStartColor(newColor);
        else
            config.setEndColor(newColor);
    };
    show = [start](QWidget &widget, const HLConfigModificationOpAction &) {
        // The cast is unchecked: the widget has to be an HLColorGradientConfigWidget.
        auto &gradient = static_cast<HLColorGradientConfigWidget &>(widget);
        (start ? gradient.startEdit() : gradient.endEdit())->setFocus(Qt::OtherFocusReason);
    };
    changes = oldColor != newColor;
}

HLColorGradientConfigWidget::HLColorGradientConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLColorGradientConfigWidget"));
    resize(152, 28);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_start = new HLColorConfigWidget(this);
    m_start->setObjectName(QStringLiteral("start"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_end = new HLColorConfigWidget(this);
    m_end->setObjectName(QStringLiteral("end"));
    layout->addWidget(m_start);
    layout->addWidget(m_label);
    layout->addWidget(m_end);
    retranslateUi();
}

void HLColorGradientConfigWidget::init(HLConfigColorGradient *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    // Without this a second init would add to the old connections, and one colour change would
    // call its setter twice.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    m_start->setReadOnly(!editEnabled);
    m_end->setReadOnly(!editEnabled);
    if (editEnabled) {
        m_connections << connect(m_start, &HLColorConfigWidget::colorConfigChanged, this,
                                 &HLColorGradientConfigWidget::setStartColor);
        m_connections << connect(m_end, &HLColorConfigWidget::colorConfigChanged, this,
                                 &HLColorGradientConfigWidget::setEndColor);
    }
    // The swatches are filled last, once their read-only state and connections match the new
    // configuration.
    uiUpdate();
}

void HLColorGradientConfigWidget::updateFromConfig()
{
    // With no gradient both swatches keep their colours.
    if (HLConfigColorGradient *gradient = gradientConfig()) {
        m_start->setColorConfig(gradient->startColor());
        m_end->setColorConfig(gradient->endColor());
    }
}

void HLColorGradientConfigWidget::retranslateUi()
{
    m_label->setText(tr("->"));
}

void HLColorGradientConfigWidget::setStartColor()
{
    // A swatch without a colour makes no edit, as there is nothing to dereference below.
    if (!modifyAllowed() || !m_start->colorConfig())
        return;
    submitEdit(HLColorGradientConfigSubOpSetStartColor(gradientConfig()->startColor(), *m_start->colorConfig()));
    // Shows the configured start colour again if the edit was not taken.
    uiUpdate();
}

void HLColorGradientConfigWidget::setEndColor()
{
    if (!modifyAllowed() || !m_end->colorConfig())
        return;
    // The old colour comes from the configuration, since the swatch already holds the new one.
    submitEdit(HLColorGradientConfigSubOpSetEndColor(gradientConfig()->endColor(), *m_end->colorConfig()));
    uiUpdate();
}
