/*
 * Builds a two-part form and copies an interface settings record into it and back. setSettings
 * fills the fields, updateUiState then enables those that the check boxes call for, and each edit
 * by the user is announced through settigsChanged. isValid and getSettings read the widgets
 * directly, so no second copy of the values has to be kept in step. getSettings does not check
 * what it copies, so isValid is the separate step that tells whether the result is usable.
 */
#include "hl/devui/z780/z780ifacesettingswidget.h"

#include "acq/z780/acqz780netref.h"
#include "hl/config/values/hlmacaddr.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hlmacaddredit.h"
#include "hl/widgets/edits/hlserviceinstnameedit.h"

#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Checks the text as it stands now with the edit's own rule, so isValid needs no stored state for
// each field.
bool editValid(const HLValidityIndicationLineEdit *edit)
{
    return edit->isTextValid(edit->text());
}

} // namespace

Z780IfaceSettingsWidget::Z780IfaceSettingsWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_heading(new QLabel(this))
    , m_ethEnabled(new QCheckBox(this))
    , m_addr(new HLIPv4AddrEdit(this))
    , m_mask(new HLIPv4AddrEdit(this))
    , m_gate(new HLIPv4AddrEdit(this))
    , m_autoIp(new QCheckBox(this))
    , m_instance(new HLServiceInstNameEdit(this))
    , m_factoryMac(new HLMACAddrEdit(this))
    , m_userMacEnabled(new QCheckBox(this))
    , m_userMac(new HLMACAddrEdit(this))
    , m_setNewPassword(new QCheckBox(this))
    , m_newPassword(new QLineEdit(this))
    , m_repeatPassword(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Z780IfaceSettingsWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *upper = new QFormLayout;
    // Each label() call adds one caption to m_labels, so the order of these rows, through both
    // forms, fixes which text retranslateUi gives to which row. A row added or moved here needs
    // the same change in the text list there.
    upper->addRow(label(), m_ethEnabled);
    upper->addRow(label(), m_addr);
    upper->addRow(label(), m_mask);
    upper->addRow(label(), m_gate);
    upper->addRow(label(), m_autoIp);
    upper->addRow(label(), m_instance);
    layout->addLayout(upper);
    QFont font = m_heading->font();
    font.setPointSize(16);
    font.setBold(true);
    m_heading->setFont(font);
    m_heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_heading);
    auto *lower = new QFormLayout;
    lower->addRow(label(), m_factoryMac);
    lower->addRow(label(), m_userMacEnabled);
    lower->addRow(label(), m_userMac);
    lower->addRow(label(), m_setNewPassword);
    lower->addRow(label(), m_newPassword);
    lower->addRow(label(), m_repeatPassword);
    layout->addLayout(lower);
    m_factoryMac->setIndicationEnabled(false);
    m_newPassword->setEchoMode(QLineEdit::Password);
    m_repeatPassword->setEchoMode(QLineEdit::Password);
    // The captions are still empty here. The call has to follow the last addRow, since it fills
    // just the labels created so far.
    retranslateUi();

    // Qt runs slots in the order of connection, so a listener hears of a toggled box before
    // updateUiState has adjusted the fields. isValid reads the boxes and not the enabled states,
    // so its answer is the same at either moment.
    for (QCheckBox *box : {m_ethEnabled, m_autoIp, m_userMacEnabled, m_setNewPassword})
        connect(box, &QCheckBox::toggled, this, &Z780IfaceSettingsWidget::settigsChanged);
    // The list type is spelled out because the edits are of different classes, and a braced list
    // of mixed pointer types cannot be deduced. m_factoryMac is left out as it is not among the
    // editable fields.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{m_addr, m_mask, m_gate, m_instance, m_userMac,
                                                              m_newPassword, m_repeatPassword})
        connect(edit, &QLineEdit::textChanged, this, &Z780IfaceSettingsWidget::settigsChanged);
    for (QCheckBox *box : {m_autoIp, m_userMacEnabled, m_setNewPassword})
        connect(box, &QCheckBox::toggled, this, &Z780IfaceSettingsWidget::updateUiState);
    // A default record puts the fields and their enabled states into a defined start state. The
    // signals this raises reach no outside listener, as none can be connected before the
    // constructor ends.
    setSettings(Acq::z780IfaceSettings());
}

// The label belongs to this widget, and its position in m_labels is the index of its text in
// retranslateUi.
QLabel *Z780IfaceSettingsWidget::label()
{
    auto *lbl = new QLabel(this);
    m_labels.append(lbl);
    return lbl;
}

