/*
 * Edits two settings of the signal processor, its firmware file and the switch that turns its use
 * on. Both controls follow the same loop: a user change becomes an operation run by the
 * modification tracker, and the configuration's value is written back into the control. Flags mark
 * such a write-back, so that the signals it raises are not taken for user edits. The page binds
 * the file field first, then fills both controls, and only then listens to the switch.
 */
#include "hl/devui/z780/z780bfconfigwidget.h"

#include "acq/z780/acqz780config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/z780/z780configop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/widgets/edits/hllineedit.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Null for a null device and for a configuration of another kind, so callers need one check for
// both.
Acq::z780Config *configOf(HLConfigDevice *device)
{
    return device ? Z780ConfigOp::configOf(*device) : nullptr;
}
} // namespace

Z780BfFirmwareFileConfigWidget::Z780BfFirmwareFileConfigWidget(QWidget *parent)
    : HLConfigFileSelectionWidget(parent)
{
    // The name must equal the property's key, because undo and redo find the editor to focus by
    // it. The focus proxy passes that focus on to the text field inside.
    setObjectName(Z780ConfigOp::bfFirmwareFile().key());
    setFocusProxy(textEdit());
}

// Binds once: a second call, a null device or a configuration that is not a Z780 one changes
// nothing. The first fill runs after the connections are made, yet makes no edit, since
// updateFirmwareFile() holds m_updating and setFirmwareFile() returns while it is set.
void Z780BfFirmwareFileConfigWidget::setDevice(HLConfigDevice *device, bool editEnabled)
{
    Acq::z780Config *config = configOf(device);
    if (m_device || !config)
        return;
    m_device = device;
    if (editEnabled) {
        connect(config, &Acq::DeviceConfig::configChanged, this, &Z780BfFirmwareFileConfigWidget::updateFirmwareFile);
        connect(this, &HLConfigurableLineEdit::textChanged, this, &Z780BfFirmwareFileConfigWidget::setFirmwareFile);
        connect(this, &HLConfigurableLineEdit::textEditingFinished, this,
                &Z780BfFirmwareFileConfigWidget::onEditingFinished);
    } else {
        setReadOnly(true);
    }
    updateFirmwareFile();
}

// Copies the configuration's file name into the field and leaves an equal text alone.
void Z780BfFirmwareFileConfigWidget::updateFirmwareFile()
{
    const Acq::z780Config *config = configOf(m_device);
    if (m_updating || !config)
        return;
    const HLConfigWidgetUpdateGuard guard(m_updating);
    if (fileName() != config->bfFirmwareFilename())
        setFileName(config->bfFirmwareFilename(), false);
}

void Z780BfFirmwareFileConfigWidget::setFirmwareFile()
{
    if (m_updating || !m_device)
        return;
    // Held while the operation runs, so the configChanged it causes cannot rewrite the text under
    // the user's cursor.
    const HLConfigWidgetUpdateGuard guard(m_updating);
    HLConfigModificationTracker::instance()->execute(new Z780BfConfigOpSetFirmwareFile(*m_device, fileName()));
}

// Shows the configuration's own value once typing ends, in case it differs from the text that was
// typed.
void Z780BfFirmwareFileConfigWidget::onEditingFinished()
{
    updateFirmwareFile();
}

QString Z780BfFirmwareFileConfigWidget::selectFile(QWidget *, const QString &currentName)
{
    // With untranslated text this gives "Firmware file (*.ldr)". A cancelled dialog returns a null
    // string.
    const QString filter = tr("%1 (*%2)").arg(tr("Firmware file"), QStringLiteral(".ldr"));
    return QFileDialog::getOpenFileName(HLMainWindowTracker::instance()->topWindow(),
                                        tr("Select blackfin firmware file"), currentName, filter);
}

// --- page

Z780BfConfigWidget::Z780BfConfigWidget(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(QStringLiteral("Z780BfConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Firmware file"), this));
    m_file = new Z780BfFirmwareFileConfigWidget(this);
    row->addWidget(m_file, 1);
    m_enable = new QCheckBox(this);
    m_enable->setObjectName(Z780ConfigOp::bfEnabled().key());
    row->addWidget(m_enable);
    layout->addLayout(row);
    layout->addStretch(1);
}

QStringList Z780BfConfigWidget::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::dsp()};
    return ids;
}

QString Z780BfConfigWidget::title() const
{
    return tr("Blackfin DSP");
}

void Z780BfConfigWidget::onDeviceSet()
{
    // The switch is connected after uiUpdate(), so the initial fill cannot reach setBfEnabled().
    m_file->setDevice(device(), editEnabled());
    uiUpdate();
    if (editEnabled())
        connect(m_enable, &QCheckBox::stateChanged, this, &Z780BfConfigWidget::setBfEnabled);
    else
        m_enable->setEnabled(false);
}

void Z780BfConfigWidget::updateFromConfig()
{
    const Acq::z780Config *config = configOf(device());
    if (!config)
        return;
    m_enable->setChecked(config->bfEnabled());
    m_file->setEnabled(config->bfEnabled());
    // A read-only field is not connected to configChanged, so this call is what keeps it current.
    m_file->updateFirmwareFile();
}

void Z780BfConfigWidget::setBfEnabled()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new Z780BfConfigOpSetEnabled(*device(), m_enable->isChecked()));
}
