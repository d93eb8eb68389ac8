/*
 * Provides the common frame of the parameter dialogs: a form above Ok and Cancel, with a size that
 * is stored on destruction and restored by finishForm(). A derived constructor first adds its rows
 * with addRow() and then calls finishForm(). Derived dialogs set m_updating while they fill their
 * controls, and copyNetIface() respects it.
 */
#include "hl/storageui/remote/hlremoteudpparamsdialog.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/network/hlnetworkinterfaceedit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString keySize()
{
    return QStringLiteral("DialogSize");
}
} // namespace

HLRemoteUdpParamsDialog::HLRemoteUdpParamsDialog(QWidget *parent, const QString &name)
    : HLDialog(parent)
    , m_stateGroup(name)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_formWidget = new QWidget(this);
    m_formWidget->setObjectName(QStringLiteral("widget"));
    m_form = new QFormLayout(m_formWidget);
    m_form->setObjectName(QStringLiteral("formLayout"));
    layout->addWidget(m_formWidget);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

HLRemoteUdpParamsDialog::~HLRemoteUdpParamsDialog()
{
    // The destructor runs however the dialog ended, so the size is kept after Cancel as well.
    // Group and key must match those in finishForm().
    HLUiStateWidgetSettings settings(m_stateGroup);
    HLUiStateHelpers::saveSize(this, settings, keySize());
}

QLabel *HLRemoteUdpParamsDialog::addRow(const char *labelName, QWidget *field)
{
    auto *label = new QLabel(m_formWidget);
    label->setObjectName(QLatin1String(labelName));
    m_form->addRow(label, field);
    return label;
}

void HLRemoteUdpParamsDialog::finishForm(const QSize &defaultSize)
{
    // This virtual call reaches the derived override because finishForm() is called from the
    // derived constructor. The override uses the labels, so they must exist by now.
    retranslateUi();
    HLUiStateWidgetSettings settings(m_stateGroup);
    HLUiStateHelpers::restoreSize(this, settings, keySize(), defaultSize);
}

void HLRemoteUdpParamsDialog::setOkEnabled(bool enabled)
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

void HLRemoteUdpParamsDialog::copyNetIface(const HLNetworkInterfaceEdit *edit, HLConfigNetworkIface *target) const
{
    // Without an interface in the edit the target keeps its previous value.
    if (!m_updating && edit->netIface())
        *target = *edit->netIface();
}
