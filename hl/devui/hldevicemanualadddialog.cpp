/*
 * Lets the user pick a device series, then a device type, and fill in the form that the type's
 * plugin supplies. Control runs down that chain: a new series refills the device box through
 * updateCurSeriesDevs(), a new device replaces the form through updateCurWgt(), and a change of
 * the form's validity switches the buttons through updateAcceptState(). The form is the only
 * source of the reference, which is built afresh for the result, the connection check and the
 * interface settings.
 */
#include "hl/devui/hldevicemanualadddialog.h"

#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/devui/hldevicemanualaddwidget.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevcheckconnectiontask.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// These declarations let the two pointer types be stored in a QVariant as item data of the boxes.
// They must stand at global scope, ahead of the first use of fromValue() or value() with the
// types.
Q_DECLARE_METATYPE(const Acq::DeviceTypeSeries *)
Q_DECLARE_METATYPE(const HLDevicePlugin *)

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("HLDeviceManualAddDialog");
    return group;
}
const QString &deviceTypeKey()
{
    static const QString key = QStringLiteral("DeviceType");
    return key;
}
const QString &checkOpId()
{
    static const QString id = QStringLiteral("hl_devref_check_con");
    return id;
}
} // namespace

HLDeviceManualAddDialog::HLDeviceManualAddDialog(QWidget *parent, HLConfig *config, HLConfigDevice *changeDev)
    : HLDialog(parent)
    , m_config(config)
    , m_changeDev(changeDev)
{
    // The initializer of a static local runs once, so the types are registered by the first dialog
    // and not again by later ones.
    static const bool registered = [] {
        qRegisterMetaType<const Acq::DeviceTypeSeries *>("const Acq::DeviceTypeSeries *");
        qRegisterMetaType<const HLDevicePlugin *>("const HLDevicePlugin *");
        return true;
    }();
    Q_UNUSED(registered)

    setObjectName(QStringLiteral("HLDeviceManualAddDialog"));
    resize(370, 352);
    m_actionCheckConnection = new QAction(this);
    m_actionCheckConnection->setObjectName(QStringLiteral("actionCheckConnection"));
    m_actionDevIfaceSettings = new QAction(this);
    m_actionDevIfaceSettings->setObjectName(QStringLiteral("actionDevIfaceSettings"));
    m_actionDevIfaceSettings->setIcon(QIcon(QStringLiteral(":/hlicons/netsettings.png")));
    m_actionDevIfaceSettings->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    m_actionDevIfaceSettings->setMenuRole(QAction::NoRole);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_formLayout = new QFormLayout;
    m_formLayout->setObjectName(QStringLiteral("formLayout"));
    m_seriesLabel = new QLabel(this);
    m_seriesLabel->setObjectName(QStringLiteral("label_2"));
    m_seriesBox = new HLComboBox(this);
    m_seriesBox->setObjectName(QStringLiteral("devSeriesBox"));
    m_deviceLabel = new QLabel(this);
    m_deviceLabel->setObjectName(QStringLiteral("label"));
    m_deviceBox = new HLComboBox(this);
    m_deviceBox->setObjectName(QStringLiteral("deviceListBox"));
    m_formLayout->addRow(m_seriesLabel, m_seriesBox);
    m_formLayout->addRow(m_deviceLabel, m_deviceBox);
    m_layout->addLayout(m_formLayout);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLDeviceManualAddDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLDeviceManualAddDialog::reject);
    connect(m_actionCheckConnection, &QAction::triggered, this, &HLDeviceManualAddDialog::checkConnection);
    connect(m_actionDevIfaceSettings, &QAction::triggered, this, &HLDeviceManualAddDialog::startIfaceSettingsDialog);
    addAction(m_actionCheckConnection);
    addAction(m_actionDevIfaceSettings);

    m_checkButton = new QPushButton(this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    connect(m_checkButton, &QPushButton::clicked, m_actionCheckConnection, &QAction::trigger);
    m_ifaceButton = new QPushButton(this);
    m_ifaceButton->setObjectName(QStringLiteral("ifaceButton"));
    connect(m_ifaceButton, &QPushButton::clicked, m_actionDevIfaceSettings, &QAction::trigger);
    m_buttonBox->addButton(m_checkButton, QDialogButtonBox::ResetRole);
    m_buttonBox->addButton(m_ifaceButton, QDialogButtonBox::ResetRole);
    m_ifaceButton->hide();
    // Needs all labels, boxes, actions and buttons to exist, because it sets texts on them without
    // null checks. Both boxes are still empty here, so its loops do nothing yet.
    retranslateUi();

    // A reference change starts from the device's own type, an addition from the type saved by the
    // last dialog. When the changed device has no plugin this stays empty and the first entries
    // are taken.
    QString initialType;
    {
        const HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(500, 400));
        if (changeDev && changeDev->plugin())
            initialType = changeDev->plugin()->typeId();
        else if (!changeDev)
            initialType = settings.value(deviceTypeKey()).toString();
    }

    int seriesPos = -1;
    int pluginPos = -1;
    // Groups the plugins by series in the order they come. Plugins A1, B1, A2 of the series A and
    // B give A with A1 and A2, then B with B1; if A2 is the initial type, seriesPos becomes 0 and
    // pluginPos 1.
    for (const HLDevicePlugin *plugin : HLDevicePlugin::plugins()) {
        const Acq::DeviceTypeInfo *type = plugin->typeInfo();
        const Acq::DeviceTypeSeries *series = type ? type->series() : nullptr;
        // The device box is filled from a series, so a plugin without one could not be reached and
        // is left out.
        if (!series)
            continue;
        int pos = 0;
        // Series are compared by value, so equal series held in different objects share one entry.
        // The pointer met first is the one stored, both in m_seriesPlugins and in the box.
        while (pos < m_seriesPlugins.size() && *m_seriesPlugins.at(pos).first != *series)
            ++pos;
        if (pos == m_seriesPlugins.size()) {
            m_seriesPlugins.append(qMakePair(series, QList<const HLDevicePlugin *>()));
            m_seriesBox->addItem(series->description(), QVariant::fromValue(series));
        }
        m_seriesPlugins[pos].second.append(plugin);
        if (seriesPos < 0 && !initialType.isEmpty() && plugin->typeId() == initialType) {
            seriesPos = pos;
            // The plugin was appended just above, so it is the last of its series.
            pluginPos = m_seriesPlugins.at(pos).second.size() - 1;
        }
    }
    if (!m_seriesPlugins.isEmpty()) {
        // The selection signals are not connected yet, so the device box has to be filled by a
        // direct call.
        m_seriesBox->setCurrentIndex(qMax(seriesPos, 0));
        updateCurSeriesDevs();
    }

    QPushButton *ok = okButton();
    ok->setDefault(true);
    ok->setFocus();
    m_seriesBox->setEnabled(!changeDev);
    m_deviceBox->setEnabled(!changeDev);

    if (m_deviceBox->count() > 0) {
        // pluginPos counts within the series selected above; without a match it is -1 and the
        // first device is taken.
        m_deviceBox->setCurrentIndex(pluginPos >= 0 && pluginPos < m_deviceBox->count() ? pluginPos : 0);
        updateCurWgt();
    } else {
        setButtonsEnabled(false);
    }
    // Connected last, so that filling and selecting above does not build a form for each passing
    // row. The one form needed has been made by the direct call of updateCurWgt().
    connect(m_seriesBox, &HLComboBox::currentItemChanged, this, &HLDeviceManualAddDialog::updateCurSeriesDevs);
    connect(m_deviceBox, &HLComboBox::currentItemChanged, this, &HLDeviceManualAddDialog::updateCurWgt);
}

