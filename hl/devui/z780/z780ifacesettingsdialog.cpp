/*
 * Runs the reading and writing of a device's interface settings as tasks and keeps the form, the
 * buttons and the configuration in step with their outcome. The first show starts a read, which
 * fills the form and m_read. Each form change passes through updateUiState, which decides whether
 * a write may start. A write asks for the password, runs its task, then updates the configured
 * reference and accepts the dialog. Both operations share m_busy, so one cannot start inside the
 * other.
 */
#include "hl/devui/z780/z780ifacesettingsdialog.h"

#include "acq/devices/acqdeviceref.h"
#include "acq/z780/acqz780netref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/devui/z780/z780ifacesettingstask.h"
#include "hl/devui/z780/z780ifacesettingswidget.h"
#include "hl/devui/z780/z780passworddialog.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The constructor restores the size and the destructor saves it through this group and sizeKey, so
// both must use the same pair or the size is lost.
const QString &uiGroup()
{
    static const QString group = QStringLiteral("Z780IfaceSettingsDialog");
    return group;
}

const QString &sizeKey()
{
    static const QString key = QStringLiteral("DialogSize");
    return key;
}

} // namespace

// A null ref is allowed: m_ref stays empty, and readSettigs and writeSettigs then return at once.
Z780IfaceSettingsDialog::Z780IfaceSettingsDialog(QWidget *parent, const Acq::DeviceRef *ref, HLConfigDevice *device)
    : HLDialog(parent)
    , m_ref(ref ? ref->clone() : nullptr)
    , m_device(device)
    , m_form(new Z780IfaceSettingsWidget(this))
    , m_readButton(new QPushButton(this))
    , m_writeButton(new QPushButton(this))
    , m_readAction(new QAction(this))
    , m_writeAction(new QAction(this))
{
    setObjectName(QStringLiteral("Z780IfaceSettingsDialog"));
    setWindowTitle(tr("Interface Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addItem(new QSpacerItem(20, 228, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->addButton(m_readButton, QDialogButtonBox::ResetRole);
    buttons->addButton(m_writeButton, QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);

    m_readAction->setText(tr("Read settings"));
    m_readAction->setToolTip(tr("Read interface settings"));
    m_readAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    m_writeAction->setText(tr("Write settings"));
    m_writeAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    addAction(m_readAction);
    addAction(m_writeAction);
    m_readButton->setObjectName(QStringLiteral("readButton"));
    m_readButton->setText(m_readAction->text());
    m_readButton->setToolTip(m_readAction->toolTip());
    m_readButton->setFocusPolicy(Qt::NoFocus);
    // With autoDefault off a button does not become the default when it gets the focus, so Close
    // keeps that role.
    m_readButton->setAutoDefault(false);
    m_writeButton->setObjectName(QStringLiteral("writeButton"));
    m_writeButton->setText(m_writeAction->text());
    m_writeButton->setAutoDefault(false);
    // The buttons trigger the actions instead of calling the slots, so a click and a shortcut take
    // the same path.
    connect(m_readButton, &QPushButton::clicked, m_readAction, &QAction::trigger);
    connect(m_writeButton, &QPushButton::clicked, m_writeAction, &QAction::trigger);
    connect(m_readAction, &QAction::triggered, this, &Z780IfaceSettingsDialog::readSettigs);
    connect(m_writeAction, &QAction::triggered, this, &Z780IfaceSettingsDialog::writeSettigs);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_form, &Z780IfaceSettingsWidget::settigsChanged, this, &Z780IfaceSettingsDialog::updateUiState);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setDefault(true);
    close->setFocus();

    const HLUiStateWidgetSettings settings(uiGroup());
    HLUiStateHelpers::restoreSize(this, settings, sizeKey(), QSize(550, 500));
    updateUiState();
}

Z780IfaceSettingsDialog::~Z780IfaceSettingsDialog()
{
    // The destructor body runs before the QWidget base is torn down, so the size can still be
    // read, whichever way the dialog was closed.
    HLUiStateWidgetSettings settings(uiGroup());
    HLUiStateHelpers::saveSize(this, settings, sizeKey());
}

void Z780IfaceSettingsDialog::showEvent(QShowEvent *event)
{
    HLDialog::showEvent(event);
    // A dialog can be shown more than once, for example after being hidden. A second automatic
    // read would replace what the user has typed in the form.
    if (m_shown)
        return;
    m_shown = true;
    // The timer is bound to this, so the read is dropped if the dialog is destroyed within the 50
    // ms.
    QTimer::singleShot(50, this, &Z780IfaceSettingsDialog::readSettigs);
}

void Z780IfaceSettingsDialog::updateUiState()
{
    // The action is switched together with the button, otherwise Ctrl+W would stay active while
    // the button is grey.
    m_writeButton->setEnabled(m_form->isValid());
    m_writeAction->setEnabled(m_form->isValid());
}

void Z780IfaceSettingsDialog::readSettigs()
{
    // Shortcuts and the timer may come while a task runs.
    if (m_busy || !m_ref)
        return;
    m_busy = true;
    auto *errors = new HLErrorStdTracker(this, HLErrorIndication::msgBoxIndication());
    // Each read fills a new record, so a failed or cancelled one leaves m_read and the form as
    // they were.
    auto data = QSharedPointer<Z780IfaceSettingsData>::create();
    auto *task = new Z780IfaceSettingsReadTask(*m_ref, data, false, errors);
    const HLFinishState state =
        HLOpTaskProgressTracker::runAndWait(task, Z780IfaceSettingsReadTask::opTypeDescr(), readOpId(), true, this);
    // The task keeps a plain pointer to the tracker, so the tracker must live until runAndWait has
    // returned.
    errors->deleteLater();
    // Cleared before the outcome is checked. An early return with the flag still set would block
    // every later read and write of this dialog.
    m_busy = false;
    if (!state.error.isSuccess() || state.canceled)
        return;
    m_read = data;
    m_form->setSettings(data->settings);
    updateUiState();
}

// Names the device in the password prompt. After a read it uses the record that was read, so the
// address is the one the device had then and not an edited one; before that it falls back to the
// reference. m_ref must not be null, which writeSettigs checks first.
QString Z780IfaceSettingsDialog::deviceText() const
{
    if (m_read) {
        return tr("%1, serial number %2, address %3")
            .arg(m_read->deviceModel, m_read->deviceSerial, m_read->settings.addr.toString());
    }
    return m_ref->displayText();
}

void Z780IfaceSettingsDialog::writeSettigs()
{
    if (m_busy || !m_ref || !m_form->isValid())
        return;
    // Set before the prompt, because exec runs its own event loop in which the delayed first read
    // could otherwise start.
    m_busy = true;
    QString password;
    {
        Z780PasswordDialog prompt(this, deviceText());
        if (prompt.exec() != QDialog::Accepted) {
            m_busy = false;
            return;
        }
        // The password is copied out before the block ends, since the prompt is destroyed there,
        // ahead of the task.
        password = prompt.password();
    }
    auto *errors = new HLErrorStdTracker(this, HLErrorIndication::msgBoxIndication());
    auto data = QSharedPointer<Z780IfaceSettingsData>::create();
    m_form->getSettings(data->settings);
    // Unlike the read, the write asks for the device to be closed afterwards, which also brings
    // the pause after a successful write.
    auto *task = new Z780IfaceSettingsWriteTask(*m_ref, data, password, true, errors);
    const HLFinishState state =
        HLOpTaskProgressTracker::runAndWait(task, Z780IfaceSettingsWriteTask::opTypeDescr(), writeOpId(), true, this);
    errors->deleteLater();
    m_busy = false;
    if (!state.error.isSuccess() || state.canceled)
        return;
    // Set before the reference is updated: the device already has the new settings, even if
    // updateConfigRef then changes nothing.
    m_settingsWritten = true;
    HLMessageBox::information(this, Z780IfaceSettingsWriteTask::opTypeDescr()->name(),
                              tr("Module interface settings are written successfully!"), QMessageBox::Ok);
    updateConfigRef(*data);
    accept();
}

// Builds a changed copy of the configured reference and hands it to the devices controller. For
// example, a reference by instance name "lab1" becomes "lab2" when that name was written with the
// interface enabled; with the interface disabled newRef stays empty and the user is told to update
// by hand.
void Z780IfaceSettingsDialog::updateConfigRef(const Z780IfaceSettingsData &written)
{
    const Acq::DeviceRef *current = m_device ? m_device->ref() : nullptr;
    if (!current)
        return;
    const Acq::z780IfaceSettings &s = written.settings;
    std::unique_ptr<Acq::DeviceRef> newRef;
    QString newText;
    bool usable = s.enabled;
    if (current->refType() == Acq::z780DeviceRefIPAddr::refTypeName()) {
        const auto *ip = dynamic_cast<const Acq::z780DeviceRefIPAddr *>(current);
        if (!ip || ip->address() == s.addr)
            return;
        // An address reference can follow only a fixed, non-null IPv4 address; with automatic
        // addressing the written value does not tell where the device will be.
        usable = usable && !s.autoIp && !s.addr.isNull() && s.addr.protocol() == QAbstractSocket::IPv4Protocol;
        newText = s.addr.toString();
        if (usable) {
            // Copying the old reference keeps its other fields, so just the address differs.
            auto *copy = new Acq::z780DeviceRefIPAddr(*ip);
            copy->setAddress(s.addr);
            newRef.reset(copy);
        }
    } else if (current->refType() == Acq::z780DeviceRefNetSvc::refTypeName()) {
        const auto *svc = dynamic_cast<const Acq::z780DeviceRefNetSvc *>(current);
        // An empty or unchanged name leaves the reference alone without a message. Automatic
        // addressing does not matter here, as the device is looked up by name.
        if (!svc || s.instanceName.isEmpty() || svc->instanceName() == s.instanceName)
            return;
        newText = s.instanceName;
        if (usable) {
            auto *copy = new Acq::z780DeviceRefNetSvc(*svc);
            copy->setInstanceName(s.instanceName);
            newRef.reset(copy);
        }
    } else {
        return;
    }
    if (!newRef) {
        // With the interface off or an address the device chooses itself the reference cannot follow.
        HLMessageBox::information(
            this, windowTitle(),
            tr("The device reference of the configuration was not changed: update it by hand to reach the device "
               "with its new settings."),
            QMessageBox::Ok);
        return;
    }
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(m_device->root());
    if (!devices)
        return;
    AcqError err;
    // release gives up ownership and leaves newRef empty, so the error message below relies on
    // newText.
    devices->changeDeviceRef(m_device, newRef.release(), err);
    if (!err.isSuccess()) {
        HLErrorStdTracker errors(nullptr, HLErrorIndication::msgBoxIndication());
        errors.addErrorMsg(tr("Cannot change the device reference to %1").arg(newText), err);
        return;
    }
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    // The reference was changed directly and not through the tracker's execute, so the change is
    // marked here. A tracker that holds another configuration is left untouched.
    if (tracker->config() == m_device->root())
        tracker->markUnsaved();
}
