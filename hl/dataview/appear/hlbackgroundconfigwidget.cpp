#include "hl/dataview/appear/hlbackgroundconfigwidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"

#include <QVBoxLayout>

namespace {
class HLBackgroundConfigOpSetBgColor final : public HLBackgroundConfigSubOp
{
public:
    HLBackgroundConfigOpSetBgColor(const HLConfigBrush &oldBrush, const HLConfigBrush &newBrush)
        : m_old(oldBrush)
        , m_new(newBrush)
    {}

    QString mergeKey() const override { return QStringLiteral("background_color"); }
    QString description(const QString &parentName) const override
    {
        return HLBackgroundConfigWidget::tr("%1 color change").arg(parentName);
    }
    bool hasEffect() const override { return m_old.color() != m_new.color(); }
    void exec(HLConfigBackground &config, AcqError &) override { config.setBgColor(m_new); }
    void undo(HLConfigBackground &config, AcqError &) override { config.setBgColor(m_old); }
    // Colours picked one after another in quick succession are one step.
    bool isMergeable() const override { return true; }
    bool mergeWith(HLBackgroundConfigSubOp &previous) override
    {
        auto *prev = dynamic_cast<HLBackgroundConfigOpSetBgColor *>(&previous);
        if (!prev)
            return false;
        m_old = prev->m_old;
        return true;
    }
    const HLBackgroundConfigWidgetOpFinishUpdater &wgtUpdater() const override
    {
        class HLBackgroundConfigWidgetOpFinishUpdaterColor final : public HLBackgroundConfigWidgetOpFinishUpdater
        {
        public:
            void update(HLBackgroundConfigWidget &widget, const HLBackgroundConfigSubOp &,
                        const HLConfigModificationOpAction &) const override
            {
                widget.colorEdit()->setFocus(Qt::OtherFocusReason);
            }
        };
        static const HLBackgroundConfigWidgetOpFinishUpdaterColor updater;
        return updater;
    }

private:
    HLConfigBrush m_old;
    HLConfigBrush m_new;
};
} // namespace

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
    execSubOp(new HLBackgroundConfigOpSetBgColor(background->brush(), HLConfigBrush(*m_bgColor->colorConfig())));
    // A change the owner dropped or refused leaves the swatch as the configuration is.
    uiUpdate();
}