HLDeviceManualAddDialog::~HLDeviceManualAddDialog()
{
    // Saved however the dialog was closed, so a cancelled choice is also offered the next time.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    if (const HLDevicePlugin *plugin = currentPlugin())
        settings.setValue(deviceTypeKey(), plugin->typeId());
}

Acq::DeviceRef *HLDeviceManualAddDialog::resultRef() const
{
    // The form belongs to this dialog, so the result must be fetched before the dialog is
    // destroyed.
    return m_form && m_form->isParamsValid() ? m_form->createRef() : nullptr;
}

void HLDeviceManualAddDialog::retranslateUi()
{
    setWindowTitle(tr("Manual device addition"));
    m_actionCheckConnection->setText(tr("Check connection"));
    m_actionDevIfaceSettings->setText(tr("Interface Settings..."));
    m_seriesLabel->setText(tr("Series"));
    m_deviceLabel->setText(tr("Device"));
    m_checkButton->setText(m_actionCheckConnection->text());
    m_ifaceButton->setText(m_actionDevIfaceSettings->text());
    m_ifaceButton->setIcon(m_actionDevIfaceSettings->icon());
    // The texts are made again from the pointers in the item data, which keeps the items and the
    // selection in place.
    for (int i = 0; i < m_seriesBox->count(); ++i) {
        if (const auto *series = m_seriesBox->itemData(i).value<const Acq::DeviceTypeSeries *>())
            m_seriesBox->setItemText(i, series->description());
    }
    for (int i = 0; i < m_deviceBox->count(); ++i) {
        if (const auto *plugin = m_deviceBox->itemData(i).value<const HLDevicePlugin *>())
            m_deviceBox->setItemText(i, plugin->displayName());
    }
}

