#ifndef Z780MANUALADDTCPIPADDRCONFIGWIDGET_H
#define Z780MANUALADDTCPIPADDRCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

namespace Acq {
class DeviceInfo;
class z780DeviceRefIPAddr;
} // namespace Acq
class HLIPv4AddrEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

// The parameters of a U780 / U240 found by IP address: address, connection time-out and the TCP ports (used only
// with "Custom TCP ports"). Restores its values from the view-state group "Z780ManualAddTCPIpAddrConfigWidget" and
// saves them there when destroyed. GUI thread only.
class Z780ManualAddTCPIpAddrConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit Z780ManualAddTCPIpAddrConfigWidget(QWidget *parent = nullptr);
    ~Z780ManualAddTCPIpAddrConfigWidget() override;

    void retranslateUi() override;
    bool isAddrValid() const;
    // A new reference (caller owns) for info with the address, the time-out, the custom-ports flag and both ports
    // (also with the flag off).
    Acq::z780DeviceRefIPAddr *createRef(const Acq::DeviceInfo &info) const;
    // The ports only when the reference's flag is set, else the defaults.
    void loadRef(const Acq::z780DeviceRefIPAddr &ref);

    HLIPv4AddrEdit *addrEdit() const { return m_addr; }
    QSpinBox *timeoutBox() const { return m_timeout; }
    QCheckBox *customPortsBox() const { return m_customPorts; }
    QSpinBox *cmdPortBox() const { return m_cmdPort; }
    QSpinBox *dataPortBox() const { return m_dataPort; }

signals:
    // The address edit's validity changed.
    void okStateChanged(bool ok);

public slots:
    void updateUi();

private:
    QGroupBox *m_group;
    QLabel *m_addrLbl;
    QLabel *m_timeoutLbl;
    QLabel *m_customPortsLbl;
    QLabel *m_cmdPortLbl;
    QLabel *m_dataPortLbl;
    HLIPv4AddrEdit *m_addr;
    QSpinBox *m_timeout;
    QCheckBox *m_customPorts;
    QSpinBox *m_cmdPort;
    QSpinBox *m_dataPort;
};

#endif // Z780MANUALADDTCPIPADDRCONFIGWIDGET_H
