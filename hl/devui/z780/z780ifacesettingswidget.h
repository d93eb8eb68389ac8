#ifndef Z780IFACESETTINGSWIDGET_H
#define Z780IFACESETTINGSWIDGET_H

#include "hl/widgets/hlbasewidget.h"

namespace Acq {
struct z780IfaceSettings;
}
class HLIPv4AddrEdit;
class HLMACAddrEdit;
class HLServiceInstNameEdit;
class QCheckBox;
class QLabel;
class QLineEdit;

// The Ethernet settings of a U780 / U240 as a form: interface, addresses, instance name, user MAC address and a
// new settings password. The TCP ports are never shown; the factory MAC address is shown only. GUI thread only.
class Z780IfaceSettingsWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit Z780IfaceSettingsWidget(QWidget *parent = nullptr);

    void retranslateUi() override;
    // Shows the record (not its ports nor its new password) and clears the new password.
    void setSettings(const Acq::z780IfaceSettings &settings);
    // Writes the form into settings; the user MAC only when enabled, never the factory MAC nor the ports.
    void getSettings(Acq::z780IfaceSettings &settings) const;
    // Always valid with the interface off; else every field in use must be.
    bool isValid() const;

    QCheckBox *ethEnabledBox() const { return m_ethEnabled; }
    HLIPv4AddrEdit *addrEdit() const { return m_addr; }
    HLIPv4AddrEdit *maskEdit() const { return m_mask; }
    HLIPv4AddrEdit *gateEdit() const { return m_gate; }
    QCheckBox *autoIpBox() const { return m_autoIp; }
    HLServiceInstNameEdit *instanceEdit() const { return m_instance; }
    HLMACAddrEdit *factoryMacEdit() const { return m_factoryMac; }
    QCheckBox *userMacBox() const { return m_userMacEnabled; }
    HLMACAddrEdit *userMacEdit() const { return m_userMac; }
    QCheckBox *newPasswordBox() const { return m_setNewPassword; }
    QLineEdit *newPasswordEdit() const { return m_newPassword; }
    QLineEdit *repeatPasswordEdit() const { return m_repeatPassword; }

signals:
    // Any editable field changed, also while setSettings fills the form.
    void settigsChanged();

public slots:
    void updateUiState();

private:
    QLabel *label();

    QList<QLabel *> m_labels;
    QLabel *m_heading;
    QCheckBox *m_ethEnabled;
    HLIPv4AddrEdit *m_addr;
    HLIPv4AddrEdit *m_mask;
    HLIPv4AddrEdit *m_gate;
    QCheckBox *m_autoIp;
    HLServiceInstNameEdit *m_instance;
    HLMACAddrEdit *m_factoryMac;
    QCheckBox *m_userMacEnabled;
    HLMACAddrEdit *m_userMac;
    QCheckBox *m_setNewPassword;
    QLineEdit *m_newPassword;
    QLineEdit *m_repeatPassword;
};

#endif // Z780IFACESETTINGSWIDGET_H
