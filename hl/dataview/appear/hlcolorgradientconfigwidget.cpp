#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The change of one end of the gradient; start tells which.
class HLColorGradientConfigSubOpSetColor : public HLColorGradientConfigSubOp
{
protected:
    HLColorGradientConfigSubOpSetColor(bool start, const HLConfigColor &oldColor, const HLConfigColor &newColor)
        : m_start(start)
        , m_old(oldColor)
        , m_new(newColor)
    {}

public:

    QString mergeKey() const override
    {
        return m_start ? QStringLiteral("gradient_start_color") : QStringLiteral("gradient_end_color");
    }
    QString description(const QString &parentName) const override
    {
        return m_start ? HLColorGradientConfigWidget::tr("Change %1 gradient start color").arg(parentName)
                       : HLColorGradientConfigWidget::tr("Change %1 gradient end color").arg(parentName);
    }
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigColorGradient &config, AcqError &) override { set(config, m_new); }
    void undo(HLConfigColorGradient &config, AcqError &) override { set(config, m_old); }
    const HLColorGradientConfigWidgetOpFinishUpdater &wgtUpdater() const override
    {
        class HLColorGradientConfigWidgetOpFinishUpdaterStartColor final
            : public HLColorGradientConfigWidgetOpFinishUpdater
        {
        public:
            void update(HLColorGradientConfigWidget &widget, const HLColorGradientConfigSubOp &,
                        const HLConfigModificationOpAction &) const override
            {
                widget.startEdit()->setFocus(Qt::OtherFocusReason);
            }
        };
        class HLColorGradientConfigWidgetOpFinishUpdaterEndColor final
            : public HLColorGradientConfigWidgetOpFinishUpdater
        {
        public:
            void update(HLColorGradientConfigWidget &widget, const HLColorGradientConfigSubOp &,
                        const HLConfigModificationOpAction &) const override
            {
                widget.endEdit()->setFocus(Qt::OtherFocusReason);
            }
        };
        static const HLColorGradientConfigWidgetOpFinishUpdaterStartColor start;
        static const HLColorGradientConfigWidgetOpFinishUpdaterEndColor end;
        if (m_start)
            return start;
        return end;
    }

private:
    void set(HLConfigColorGradient &config, const HLConfigColor &color) const
    {
        if (m_start)
            config.setStartColor(color);
        else
            config.setEndColor(color);
    }

    bool m_start;
    HLConfigColor m_old;
    HLConfigColor m_new;
};

class HLColorGradientConfigSubOpSetStartColor final : public HLColorGradientConfigSubOpSetColor
{
public:
    HLColorGradientConfigSubOpSetStartColor(const HLConfigColor &oldColor, const HLConfigColor &newColor)
        : HLColorGradientConfigSubOpSetColor(true, oldColor, newColor)
    {}
};

class HLColorGradientConfigSubOpSetEndColor final : public HLColorGradientConfigSubOpSetColor
{
public:
    HLColorGradientConfigSubOpSetEndColor(const HLConfigColor &oldColor, const HLConfigColor &newColor)
        : HLColorGradientConfigSubOpSetColor(false, oldColor, newColor)
    {}
};
} // namespace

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
    uiUpdate();
}

void HLColorGradientConfigWidget::updateFromConfig()
{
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
    if (!modifyAllowed() || !m_start->colorConfig())
        return;
    execSubOp(new HLColorGradientConfigSubOpSetStartColor(gradientConfig()->startColor(), *m_start->colorConfig()));
    uiUpdate();
}

void HLColorGradientConfigWidget::setEndColor()
{
    if (!modifyAllowed() || !m_end->colorConfig())
        return;
    execSubOp(new HLColorGradientConfigSubOpSetEndColor(gradientConfig()->endColor(), *m_end->colorConfig()));
    uiUpdate();
}
