/*
 * Edits a text that can be hidden, through a text style editor and a check box. Switching the box
 * submits an edit straight to the owner's host, while style edits pass through m_styleHost, which
 * adds its key prefix. The check box is connected only by init and only while editing is enabled,
 * so init must run before the box has any effect.
 */
#include "hl/dataview/appear/hloptionaltextappearconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>

HLOptionalTextAppearConfigSubOpSetVisible::HLOptionalTextAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible)
{
    key = QStringLiteral("opttext_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        // With the name "Cursor title" and newVisible false this reads "Disable display Cursor
        // title".
        return HLOptionalTextAppearConfigWidget::tr("%2 display %1")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newVisible));
    };
    apply = [newVisible](HLConfigOptionalTextAppear &config, AcqError &) { config.setVisible(newVisible); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLOptionalTextAppearConfigWidget &>(widget).visibleBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldVisible != newVisible;
}

HLOptionalTextAppearConfigWidget::HLOptionalTextAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleHost(
          this, QStringLiteral("opttext_style_"), [](const QString &name) { return name; },
          [](HLConfigOptionalTextAppear &config, AcqError &) { return config.textStyle(); },
          [](QWidget &w) -> QWidget * {
              HLTextStyleConfigWidget *editor = static_cast<HLOptionalTextAppearConfigWidget &>(w).textStyleEditor();
              editor->setFocus(Qt::OtherFocusReason);
              return editor;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLOptionalTextAppearConfigWidget"));
    resize(227, 26);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_textStyle = new HLTextStyleConfigWidget(this);
    m_textStyle->setObjectName(QStringLiteral("textStyle"));
    m_visible = new QCheckBox(this);
    m_visible->setObjectName(QStringLiteral("visible"));
    m_visible->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_textStyle);
    layout->addWidget(m_visible);
}

HLOptionalTextAppearConfigWidget::~HLOptionalTextAppearConfigWidget()
{
    // The style editor goes with this widget's children, after the host it points to.
    m_textStyle->setEditHost(nullptr);
}

void HLOptionalTextAppearConfigWidget::init(HLConfigOptionalTextAppear *config, bool editEnabled)
{
    // On the first call the handle is still empty, which disconnect accepts. Dropping the
    // connection before the refresh keeps setChecked from acting like a click.
    disconnect(m_visibleConnection);
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    editEnabledChanged(editEnabled);
    // A null config gives the style editor null too, and the check box keeps its last state.
    m_textStyle->init(config ? config->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_styleHost);
    uiUpdate();
    // The handle is kept so that the next init can drop it and the slot is not connected twice.
    if (editEnabled)
        m_visibleConnection =
            connect(m_visible, &QCheckBox::stateChanged, this, &HLOptionalTextAppearConfigWidget::setTextVisible);
}

void HLOptionalTextAppearConfigWidget::updateFromConfig()
{
    // Later refreshes can reach setTextVisible when the state differs, but with box and
    // configuration then equal the edit is marked as no change.
    if (HLConfigOptionalTextAppear *text = textConfig())
        m_visible->setChecked(text->isVisible());
}

void HLOptionalTextAppearConfigWidget::editEnabledChanged(bool editable)
{
    m_visible->setEnabled(editable);
}

void HLOptionalTextAppearConfigWidget::setTextVisible()
{
    if (!modifyAllowed())
        return;
    // The box already shows the new state, so the old one is read from the configuration, which
    // must not be null here.
    submitEdit(HLOptionalTextAppearConfigSubOpSetVisible(textConfig()->isVisible(), m_visible->isChecked()));
    // A change the host dropped or refused leaves the box as the configuration is.
    uiUpdate();
}
