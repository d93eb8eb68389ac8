/*
 * Edits an instance name and a connection time-out, and turns them into a network service
 * reference or loads them from one. Each change of the name runs checkOkState, which keeps the
 * result in m_ok and reports only changes of it. The owner reads that result through isNameSet.
 * The values live in the view state between two uses of the form.
 */
#include "hl/devui/z780/z780manualaddnetsvcconfigwidget.h"

#include "acq/core/acqunits.h"
#include "acq/z780/acqz780netref.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlserviceinstnameedit.h"
#include "hl/widgets/edits/hlspinbox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The constructor and the destructor share this name, so values are read from the group they were
// written to.
const QString &uiGroup()
{
    static const QString group = QStringLiteral("Z780ManualAddNetSvcConfigWidget");
    return group;
}

} // namespace

Z780ManualAddNetSvcConfigWidget::Z780ManualAddNetSvcConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_group(new QGroupBox(this))
    , m_nameLbl(new QLabel(m_group))
    , m_timeoutLbl(new QLabel(m_group))
    , m_name(new HLServiceInstNameEdit(m_group))
    , m_timeout(new HLSpinBox(m_group))
{
    setObjectName(QStringLiteral("Z780ManualAddNetSvcConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_group);
    auto *form = new QFormLayout(m_group);
    form->addRow(m_nameLbl, m_name);
    form->addRow(m_timeoutLbl, m_timeout);
    m_name->setObjectName(QStringLiteral("instanceName"));
    m_timeout->setObjectName(QStringLiteral("conTout"));
    m_timeout->setRange(100, 999999);
    retranslateUi();

    const HLUiStateWidgetSettings settings(uiGroup());
    m_name->setText(settings.value(QStringLiteral("InstanceName"), QStringLiteral("Device1")).toString());
    m_timeout->setValue(settings.value(QStringLiteral("ConTout"), 3000).toInt());
    // Connected after the stored name is set, so the direct call below makes the first check. Its
    // signal comes too early for an owner to hear, who therefore has to ask isNameSet after
    // construction.
    connect(m_name, &QLineEdit::textChanged, this, &Z780ManualAddNetSvcConfigWidget::checkOkState);
    checkOkState();
}

// The child widgets can still be read here, because QObject deletes them after this body. The
// values are saved as they stand, including a name that is not valid and values that came from
// loadRef.
Z780ManualAddNetSvcConfigWidget::~Z780ManualAddNetSvcConfigWidget()
{
    HLUiStateWidgetSettings settings(uiGroup());
    settings.setValue(QStringLiteral("InstanceName"), m_name->text());
    settings.setValue(QStringLiteral("ConTout"), m_timeout->value());
}

void Z780ManualAddNetSvcConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Network Name Connection Parameters"));
    m_nameLbl->setText(tr("Device instance name"));
    m_timeoutLbl->setText(tr("Connection timeout"));
    m_timeout->setSuffix(QLatin1Char(' ') + Acq::Units::Time::ms().symbol());
}

// The name is not checked here, so isNameSet should be asked first.
Acq::z780DeviceRefNetSvc *Z780ManualAddNetSvcConfigWidget::createRef(const Acq::DeviceInfo &info) const
{
    return new Acq::z780DeviceRefNetSvc(info, m_name->text(), m_timeout->value());
}

// Setting a different name raises textChanged, which brings m_ok up to date without a call here.
void Z780ManualAddNetSvcConfigWidget::loadRef(const Acq::z780DeviceRefNetSvc &ref)
{
    m_name->setText(ref.instanceName());
    m_timeout->setValue(ref.conTimeout());
}

// Emits only when the result flips. Going from "Device1" to "Device12" stays silent, while
// emptying the field sends false once. m_ok starts as false, so the first valid name sends true.
void Z780ManualAddNetSvcConfigWidget::checkOkState()
{
    // The edit checks the length in UTF-8 bytes.
    const bool ok = !m_name->text().isEmpty() && m_name->isTextValid(m_name->text());
    if (ok == m_ok)
        return;
    m_ok = ok;
    emit okStateChanged(ok);
}
