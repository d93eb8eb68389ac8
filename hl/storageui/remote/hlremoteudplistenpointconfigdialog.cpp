#include "hl/storageui/remote/hlremoteudplistenpointconfigdialog.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLRemoteUdpListenPointConfigDialog");
}

QString keySize()
{
    return QStringLiteral("DialogSize");
}
} // namespace

HLRemoteUdpListenPointConfigDialog::HLRemoteUdpListenPointConfigDialog(QWidget *parent, HLConfig *root,
                                                                       const HLConfigUdpListenPoint *point)
    : HLDialog(parent)
    , m_point(point ? new HLConfigUdpListenPoint(*point, this) : new HLConfigUdpListenPoint(root, this))
{
    setObjectName(QStringLiteral("HLRemoteUdpListenPointConfigDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *formWidget = new QWidget(this);
    formWidget->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    m_labelPort = new QLabel(formWidget);
    m_labelPort->setObjectName(QStringLiteral("label_5"));
    m_port = new HLSpinBox(formWidget);
    m_port->setObjectName(QStringLiteral("port"));
    m_port->setRange(1, 65535);
    form->addRow(m_labelPort, m_port);
    layout->addWidget(formWidget);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, keySize(), QSize(450, 150));
    updateUi();
    connect(m_port, &HLSpinBox::currentNumberChanged, this, &HLRemoteUdpListenPointConfigDialog::setPort);
}

HLRemoteUdpListenPointConfigDialog::~HLRemoteUdpListenPointConfigDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, keySize());
}

void HLRemoteUdpListenPointConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Listening port parameters"));
    m_labelPort->setText(tr("Port"));
}

void HLRemoteUdpListenPointConfigDialog::setPort()
{
    if (!m_updating)
        m_point->setPort(m_port->value());
}

void HLRemoteUdpListenPointConfigDialog::updateUi()
{
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_port->setValue(m_point->port());
}

void HLRemoteUdpListenPointConfigDialog::updateUiState() {}
