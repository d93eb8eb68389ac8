/*
 * Stacks a device line, a prompt and a hint above a masked input field with OK and Cancel, and
 * leaves the entered text to be fetched through password(). The device text is kept apart from its
 * label, so the line can be rebuilt in another language.
 */
#include "hl/devui/z780/z780passworddialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Z780PasswordDialog::Z780PasswordDialog(QWidget *parent, const QString &device)
    : HLDialog(parent)
    , m_device(new QLabel(this))
    , m_prompt(new QLabel(this))
    , m_hint(new QLabel(this))
    , m_password(new QLineEdit(this))
    , m_deviceText(device)
{
    setObjectName(QStringLiteral("Z780PasswordDialog"));
    auto *layout = new QVBoxLayout(this);
    for (QLabel *label : {m_device, m_prompt, m_hint}) {
        label->setAlignment(Qt::AlignCenter);
        // By default QLabel guesses the format, and a device text with angle brackets could be
        // taken for rich text.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    m_device->setObjectName(QStringLiteral("deviceLabel"));
    m_device->setWordWrap(true);
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The texts have to be in place before the height is computed below; 135 is the least height
    // used, also when the layout reports none.
    retranslateUi();
    // The device line may wrap: the height follows the text at this width.
    resize(400, qMax(135, heightForWidth(400)));
}

QString Z780PasswordDialog::password() const
{
    // Returned exactly as typed, without trimming; an empty result is a valid answer, as the hint
    // tells the user.
    return m_password->text();
}

void Z780PasswordDialog::retranslateUi()
{
    setWindowTitle(tr("Settings change password"));
    m_device->setText(tr("Device: %1").arg(m_deviceText));
    m_prompt->setText(tr("Enter password to write new device interface settings."));
    m_hint->setText(tr("(leave empty string if password not set)"));
}
