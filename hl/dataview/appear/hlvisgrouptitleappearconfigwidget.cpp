/*
 * Edits a group title's look by turning each change of a control into a small edit object with a
 * key, a description, an apply function and a show function. init() binds the config and the
 * border, fills the controls and only then connects them. From there a slot takes the old value
 * from the config and the new one from its control, and hands the pair to submitEdit(). The text
 * style has an editor of its own, whose edits travel through m_styleHost. The border is only read,
 * to decide whether the position box can be used.
 */
#include "hl/dataview/appear/hlvisgrouptitleappearconfigwidget.h"

#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

HLGroupTitleOverlayPosiotionBox::HLGroupTitleOverlayPosiotionBox(QWidget *parent)
    : HLEnumValueBox<HLConfigVisGroupTitleOverlayPosition>(HLConfigVisGroupTitleOverlayPositions::all(),
                                                           &HLConfigVisGroupTitleOverlayPositions::defaultPosition(),
                                                           parent)
{}

// The new state is captured by value, so the edit does not depend on the check box once it is
// built.
HLVisGroupTitleAppearConfigSubOpSetVisible::HLVisGroupTitleAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible)
{
    key = QStringLiteral("group_title_visible");
    // Both arguments go into one arg() call, so a name that itself contains "%2" is not expanded
    // again; the state word comes first in the text and the name second.
    describe = [newVisible](const QString &name, const std::any &) {
        return HLVisGroupTitleAppearConfigWidget::tr("%2 %1 display")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newVisible));
    };
    apply = [newVisible](HLConfigVisGroupTitleAppear &title, AcqError &) { title.setVisible(newVisible); };
    // The cast is unchecked: w has to be the title editor itself, not the group widget around it.
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        static_cast<HLVisGroupTitleAppearConfigWidget &>(w).visibleBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldVisible != newVisible;
}

