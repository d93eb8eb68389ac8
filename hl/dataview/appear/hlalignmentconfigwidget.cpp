/*
 * Lets the user pick a horizontal and a vertical alignment from two boxes and turns each pick into
 * an edit for the owner's host. A box's signal calls a setter, which builds the edit from the
 * configured value and the box's value, submits it and then refreshes the widget. The setters
 * write nothing to the configuration themselves; the change sits in the edit's apply closure.
 */
#include "hl/dataview/appear/hlalignmentconfigwidget.h"

#include "hl/dataview/values/hlalignmentboxes.h"

#include <QFormLayout>
#include <QLabel>

// Keeps the addresses of both values, not copies, so the two objects have to live as long as the
// edit and its copies. No closure captures the edit itself, so it can be passed on as its base
// type.
HLAlignmentConfigSubOpSetHAlignment::HLAlignmentConfigSubOpSetHAlignment(const HLConfigHorizontalAlignment &oldValue,
                                                                         const HLConfigHorizontalAlignment &newValue)
{
    key = QStringLiteral("align_h");
    describe = [from = &oldValue, to = &newValue](const QString &name, const std::any &) {
        return HLAlignmentConfigWidget::tr("Change %1 horizontal alignment from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newValue](HLConfigAlignment &config, AcqError &) { config.setHorizontal(*to); };
    // The cast is unchecked: the widget handed in has to be an HLAlignmentConfigWidget.
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLAlignmentConfigWidget &>(widget).horizontalBox()->setFocus(Qt::OtherFocusReason);
    };
    // Compares addresses, not contents: the same object on both sides means no change.
    changes = &oldValue != &newValue;
}

HLAlignmentConfigSubOpSetVAlignment::HLAlignmentConfigSubOpSetVAlignment(const HLConfigVerticalAlignment &oldValue,
                                                                         const HLConfigVerticalAlignment &newValue)
{
    key = QStringLiteral("align_v");
    describe = [from = &oldValue, to = &newValue](const QString &name, const std::any &) {
        return HLAlignmentConfigWidget::tr("Change %1 vertical alignment from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newValue](HLConfigAlignment &config, AcqError &) { config.setVertical(*to); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLAlignmentConfigWidget &>(widget).verticalBox()->setFocus(Qt::OtherFocusReason);
    };
    // By address again, as for the horizontal alignment.
    changes = &oldValue != &newValue;
}

HLAlignmentConfigWidget::HLAlignmentConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLAlignmentConfigWidget"));
    resize(276, 58);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    auto *hLabel = new QLabel(this);
    hLabel->setObjectName(QStringLiteral("label_4"));
    m_h = new HLHorizontalAlignmentBox(this);
    m_h->setObjectName(QStringLiteral("hAlignment"));
    auto *vLabel = new QLabel(this);
    vLabel->setObjectName(QStringLiteral("label_5"));
    m_v = new HLVerticalAlignmentBox(this);
    m_v->setObjectName(QStringLiteral("vAlignment"));
    form->addRow(hLabel, m_h);
    form->addRow(vLabel, m_v);
    // retranslateUi() finds the labels by position, 0 for horizontal and 1 for vertical, so they
    // are listed in this order before it is called.
    m_labels << hLabel << vLabel;
    retranslateUi();
}

void HLAlignmentConfigWidget::init(HLConfigAlignment *config, bool editEnabled)
{
    // The old connections go first, so box changes made while the new config is set cannot reach
    // the setters, and a repeated init does not connect them twice.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    editEnabledChanged(editEnabled);
    if (editEnabled)
        m_connections << connect(m_h, &HLComboBox::currentItemChanged, this,
                                 &HLAlignmentConfigWidget::setPanelHorizontalAlignment)
                      << connect(m_v, &HLComboBox::currentItemChanged, this,
                                 &HLAlignmentConfigWidget::setPanelVerticalAlignment);
}

void HLAlignmentConfigWidget::updateFromConfig()
{
    // With no configuration the boxes keep what they last showed.
    if (HLConfigAlignment *alignment = alignmentConfig()) {
        m_h->setValue(&alignment->horizontal());
        m_v->setValue(&alignment->vertical());
    }
}

void HLAlignmentConfigWidget::editEnabledChanged(bool editable)
{
    m_h->setEnabled(editable);
    m_v->setEnabled(editable);
}

void HLAlignmentConfigWidget::retranslateUi()
{
    m_labels.at(0)->setText(tr("Horizontal"));
    m_labels.at(1)->setText(tr("Vertical"));
}

void HLAlignmentConfigWidget::setPanelHorizontalAlignment()
{
    // A box without a value gives nothing to dereference below, so it makes no edit.
    if (!modifyAllowed() || !m_h->value())
        return;
    submitEdit(HLAlignmentConfigSubOpSetHAlignment(alignmentConfig()->horizontal(), *m_h->value()));
    // Brings the box back to the configured alignment if the edit was not taken.
    uiUpdate();
}

void HLAlignmentConfigWidget::setPanelVerticalAlignment()
{
    if (!modifyAllowed() || !m_v->value())
        return;
    submitEdit(HLAlignmentConfigSubOpSetVAlignment(alignmentConfig()->vertical(), *m_v->value()));
    uiUpdate();
}