void Z780IfaceSettingsWidget::retranslateUi()
{
    // The order must match the rows built in the constructor: index 0 is the Ethernet box, 5 the
    // instance name, 6 the factory MAC and 11 the repeated password. The heading is not in
    // m_labels and gets its text separately.
    const QStringList texts{tr("Enable Ethernet Interface"),
                            tr("Device IP Address"),
                            tr("IP Subnet Mask"),
                            tr("IP Gateway"),
                            tr("Get IP-parameters automatically"),
                            tr("Device Instance Name"),
                            tr("Factory MAC-address"),
                            tr("Enable user MAC-address"),
                            tr("User MAC-address"),
                            tr("Set New Password"),
                            tr("New Password"),
                            tr("Repeat New Password")};
    for (int i = 0; i < m_labels.size() && i < texts.size(); ++i)
        m_labels.at(i)->setText(texts.at(i));
    m_heading->setText(tr("Additional Settings"));
}

void Z780IfaceSettingsWidget::setSettings(const Acq::z780IfaceSettings &settings)
{
    m_ethEnabled->setChecked(settings.enabled);
    m_addr->setAddress(settings.addr);
    m_mask->setAddress(settings.mask);
    m_gate->setAddress(settings.gate);
    m_autoIp->setChecked(settings.autoIp);
    m_instance->setText(settings.instanceName);
    m_factoryMac->setMacAddress(HLMacAddr::fromBytes(settings.factoryMac));
    m_userMacEnabled->setChecked(settings.userMacEnabled);
    m_userMac->setMacAddress(HLMacAddr::fromBytes(settings.userMac));
    m_setNewPassword->setChecked(false);
    m_newPassword->clear();
    m_repeatPassword->clear();
    // A check box emits toggled only when its state changes, so a record equal to what is shown
    // would not start updateUiState by itself. The direct call covers that case.
    updateUiState();
}

// Fields that the form does not write keep what the caller passed in, so a record read earlier can
// be handed over and comes back updated.
void Z780IfaceSettingsWidget::getSettings(Acq::z780IfaceSettings &settings) const
{
    settings.enabled = m_ethEnabled->isChecked();
    settings.addr = m_addr->address();
    settings.mask = m_mask->address();
    settings.gate = m_gate->address();
    settings.autoIp = m_autoIp->isChecked();
    settings.instanceName = m_instance->text();
    settings.userMacEnabled = m_userMacEnabled->isChecked();
    // With the box off, the address already in the record stays, even if the disabled edit shows
    // another one.
    if (settings.userMacEnabled)
        settings.userMac = m_userMac->macAddress().bytes();
    settings.setNewPassword = m_setNewPassword->isChecked();
    // With the box off, newPassword is left untouched, so setNewPassword has to be looked at
    // before it.
    if (settings.setNewPassword)
        settings.newPassword = m_newPassword->text();
}

bool Z780IfaceSettingsWidget::isValid() const
{
    if (!m_ethEnabled->isChecked())
        return true;
    // The three addresses count only when entered by hand. With automatic IP on, a half-typed mask
    // does not make the form invalid.
    if (!m_autoIp->isChecked() && !(editValid(m_addr) && editValid(m_mask) && editValid(m_gate)))
        return false;
    if (!editValid(m_instance))
        return false;
    if (m_userMacEnabled->isChecked() && !editValid(m_userMac))
        return false;
    // The texts must match exactly: "abc" and "Abc" fail, while two empty fields are equal and
    // pass. With the box off the fields are not compared.
    return !m_setNewPassword->isChecked() || m_newPassword->text() == m_repeatPassword->text();
}

void Z780IfaceSettingsWidget::updateUiState()
{
    const bool manualIp = !m_autoIp->isChecked();
    m_addr->setEnabled(manualIp);
    m_mask->setEnabled(manualIp);
    m_gate->setEnabled(manualIp);
    m_userMac->setEnabled(m_userMacEnabled->isChecked());
    const bool newPassword = m_setNewPassword->isChecked();
    m_newPassword->setEnabled(newPassword);
    m_repeatPassword->setEnabled(newPassword);
    // Unchecking the box drops what was typed, so checking it again starts with two empty fields.
    // Clearing a filled field raises settigsChanged once more.
    if (!newPassword) {
        m_newPassword->clear();
        m_repeatPassword->clear();
    }
}
