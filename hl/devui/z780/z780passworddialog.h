#ifndef Z780PASSWORDDIALOG_H
#define Z780PASSWORDDIALOG_H

#include "hl/widgets/hldialog.h"

class QLabel;
class QLineEdit;

// Asks for the settings password before interface settings are written, naming the device the password is for.
// GUI thread only.
class Z780PasswordDialog : public HLDialog
{
    Q_OBJECT
public:
    // device: the device as the user should recognise it (model, serial number, address).
    Z780PasswordDialog(QWidget *parent, const QString &device);

    QString password() const;
    QLineEdit *passwordEdit() const { return m_password; }
    QLabel *deviceLabel() const { return m_device; }

    bool acceptOnEnter() const override { return true; }
    bool rejectOnEscape() const override { return true; }
    bool canAccept() override { return true; }
    void retranslateUi() override;

private:
    QLabel *m_device;
    QLabel *m_prompt;
    QLabel *m_hint;
    QLineEdit *m_password;
    QString m_deviceText;
};

#endif // Z780PASSWORDDIALOG_H