// The alignments are captured as pointers, not copies, so both objects have to outlive the edit.
HLVisGroupTitleAppearConfigSubOpSetHAlign::HLVisGroupTitleAppearConfigSubOpSetHAlign(
    const HLConfigHorizontalAlignment &oldValue, const HLConfigHorizontalAlignment &newValue)
{
    key = QStringLiteral("group_title_halign");
    describe = [from = &oldValue, to = &newValue](const QString &name, const std::any &) {
        return HLVisGroupTitleAppearConfigWidget::tr("%1 horizontal alignment change from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    // Writes to the title passed in, not to the one the edit was built from.
    apply = [to = &newValue](HLConfigVisGroupTitleAppear &title, AcqError &) { title.setHorizontalAlignment(*to); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        static_cast<HLVisGroupTitleAppearConfigWidget &>(w).alignmentBox()->setFocus(Qt::OtherFocusReason);
    };
    // Alignments are compared by address: the same object on both sides means no change.
    changes = &oldValue != &newValue;
}

// Holds pointers to the two positions and compares them by address, like the alignment edit, so
// both must outlive it.
HLVisGroupTitleAppearConfigSubOpSetOverlayPos::HLVisGroupTitleAppearConfigSubOpSetOverlayPos(
    const HLConfigVisGroupTitleOverlayPosition &oldValue, const HLConfigVisGroupTitleOverlayPosition &newValue)
{
    key = QStringLiteral("group_title_overlay_pos");
    describe = [from = &oldValue, to = &newValue](const QString &name, const std::any &) {
        return HLVisGroupTitleAppearConfigWidget::tr("%1 relative to border position change from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newValue](HLConfigVisGroupTitleAppear &title, AcqError &) { title.setOverlayPosition(*to); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        static_cast<HLVisGroupTitleAppearConfigWidget &>(w).positionBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = &oldValue != &newValue;
}

// The style editor does not exist yet when m_styleHost is built. That works because the callbacks
// fetch it through textStyleEditor() only when they are called.
HLVisGroupTitleAppearConfigWidget::HLVisGroupTitleAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleHost(
          this, QStringLiteral("textstyle_"), [](const QString &name) { return name; },
          [](HLConfigVisGroupTitleAppear &title, AcqError &) { return title.textStyle(); },
          [](QWidget &w) -> QWidget * {
              HLTextStyleConfigWidget *editor = static_cast<HLVisGroupTitleAppearConfigWidget &>(w).textStyleEditor();
              editor->setFocus(Qt::OtherFocusReason);
              return editor;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLVisGroupTitleAppearConfigWidget"));
    resize(390, 108);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_visible = new QCheckBox(row);
    m_visible->setObjectName(QStringLiteral("visible"));
    rowLayout->addWidget(m_visible);
    // The expanding spacer takes the spare width and keeps the check box at the left.
    rowLayout->addItem(new QSpacerItem(221, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_textStyle = new HLTextStyleConfigWidget(this);
    m_textStyle->setObjectName(QStringLiteral("textStyle"));
    m_halign = new HLHorizontalAlignmentBox(this);
    m_halign->setObjectName(QStringLiteral("halign"));
    m_overlayPos = new HLGroupTitleOverlayPosiotionBox(this);
    m_overlayPos->setObjectName(QStringLiteral("overlayPos"));
    // The names, the controls and the texts in retranslateUi() are matched by index: entry 2, for
    // example, is "label_5", the alignment box and "Alignment". Reorder or extend them together.
    const char *names[] = {"label", "label_3", "label_5", "label_6"};
    QWidget *controls[] = {row, m_textStyle, m_halign, m_overlayPos};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(names[i]));
        form->addRow(label, controls[i]);
        m_labels << label;
    }
    retranslateUi();
}

HLVisGroupTitleAppearConfigWidget::~HLVisGroupTitleAppearConfigWidget()
{
    // The style editor goes with this widget's children, after the host it points to.
    m_textStyle->setEditHost(nullptr);
}

// May be called again for another config. The connections of the previous call are dropped first,
// so filling the controls submits nothing through them and no slot runs twice for one change.
void HLVisGroupTitleAppearConfigWidget::init(HLConfigVisGroupTitleAppear *config, HLConfigWidgetBorder *border,
                                             bool editEnabled)
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    // Set before editEnabledChanged(), which ends in updateBorderState() and reads it.
    m_border = border;
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    editEnabledChanged(editEnabled);
    m_textStyle->init(config ? config->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_styleHost);
    uiUpdate();
    // Connected after the controls are filled, so that loading a config is not taken for a user's
    // change.
    if (editEnabled) {
        m_connections << connect(m_visible, &QCheckBox::stateChanged, this,
                                 &HLVisGroupTitleAppearConfigWidget::setTitleVisability)
                      << connect(m_halign, &HLComboBox::currentItemChanged, this,
                                 &HLVisGroupTitleAppearConfigWidget::setHorizontalAlignment)
                      << connect(m_overlayPos, &HLComboBox::currentItemChanged, this,
                                 &HLVisGroupTitleAppearConfigWidget::setOverlayPos);
        // The border matters only while editing: otherwise the position box stays disabled
        // whatever the border does.
        if (border)
            m_connections << connect(border, &HLStoredObject::modified, this,
                                     &HLVisGroupTitleAppearConfigWidget::updateBorderState);
    }
    updateBorderState();
}

// Without a config the controls keep what they last showed.
void HLVisGroupTitleAppearConfigWidget::updateFromConfig()
{
    if (HLConfigVisGroupTitleAppear *title = titleConfig()) {
        m_visible->setChecked(title->isVisible());
        m_halign->setValue(&title->horizontalAlignment());
        m_overlayPos->setValue(&title->overlayPosition());
    }
}

// The position box is left to updateBorderState(), since it also depends on the border. The style
// editor gets its editing state in init(), not here.
void HLVisGroupTitleAppearConfigWidget::editEnabledChanged(bool editable)
{
    m_visible->setEnabled(editable);
    m_halign->setEnabled(editable);
    updateBorderState();
}

// The strings are only marked for translation in the array and looked up by tr() in the loop, so a
// later call picks up the current language.
void HLVisGroupTitleAppearConfigWidget::retranslateUi()
{
    const char *texts[] = {QT_TR_NOOP("Show title"), QT_TR_NOOP("Text Style"), QT_TR_NOOP("Alignment"),
                           QT_TR_NOOP("Relative to border")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(tr(texts[i]));
}

// All three conditions must hold: with editing on but the border hidden, the box is disabled.
// m_border is a QPointer, so a deleted border counts as none.
void HLVisGroupTitleAppearConfigWidget::updateBorderState()
{
    m_overlayPos->setEnabled(isEditEnabled() && m_border && m_border->isVisible());
}

void HLVisGroupTitleAppearConfigWidget::setTitleVisability()
{
    if (!modifyAllowed())
        return;
    // The old value is read from the config while building the edit, before submitEdit() can
    // change it.
    submitEdit(HLVisGroupTitleAppearConfigSubOpSetVisible(titleConfig()->isVisible(), m_visible->isChecked()));
    uiUpdate();
}

void HLVisGroupTitleAppearConfigWidget::setHorizontalAlignment()
{
    // A box without a current value yields null, which must not reach the dereference below.
    if (!modifyAllowed() || !m_halign->value())
        return;
    submitEdit(HLVisGroupTitleAppearConfigSubOpSetHAlign(titleConfig()->horizontalAlignment(), *m_halign->value()));
    uiUpdate();
}

void HLVisGroupTitleAppearConfigWidget::setOverlayPos()
{
    if (!modifyAllowed() || !m_overlayPos->value())
        return;
    submitEdit(HLVisGroupTitleAppearConfigSubOpSetOverlayPos(titleConfig()->overlayPosition(), *m_overlayPos->value()));
    uiUpdate();
}
