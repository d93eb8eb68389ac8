/*
 * Lays out a message, a one-line name field and the OK and Cancel buttons, and hands the typed
 * text back through newName. The field lives in the dialog, so a caller reads the name before
 * destroying it. The dialog's size is saved on destruction and restored by the next construction,
 * both under one settings group.
 */
#include "app/scriptrenamedialog.h"

#include "app/axwdbexperimentscript.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString settingsGroup = QStringLiteral("ScriptRenameDialog");
}

ScriptRenameDialog::ScriptRenameDialog(QWidget *parent, const QString &currentName, const QString &message)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("ScriptRenameDialog"));
    auto *layout = new QVBoxLayout(this);
    m_msg = HLMessageBox::messageLabel(message, this);
    m_msg->setObjectName(QStringLiteral("msg"));
    layout->addWidget(m_msg);
    auto *form = new QWidget(this);
    auto *formLayout = new QFormLayout(form);
    m_nameLabel = new QLabel(form);
    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("name"));
    // QLineEdit cuts a longer text to this limit, so an overlong currentName starts out shortened.
    m_name->setMaxLength(AXWDbExperimentScript::maxNameLength());
    m_name->setText(currentName);
    formLayout->addRow(m_nameLabel, m_name);
    layout->addWidget(form);
    layout->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ScriptRenameDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ScriptRenameDialog::reject);
    // The labels are created without text, so this has to follow their creation.
    retranslateUi();
    HLUiStateWidgetSettings settings(settingsGroup);
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(400, 130));
}

ScriptRenameDialog::~ScriptRenameDialog()
{
    HLUiStateWidgetSettings settings(settingsGroup);
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

QString ScriptRenameDialog::newName() const
{
    // Returned as typed, neither trimmed nor compared with the names in use.
    return m_name->text();
}

void ScriptRenameDialog::retranslateUi()
{
    setWindowTitle(tr("Script rename"));
    m_nameLabel->setText(tr("New script name"));
}
