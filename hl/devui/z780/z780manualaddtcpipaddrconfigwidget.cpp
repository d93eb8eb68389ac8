/*
 * Edits an address, a time-out and two TCP ports, and converts them to and from an IP address
 * reference. The constructor restores the last values and the destructor saves them, with the view
 * state as the store between. Changes in the validity of the address are passed on as
 * okStateChanged, while the spin boxes keep their numbers in range by themselves. The custom ports
 * box decides whether the port fields can be edited, which updateUi applies.
 */
#include "hl/devui/z780/z780manualaddtcpipaddrconfigwidget.h"

#include "acq/core/acqunits.h"
#include "acq/z780/acqz780netref.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlipv4addredit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Used for both reading and writing, so the two sides cannot drift apart. The static string keeps
// the returned reference valid.
const QString &uiGroup()
{
    static const QString group = QStringLiteral("Z780ManualAddTCPIpAddrConfigWidget");
    return group;
}

} // namespace

Z780ManualAddTCPIpAddrConfigWidget::Z780ManualAddTCPIpAddrConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_group(new QGroupBox(this))
    , m_addrLbl(new QLabel(m_group))
    , m_timeoutLbl(new QLabel(m_group))
    , m_customPortsLbl(new QLabel(m_group))
    , m_cmdPortLbl(new QLabel(m_group))
    , m_dataPortLbl(new QLabel(m_group))
    , m_addr(new HLIPv4AddrEdit(m_group))
    , m_timeout(new QSpinBox(m_group))
    , m_customPorts(new QCheckBox(m_group))
    , m_cmdPort(new QSpinBox(m_group))
    , m_dataPort(new QSpinBox(m_group))
{
    setObjectName(QStringLiteral("Z780ManualAddTCPIpAddrConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_group);
    auto *form = new QFormLayout(m_group);
    form->addRow(m_addrLbl, m_addr);
    form->addRow(m_timeoutLbl, m_timeout);
    form->addRow(m_customPortsLbl, m_customPorts);
    form->addRow(m_cmdPortLbl, m_cmdPort);
    form->addRow(m_dataPortLbl, m_dataPort);
    m_addr->setObjectName(QStringLiteral("ipAddr"));
    m_timeout->setObjectName(QStringLiteral("conTout"));
    // The range has to be set before a value. A new QSpinBox allows 0 to 99, so restoring 3000
    // first would leave 99.
    m_timeout->setRange(100, 999999);
    m_customPorts->setObjectName(QStringLiteral("useCustomTcpPorts"));
    m_cmdPort->setObjectName(QStringLiteral("cmdTcpPort"));
    // Port 0 is excluded, and the upper limit is the largest number that fits the quint16 used in
    // createRef.
    m_cmdPort->setRange(1, 65535);
    m_dataPort->setObjectName(QStringLiteral("dataTcpPort"));
    m_dataPort->setRange(1, 65535);
    retranslateUi();

    const HLUiStateWidgetSettings settings(uiGroup());
    m_addr->setText(settings.value(QStringLiteral("IpAddr"), QStringLiteral("192.168.0.1")).toString());
    // A stored number outside the range is clamped by the box: 50 becomes 100.
    m_timeout->setValue(settings.value(QStringLiteral("ConTout"), 3000).toInt());
    m_customPorts->setChecked(settings.value(QStringLiteral("UseCustomTcpPorts"), false).toBool());
    m_cmdPort->setValue(
        settings.value(QStringLiteral("CmdTcpPort"), Acq::z780DeviceRefIPAddr::defaultCmdPort).toInt());
    m_dataPort->setValue(
        settings.value(QStringLiteral("DataTcpPort"), Acq::z780DeviceRefIPAddr::defaultDataPort).toInt());

    // One signal is wired straight to another, so the owner gets the edit's report unchanged. As
    // this comes after the restore, the first state has to be read with isAddrValid.
    connect(m_addr, &HLIPv4AddrEdit::validStateChanged, this, &Z780ManualAddTCPIpAddrConfigWidget::okStateChanged);
    connect(m_customPorts, &QCheckBox::stateChanged, this, &Z780ManualAddTCPIpAddrConfigWidget::updateUi);
    // The restore above ran before the connection was made, so the port fields get their first
    // enabled state here.
    updateUi();
}

// The children are still alive in this body, as QObject deletes them later. Both ports are saved
// even with the custom ports box off, so they return with the next form.
Z780ManualAddTCPIpAddrConfigWidget::~Z780ManualAddTCPIpAddrConfigWidget()
{
    HLUiStateWidgetSettings settings(uiGroup());
    settings.setValue(QStringLiteral("IpAddr"), m_addr->text());
    settings.setValue(QStringLiteral("ConTout"), m_timeout->value());
    settings.setValue(QStringLiteral("UseCustomTcpPorts"), m_customPorts->isChecked());
    settings.setValue(QStringLiteral("CmdTcpPort"), m_cmdPort->value());
    settings.setValue(QStringLiteral("DataTcpPort"), m_dataPort->value());
}

void Z780ManualAddTCPIpAddrConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("IP Connection Parameters"));
    m_addrLbl->setText(tr("IP Address"));
    m_timeoutLbl->setText(tr("Connection timeout"));
    m_customPortsLbl->setText(tr("Custom TCP ports"));
    m_cmdPortLbl->setText(tr("Commands TCP Port"));
    m_dataPortLbl->setText(tr("Data TCP Port"));
    m_timeout->setSuffix(QLatin1Char(' ') + Acq::Units::Time::ms().symbol());
}

// Computed afresh from the text at each call, so it holds also before the first okStateChanged.
bool Z780ManualAddTCPIpAddrConfigWidget::isAddrValid() const
{
    return m_addr->isTextValid(m_addr->text());
}

Acq::z780DeviceRefIPAddr *Z780ManualAddTCPIpAddrConfigWidget::createRef(const Acq::DeviceInfo &info) const
{
    auto *ref = new Acq::z780DeviceRefIPAddr(info, m_addr->address(), m_timeout->value());
    // The casts lose nothing, since both boxes are limited to 1 to 65535.
    ref->setCustomPorts(m_customPorts->isChecked(), quint16(m_cmdPort->value()), quint16(m_dataPort->value()));
    return ref;
}

// Replaces what was restored from the view state, and the destructor later saves these values as
// the last ones used.
void Z780ManualAddTCPIpAddrConfigWidget::loadRef(const Acq::z780DeviceRefIPAddr &ref)
{
    m_addr->setAddress(ref.address());
    m_timeout->setValue(ref.conTimeout());
    m_customPorts->setChecked(ref.customPorts());
    // With the flag off, the default replaces whatever number the box held, so a port restored
    // from an earlier use is not taken for one of this reference.
    m_cmdPort->setValue(ref.customPorts() ? ref.cmdPort() : Acq::z780DeviceRefIPAddr::defaultCmdPort);
    m_dataPort->setValue(ref.customPorts() ? ref.dataPort() : Acq::z780DeviceRefIPAddr::defaultDataPort);
    // The box emits stateChanged only if the flag differs from the one shown, so the enabled
    // states are set directly as well.
    updateUi();
}

// Only the enabled state changes. The numbers stay, so switching the box off and on again keeps
// what was typed.
void Z780ManualAddTCPIpAddrConfigWidget::updateUi()
{
    m_cmdPort->setEnabled(m_customPorts->isChecked());
    m_dataPort->setEnabled(m_customPorts->isChecked());
}
