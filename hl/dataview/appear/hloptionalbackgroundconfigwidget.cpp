#include "hl/dataview/appear/hloptionalbackgroundconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace {
class HLOptionalBackgroundConfigSubOpSetEnabled final : public HLOptionalBackgroundConfigSubOp
{
public:
    HLOptionalBackgroundConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled)
        : m_old(oldEnabled)
        , m_new(newEnabled)
    {}

    QString mergeKey() const override { return QStringLiteral("bg_enabled"); }
    QString description(const QString &parentName) const override
    {
        return HLOptionalBackgroundConfigWidget::tr("%2 custom %1")
            .arg(parentName, HLConfigModificationOpsTextHelpers::enableText(m_new));
    }
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigOptionalBackground &config, AcqError &) override { config.setEnabled(m_new); }
    void undo(HLConfigOptionalBackground &config, AcqError &) override { config.setEnabled(m_old); }
    // Switched on and off again in quick succession leaves no step.
    bool isMergeable() const override { return true; }
    bool mergeWith(HLOptionalBackgroundConfigSubOp &previous) override
    {
        auto *prev = dynamic_cast<HLOptionalBackgroundConfigSubOpSetEnabled *>(&previous);
        if (!prev)
            return false;
        m_old = prev->m_old;
        return true;
    }
    const HLOptionalBackgroundConfigWidgetOpFinishUpdater &wgtUpdater() const override
    {
        class HLOptionalBackgroundConfigWidgetOpFinishUpdaterVisible final
            : public HLOptionalBackgroundConfigWidgetOpFinishUpdater
        {
        public:
            void update(HLOptionalBackgroundConfigWidget &widget, const HLOptionalBackgroundConfigSubOp &,
                        const HLConfigModificationOpAction &) const override
            {
                widget.enabledBox()->setFocus(Qt::OtherFocusReason);
            }
        };
        static const HLOptionalBackgroundConfigWidgetOpFinishUpdaterVisible updater;
        return updater;
    }

private:
    bool m_old;
    bool m_new;
};
} // namespace

// HLOptionalBackgroundConfigOpBg

HLOptionalBackgroundConfigOpBg::HLOptionalBackgroundConfigOpBg(HLBackgroundConfigSubOp *child)
    : HLConfigModificationSubOpProxy(child)
{}

HLBackgroundConfigWidget *HLOptionalBackgroundConfigOpBg::childWidget(HLOptionalBackgroundConfigWidget &widget) const
{
    HLBackgroundConfigWidget *editor = widget.backgroundEditor();
    editor->setFocus(Qt::OtherFocusReason);
    return editor;
}

// HLOptionalBackgroundConfigOpExecBg

void HLOptionalBackgroundConfigOpExecBg::attach(bool editEnabled)
{
    HLBackgroundConfigWidget *editor = m_owner->backgroundEditor();
    editor->setConfig(m_owner->backgroundConfig(), editEnabled, true);
    editor->setSubOpExecutor(this);
}

void HLOptionalBackgroundConfigOpExecBg::detach()
{
    m_owner->backgroundEditor()->resetConfig();
}

bool HLOptionalBackgroundConfigOpExecBg::exec(HLConfigBackground &, HLBackgroundConfigSubOp *subOp)
{
    return m_owner->execSubOp(new HLOptionalBackgroundConfigOpBg(subOp));
}

// HLOptionalBackgroundConfigWidget

HLOptionalBackgroundConfigWidget::HLOptionalBackgroundConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_execBg(new HLOptionalBackgroundConfigOpExecBg(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLOptionalBackgroundConfigWidget"));
    resize(214, 33);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_bg = new HLBackgroundConfigWidget(this);
    m_bg->setObjectName(QStringLiteral("bg"));
    m_en = new QCheckBox(this);
    m_en->setObjectName(QStringLiteral("en"));
    m_en->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_bg);
    layout->addWidget(m_en);
    retranslateUi();
    connect(m_en, &QCheckBox::stateChanged, this, &HLOptionalBackgroundConfigWidget::setBgEnabled);
}

HLOptionalBackgroundConfigWidget::~HLOptionalBackgroundConfigWidget()
{
    // The colour editor goes with this widget's children, after the executor it points to.
    m_bg->setSubOpExecutor(nullptr);
}

void HLOptionalBackgroundConfigWidget::init(HLConfigOptionalBackground *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_execBg->attach(editEnabled);
    uiUpdate();
}

void HLOptionalBackgroundConfigWidget::updateFromConfig()
{
    if (HLConfigOptionalBackground *background = backgroundConfig())
        m_en->setChecked(background->isEnabled());
}

void HLOptionalBackgroundConfigWidget::editEnabledChanged(bool editable)
{
    m_en->setEnabled(editable);
}

void HLOptionalBackgroundConfigWidget::retranslateUi()
{
    m_en->setText(QString());
}

void HLOptionalBackgroundConfigWidget::setBgEnabled()
{
    if (!modifyAllowed())
        return;
    execSubOp(new HLOptionalBackgroundConfigSubOpSetEnabled(backgroundConfig()->isEnabled(), m_en->isChecked()));
    // A change the owner dropped or refused leaves the box as the configuration is.
    uiUpdate();
}
