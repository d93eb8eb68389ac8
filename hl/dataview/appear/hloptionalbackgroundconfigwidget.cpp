/*
 * Edits an optional background through a colour editor and a check box. Both work on the same
 * object, because the optional background is itself a background: the box submits its edit
 * directly, the colour editor through m_bgHost. After a submitted switch the box is read back from
 * the configuration, which has the last word.
 */
#include "hl/dataview/appear/hloptionalbackgroundconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>

HLOptionalBackgroundConfigSubOpSetEnabled::HLOptionalBackgroundConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled)
{
    key = QStringLiteral("bg_enabled");
    describe = [newEnabled](const QString &name, const std::any &) {
        // The first argument fills %1 although %2 comes first in the text: "Cursor background"
        // switched on reads "Enable custom Cursor background".
        return HLOptionalBackgroundConfigWidget::tr("%2 custom %1")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newEnabled));
    };
    apply = [newEnabled](HLConfigOptionalBackground &config, AcqError &) { config.setEnabled(newEnabled); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLOptionalBackgroundConfigWidget &>(widget).enabledBox()->setFocus(Qt::OtherFocusReason);
    };
    mergeable = true;
    changes = oldEnabled != newEnabled;
}

// HLOptionalBackgroundConfigWidget

HLOptionalBackgroundConfigWidget::HLOptionalBackgroundConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_bgHost(
          this, QStringLiteral("optbg_bg_"), [](const QString &name) { return name; },
          [](HLConfigOptionalBackground &config, AcqError &) -> HLConfigBackground * { return &config; },
          [](QWidget &w) -> QWidget * {
              // Fetched at call time, as m_bg is not yet created when the host is constructed.
              HLBackgroundConfigWidget *editor = static_cast<HLOptionalBackgroundConfigWidget &>(w).backgroundEditor();
              editor->setFocus(Qt::OtherFocusReason);
              return editor;
          })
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
    // Connected for the widget's whole life, so setChecked in updateFromConfig can reach the slot
    // too. By then the box equals the configuration, old and new are the same, and the edit is
    // marked as changing nothing.
    connect(m_en, &QCheckBox::stateChanged, this, &HLOptionalBackgroundConfigWidget::setBgEnabled);
}

HLOptionalBackgroundConfigWidget::~HLOptionalBackgroundConfigWidget()
{
    // The colour editor goes with this widget's children, after the host it points to.
    m_bg->setEditHost(nullptr);
}

void HLOptionalBackgroundConfigWidget::init(HLConfigOptionalBackground *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    // The colour editor gets the same pointer as this widget, null included.
    m_bg->setConfig(config, editEnabled, true);
    m_bg->setEditHost(&m_bgHost);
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
    // Qt has already flipped the box when the slot runs, so the old state must come from the
    // configuration; modifyAllowed() has to rule out a null one.
    submitEdit(HLOptionalBackgroundConfigSubOpSetEnabled(backgroundConfig()->isEnabled(), m_en->isChecked()));
    // A change the owner dropped or refused leaves the box as the configuration is.
    uiUpdate();
}
