/*
 * Builds the connection form in code and keeps m_params in step with its widgets. The constructor
 * fills the widgets from the copy it was given, brings back the stored dialog size and only then
 * connects the edit signals. From then on an edit runs through updateParamsFromUi(), which
 * rewrites m_params from the widgets, and on to updateUi(), which decides from m_params what is
 * enabled. The destructor stores the size under the settings group it was read from.
 */
#include "app/dbconparamsconfigdialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("DbConParamsConfigDialog");
    return group;
}

// Makes the label itself instead of passing the text to the form, so that the label can carry an
// object name.
QLabel *addRow(QFormLayout *form, QWidget *parent, const char *labelName, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(labelName));
    form->addRow(label, field);
    return label;
}
} // namespace

DbConParamsConfigDialog::DbConParamsConfigDialog(QWidget *parent, const DbConnectionParams &params)
    : QDialog(parent)
    , m_params(params)
{
    setObjectName(QStringLiteral("DbConParamsConfigDialog"));
    resize(400, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *formLayout = new QFormLayout(widget);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setContentsMargins(0, 0, 0, 0);

    m_host = new QLineEdit(widget);
    m_host->setObjectName(QStringLiteral("host"));
    m_port = new QSpinBox(widget);
    m_port->setObjectName(QStringLiteral("port"));
    // The box clamps to this range: a stored port of 0 shows as 1, and m_params takes over the
    // shown value with the first edit.
    m_port->setRange(1, 65535);
    m_user = new QLineEdit(widget);
    m_user->setObjectName(QStringLiteral("user"));
    m_passwd = new QLineEdit(widget);
    m_passwd->setObjectName(QStringLiteral("passwd"));
    m_passwd->setEchoMode(QLineEdit::Password);
    m_dbName = new QLineEdit(widget);
    m_dbName->setObjectName(QStringLiteral("dbname"));
    addRow(formLayout, widget, "label_3", tr("Server"), m_host);
    addRow(formLayout, widget, "label_4", tr("Port"), m_port);
    addRow(formLayout, widget, "label", tr("User"), m_user);
    addRow(formLayout, widget, "label_2", tr("Password"), m_passwd);
    addRow(formLayout, widget, "label_5", tr("Database"), m_dbName);
    verticalLayout->addWidget(widget);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(m_buttonBox);
    setTabOrder(m_host, m_port);
    setTabOrder(m_port, m_user);
    setTabOrder(m_user, m_passwd);
    setWindowTitle(tr("Script database connection parameters"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Connect"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_host->setText(m_params.server());
    m_port->setValue(m_params.port());
    m_user->setText(m_params.user());
    m_passwd->setText(m_params.password());
    m_dbName->setText(m_params.dbName());
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(500, 300));
    }
    // Sets the initial enabled states by hand, as no signal is connected yet. Connecting before
    // the fields are filled would break the fill: the first setText() would call
    // updateParamsFromUi(), which would overwrite the parameters still to be shown with the
    // contents of the empty widgets.
    updateUi();
    for (QLineEdit *edit : {m_host, m_user, m_passwd, m_dbName})
        connect(edit, &QLineEdit::textChanged, this, &DbConParamsConfigDialog::updateParamsFromUi);
    connect(m_port, QOverload<int>::of(&QSpinBox::valueChanged), this, &DbConParamsConfigDialog::updateParamsFromUi);
}

DbConParamsConfigDialog::~DbConParamsConfigDialog()
{
    // Runs after accept and reject alike, so a cancelled dialog also leaves its size for the next
    // one.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

void DbConParamsConfigDialog::updateParamsFromUi()
{
    m_params.setServer(m_host->text());
    m_params.setPort(m_port->value());
    m_params.setUser(m_user->text());
    m_params.setPassword(m_passwd->text());
    m_params.setDbName(m_dbName->text());
    updateUi();
}

void DbConParamsConfigDialog::updateUi()
{
    // Works from m_params, not from the widgets, so the parameters must be written first. A
    // disabled port box keeps its number, which stays in m_params too.
    m_port->setEnabled(!m_params.isLocal());
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(m_params.isValid());
}
