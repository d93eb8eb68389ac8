/*
 * Turns an address, a port switch and a port into a service reference, and back. The constructor
 * fills the form through setRef(), from the device being changed or else from the entry an earlier
 * form stored. updateParamsStatus() keeps m_paramsValid in step with the address field, and the
 * destructor reads that flag to decide whether to store the entry for the next form.
 */
#include "hl/devui/mbx/mbxservicemanualaddwidget.h"

#include "acq/mbx/acqmbxserviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlipv4addredit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>

#include <memory>

MBXServiceManualAddWidget::MBXServiceManualAddWidget(QWidget *parent, HLConfigDevice *changeDev)
    : HLDeviceManualAddWidget(parent)
{
    setObjectName(QStringLiteral("MBXServiceManualAddWidget"));
    resize(357, 221);
    setWindowTitle(QString());
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *form = new QFormLayout(m_group);
    form->setObjectName(QStringLiteral("formLayout_2"));
    m_addrLabel = new QLabel(m_group);
    m_addrLabel->setObjectName(QStringLiteral("label_2"));
    m_ipAddr = new HLIPv4AddrEdit(m_group);
    m_ipAddr->setObjectName(QStringLiteral("ipAddr"));
    form->addRow(m_addrLabel, m_ipAddr);
    m_useCustomPortLabel = new QLabel(m_group);
    m_useCustomPortLabel->setObjectName(QStringLiteral("label_3"));
    m_useCustomPort = new QCheckBox(m_group);
    m_useCustomPort->setObjectName(QStringLiteral("useCustomTcpPort"));
    form->addRow(m_useCustomPortLabel, m_useCustomPort);
    m_portLabel = new QLabel(m_group);
    m_portLabel->setObjectName(QStringLiteral("label_4"));
    m_port = new QSpinBox(m_group);
    m_port->setObjectName(QStringLiteral("custmTcpPort"));
    // Port 0 cannot be connected to, and 65535 is the largest 16-bit number, so the quint16 cast
    // in refFromForm() loses nothing.
    m_port->setRange(1, 65535);
    form->addRow(m_portLabel, m_port);
    grid->addWidget(m_group, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    retranslateUi();

    // No device and a reference of another class both end as null and take the stored-entry
    // branch.
    const auto *changed = changeDev ? dynamic_cast<const Acq::MBXServiceRef *>(changeDev->ref()) : nullptr;
    if (changed) {
        setRef(changed);
    } else {
        // Starting from the local address gives every field a value even when nothing has been
        // stored yet.
        Acq::MBXServiceRef ref(Acq::MBXServiceRef::localAddr);
        const HLUiStateWidgetSettings settings(uiStateGroup());
        // Missing or malformed text parses to an empty object, which leaves the defaults above in
        // place.
        const QJsonObject last = QJsonDocument::fromJson(settings.value(lastRefKey()).toString().toUtf8()).object();
        if (!last.isEmpty())
            ref.load(last);
        setRef(&ref);
    }

    // Connected only after the form is filled, since setRef() calls both slots itself.
    connect(m_useCustomPort, &QCheckBox::stateChanged, this, &MBXServiceManualAddWidget::updateUiState);
    connect(m_ipAddr, &HLIPv4AddrEdit::validStateChanged, this, &MBXServiceManualAddWidget::updateParamsStatus);
}

MBXServiceManualAddWidget::~MBXServiceManualAddWidget()
{
    // An invalid address is not stored, so the last valid entry survives.
    if (!m_paramsValid)
        return;
    // The child widgets can still be read here: QWidget deletes them in its own destructor, after
    // this body. The unique_ptr frees the reference, which belongs to the caller.
    const std::unique_ptr<Acq::MBXServiceRef> ref(refFromForm());
    QJsonObject saved;
    ref->save(saved);
    HLUiStateWidgetSettings settings(uiStateGroup());
    settings.setValue(lastRefKey(), QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact)));
}

const QString &MBXServiceManualAddWidget::uiStateGroup()
{
    static const QString group = QStringLiteral("MBXServiceManualAddWidget");
    return group;
}

const QString &MBXServiceManualAddWidget::lastRefKey()
{
    static const QString key = QStringLiteral("LastRef");
    return key;
}

void MBXServiceManualAddWidget::retranslateUi()
{
    m_group->setTitle(tr("IP Connection Parameters"));
    m_addrLabel->setText(tr("IP Address"));
    m_useCustomPortLabel->setText(tr("Custom TCP port"));
    m_portLabel->setText(tr("TCP Port"));
}

Acq::DeviceRef *MBXServiceManualAddWidget::createRef() const
{
    return refFromForm();
}

Acq::MBXServiceRef *MBXServiceManualAddWidget::refFromForm() const
{
    auto *ref = new Acq::MBXServiceRef(Acq::MBXServiceRef::localAddr);
    ref->setAddr(m_ipAddr->address().toIPv4Address());
    ref->setCustomPortEnabled(m_useCustomPort->isChecked());
    // The port is written even when the switch is off; the switch alone says whether it is a
    // custom one.
    ref->setPort(quint16(m_port->value()));
    return ref;
}

void MBXServiceManualAddWidget::setRef(const Acq::MBXServiceRef *ref)
{
    if (!ref)
        return;
    m_ipAddr->setAddress(QHostAddress(ref->addr()));
    m_useCustomPort->setChecked(ref->customPortEnabled());
    m_port->setValue(ref->port());
    // Both follow-ups are called directly because unchanged values emit no signal, and during
    // construction nothing is connected. A listener attached after construction has missed the
    // first announcement and must ask isParamsValid().
    updateUiState();
    updateParamsStatus();
}

void MBXServiceManualAddWidget::updateUiState()
{
    m_port->setEnabled(m_useCustomPort->isChecked());
}

void MBXServiceManualAddWidget::updateParamsStatus()
{
    const bool valid = m_ipAddr->isValid();
    // Only a change is announced. The flag starts as false, so a form that opens with an invalid
    // address emits nothing.
    if (valid == m_paramsValid)
        return;
    // Stored before the signal, so a listener calling isParamsValid() gets the new answer.
    m_paramsValid = valid;
    emit paramsStateChanged(valid);
}