const HLDevicePlugin *HLDeviceManualAddDialog::currentPlugin() const
{
    // An empty box has no current data, and the invalid QVariant then converts to null.
    return m_deviceBox->currentData().value<const HLDevicePlugin *>();
}

QPushButton *HLDeviceManualAddDialog::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

void HLDeviceManualAddDialog::updateCurSeriesDevs()
{
    m_deviceBox->clear();
    const auto *series = m_seriesBox->currentData().value<const Acq::DeviceTypeSeries *>();
    for (const auto &entry : qAsConst(m_seriesPlugins)) {
        // Comparing pointers is enough here, since the item data holds the very pointer stored in
        // m_seriesPlugins.
        if (entry.first != series)
            continue;
        for (const HLDevicePlugin *plugin : entry.second)
            m_deviceBox->addItem(plugin->displayName(), QVariant::fromValue(plugin));
    }
}

void HLDeviceManualAddDialog::updateCurWgt()
{
    // Deleting the old form also takes it out of the layout and drops its connections. The pointer
    // is cleared at once because the early returns below would otherwise leave it dangling for the
    // other methods.
    delete m_form;
    m_form = nullptr;
    const HLDevicePlugin *plugin = currentPlugin();
    if (!plugin) {
        setButtonsEnabled(false);
        m_ifaceButton->hide();
        return;
    }
    m_form = HLDeviceManualAddWidget::create(plugin, m_config, m_changeDev);
    if (!m_form) {
        setButtonsEnabled(false);
        m_ifaceButton->hide();
        return;
    }
    m_form->setParent(this);
    // Position 1 lies between the series and device rows at 0 and the button box, which moves down
    // to 2.
    m_layout->insertWidget(1, m_form);
    connect(m_form, &HLDeviceManualAddWidget::paramsStateChanged, this, &HLDeviceManualAddDialog::updateAcceptState);
    {
        // This reference only serves the question of whether there is a settings dialog and is
        // freed with the block. The answer is taken once per form; later edits in the form do not
        // change the button's visibility.
        const std::unique_ptr<Acq::DeviceRef> ref(m_form->createRef());
        m_ifaceButton->setVisible(HLDeviceIfaceSettingsHook::hasDialog(plugin, ref.get()));
    }
    setButtonsEnabled(m_form->isParamsValid());
}

void HLDeviceManualAddDialog::updateAcceptState()
{
    // Asks the form again instead of using the signal's argument, so the slot can also be called
    // directly and copes with having no form.
    setButtonsEnabled(m_form && m_form->isParamsValid());
}

void HLDeviceManualAddDialog::checkConnection()
{
    if (!m_form || !m_form->isParamsValid())
        return;
    // Owned here and passed on as a plain pointer, so it must stay alive until runAndWait() has
    // returned.
    const std::unique_ptr<Acq::DeviceRef> ref(m_form->createRef());
    if (!ref)
        return;
    // The task may still touch the error tracker while it winds down after the finish came: it goes later.
    auto *errors = new HLErrorStdTracker(nullptr, HLErrorIndication::msgBoxIndication());
    auto *task = new HLDevCheckConnectionTask(ref.get(), errors);
    const HLFinishState state =
        HLOpTaskProgressTracker::runAndWait(task, HLDevCheckConnectionTask::opType(), checkOpId(), false, this);
    errors->deleteLater();
    // Only a completed check is confirmed here. A cancelled one stays silent, and errors are left
    // to the tracker's indication.
    if (state.error.isSuccess() && !state.canceled)
        HLMessageBox::information(this, HLDevCheckConnectionTask::opType()->name(),
                                  tr("Connection check done successfully!"), QMessageBox::Ok);
}

void HLDeviceManualAddDialog::startIfaceSettingsDialog()
{
    if (!m_form)
        return;
    // The settings dialog gets a temporary reference that is freed on return, and a null
    // m_changeDev when a device is being added.
    const std::unique_ptr<Acq::DeviceRef> ref(m_form->createRef());
    HLDeviceIfaceSettingsHook::execDialog(currentPlugin(), this, ref.get(), m_changeDev);
}

// The actions are switched along with their buttons because they are also added to the dialog
// itself: disabling the button alone would leave the Ctrl+N shortcut working.
void HLDeviceManualAddDialog::setButtonsEnabled(bool enabled)
{
    okButton()->setEnabled(enabled);
    m_checkButton->setEnabled(enabled);
    m_ifaceButton->setEnabled(enabled);
    m_actionCheckConnection->setEnabled(enabled);
    m_actionDevIfaceSettings->setEnabled(enabled);
}
