/*
 * Shows the device tree beside the parameter page of the selected device and turns the user's
 * actions into undoable operations. The constructor builds the widgets; setup then binds a devices
 * module, creates the page stack and may run again for another module. A selection change updates
 * the actions and the shown page, while add, change and remove go to the modification tracker and
 * come back to the tree through the model. Layout and selected device are stored by the destructor
 * and read back by setup.
 */
#include "hl/devui/hldevicesconfigpanel.h"

#include "acq/core/acqerror.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/devui/hldeviceconfigwidgetsstack.h"
#include "hl/devui/hldevicemanualadddialog.h"
#include "hl/devui/hldevicesconfigops.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("DevicesConfigWidget");
    return group;
}
const QString &treeViewKey()
{
    // Spelled so since the first release: the stored layouts are found under it.
    static const QString key = QStringLiteral("DeviceTreeVeiw");
    return key;
}
const QString &selectedDeviceKey()
{
    static const QString key = QStringLiteral("SelectedDevice");
    return key;
}

// The device column as wide as its rows, the custom name taking the rest: the tree scrolls sideways only when the
// names do not fit. Set again after a stored header state, which holds the modes too.
void fitTreeColumns(QTreeView *tree)
{
    QHeaderView *header = tree->header();
    // Both sections have to exist before a resize mode can be set on them.
    if (header->count() < 2)
        return;
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
}
} // namespace

HLDevicesConfigPanel::HLDevicesConfigPanel(QWidget *parent)
    : HLDevicesConfigPanelBase(parent)
{
    setObjectName(QStringLiteral("HLDevicesConfigPanel"));
    resize(715, 425);
    setWindowTitle(QString());
    // The keys belong to the tree: typed in a device page they edit that page.
    m_actionAddDevice = HLActions::make(this, "actionAddDevice", QStringLiteral(":/hlicons/add.png"),
                                        QKeySequence(Qt::CTRL + Qt::Key_A), Qt::WidgetWithChildrenShortcut);
    m_actionRemoveDevice = HLActions::make(this, "actionRemoveDevice", QStringLiteral(":/hlicons/remove.png"),
                                           QKeySequence::Delete, Qt::WidgetWithChildrenShortcut);
    m_actionChangeDevice = HLActions::make(this, "actionChangeDevice", QStringLiteral(":/hlicons/change.png"),
                                           QKeySequence(Qt::CTRL + Qt::Key_U), Qt::WidgetWithChildrenShortcut);
    m_actionDevListSync = HLActions::make(this, "actionDevListSync", QStringLiteral(":/hlicons/devsync.png"),
                                          QKeySequence(Qt::CTRL + Qt::Key_D), Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setContentsMargins(3, 3, 3, 3);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Neither side can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_deviceTreeBox = new QGroupBox(m_splitter);
    m_deviceTreeBox->setObjectName(QStringLiteral("deviceTreeBox"));
    m_deviceTreeBox->setMaximumWidth(500);
    m_deviceTreeBox->setBaseSize(400, 0);
    auto *treeLayout = new QHBoxLayout(m_deviceTreeBox);
    treeLayout->setObjectName(QStringLiteral("horizontalLayout"));
    treeLayout->setContentsMargins(3, 3, 3, 3);
    m_treeView = new QTreeView(m_deviceTreeBox);
    m_treeView->setObjectName(QStringLiteral("deviceTreeView"));
    m_treeView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The context menu consists of the actions added to the tree view itself.
    m_treeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_treeView->header()->setDefaultSectionSize(210);
    treeLayout->addWidget(m_treeView);
    m_splitter->addWidget(m_deviceTreeBox);

    auto *right = new QWidget(m_splitter);
    right->setObjectName(QStringLiteral("widget_2"));
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->setMinimumWidth(400);
    right->setBaseSize(600, 0);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    rightLayout->setContentsMargins(3, 0, 0, 0);
    m_paramsBox = new QGroupBox(right);
    m_paramsBox->setObjectName(QStringLiteral("groupBox"));
    auto *paramsLayout = new QVBoxLayout(m_paramsBox);
    paramsLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    paramsLayout->setContentsMargins(3, 3, 3, 3);
    m_cfgWgtsStack = new QStackedWidget(m_paramsBox);
    m_cfgWgtsStack->setObjectName(QStringLiteral("cfgWgtsStack"));
    paramsLayout->addWidget(m_cfgWgtsStack);
    rightLayout->addWidget(m_paramsBox);
    m_splitter->addWidget(right);
    // Runs after the actions and boxes exist. There is no page stack yet, so the part that renews
    // device widgets is passed over.
    retranslateUi();

    // The header has no sections until the view has its model, so the columns are fitted after
    // this.
    m_model.attachView(m_treeView);
    fitTreeColumns(m_treeView);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 2);
}

HLDevicesConfigPanel::~HLDevicesConfigPanel()
{
    // The stack exists only once setup has run. A panel that was never set up leaves the stored
    // layout alone and does not overwrite it with its defaults.
    if (m_stack) {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
        HLUiStateHelpers::saveHeader(m_treeView->header(), settings, treeViewKey());
        // Without a selection the key stored earlier stays as it is.
        if (HLConfigDevice *device = selectedDevice())
            settings.setValue(selectedDeviceKey(), device->instanceKey());
        // The open page saves its state while its widget still exists, before the stack is reset
        // below.
        if (HLDeviceConfigWidget *widget = m_stack->currentWidget())
            widget->saveUiState();
        m_stack->stackedWidget()->setCurrentWidget(m_stack->blankPage());
    }
    // The model is a member and is destroyed before QWidget's destructor deletes the child
    // widgets, so the view lets go of it here. The selection was read above, while the view still
    // had the model.
    m_treeView->setModel(nullptr);
    m_stack.reset();
}

void HLDevicesConfigPanel::setup(HLConfigDevicesCtl *devices, bool editEnabled)
{
    // The configurator sets its pages up again after an import: what belonged to the last module goes first.
    if (m_devices)
        disconnect(m_devices, nullptr, this, nullptr);
    m_devices = devices;
    setConfig(devices, editEnabled, false);
    if (!m_stack)
        m_stack = std::make_unique<HLDeviceConfigWidgetsStack>(m_cfgWgtsStack);
    // Pages of the former module's devices are dropped before the model changes over, so none of
    // them is left in the cache for the new module.
    m_stack->setCurrentObject(nullptr);
    m_stack->releaseAll();
    m_stack->setEditEnabled(editEnabled);
    m_model.setEditEnabled(editEnabled);
    m_model.setDevicesCtl(devices);

    // Made once, at the first setup with editing on. A later setup finds the toolbar and skips the
    // block, so one click does not trigger an action twice.
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_deviceTreeBox, m_treeView, Qt::AlignLeft);
        m_toolBar->addAction(m_actionAddDevice);
        m_toolBar->addAction(m_actionChangeDevice);
        m_toolBar->addAction(m_actionRemoveDevice);
        connect(m_actionAddDevice, &QAction::triggered, this, &HLDevicesConfigPanel::addDevice);
        connect(m_actionRemoveDevice, &QAction::triggered, this, &HLDevicesConfigPanel::removeDevice);
        connect(m_actionChangeDevice, &QAction::triggered, this, &HLDevicesConfigPanel::changeDevice);
        connect(m_actionDevListSync, &QAction::triggered, this, &HLDevicesConfigPanel::devListSync);
    }
    // A panel set up again as view-only keeps its toolbar but hides it.
    if (m_toolBar)
        m_toolBar->setVisible(editEnabled);
    if (devices) {
        // Also in view-only mode: a cached widget must never outlive its device.
        connect(devices, &HLConfigDevicesCtl::deviceRemoved, this, &HLDevicesConfigPanel::clearDevCfgWidget);
        connect(devices, &HLConfigDevicesCtl::deviceRefChanged, this, &HLDevicesConfigPanel::clearDevCfgWidget);
        // With the panel as context object the connection ends when the panel is destroyed. The
        // stack was created above, so it exists whenever the signal can first come.
        connect(devices, &QObject::destroyed, this, [this] {
            m_stack->setCurrentObject(nullptr);
            m_stack->releaseAll();
            updateActionsState();
        });
    }
    // Opens the rows the reset has just brought; later ones are opened by onItemAppend.
    m_treeView->expandAll();

    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {});
        HLUiStateHelpers::restoreHeader(m_treeView->header(), settings, treeViewKey());
        fitTreeColumns(m_treeView);
        const QString key = settings.value(selectedDeviceKey()).toString();
        // The stored device may no longer be configured. The lookup result goes straight to
        // selectDevice, which ignores null.
        if (!key.isEmpty() && devices)
            selectDevice(devices->findDeviceByKey(key));
    }
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &HLDevicesConfigPanel::onItemAppend,
            Qt::UniqueConnection);
    // At the first setup this comes after the stored selection was restored, so that change is not
    // reported and updateDevSelection is called by hand below. The unique connections keep a
    // repeated setup from doubling the calls.
    connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDevicesConfigPanel::updateDevSelection, Qt::UniqueConnection);
    updateDevSelection();
    uiUpdate();
}

void HLDevicesConfigPanel::setHWAccess(HLDeviceConfigHWAccess *access)
{
    m_hwAccess = access;
    // The toolbar exists only after a setup with editing on, so this has to be called after that
    // for the synchronization action to appear.
    if (access && m_toolBar)
        m_toolBar->addAction(m_actionDevListSync, 0);
}

void HLDevicesConfigPanel::selectDevice(HLConfigDevice *device)
{
    if (!device)
        return;
    const QModelIndex index = m_model.indexOfDevice(device, 0);
    // A device without a row leaves the present selection unchanged.
    if (!index.isValid())
        return;
    QItemSelectionModel *selection = m_treeView->selectionModel();
    // Replaces the old selection by the whole row, both columns, so selectedDevice finds the same
    // device whichever index comes first.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

HLDeviceConfigWidget *HLDevicesConfigPanel::currentDeviceWidget() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void HLDevicesConfigPanel::retranslateUi()
{
    m_actionAddDevice->setText(tr("Add Device"));
    m_actionRemoveDevice->setText(tr("Remove Device"));
    m_actionChangeDevice->setText(tr("Change device reference"));
    m_actionDevListSync->setText(tr("De&vice List Synchronization..."));
    m_deviceTreeBox->setTitle(tr("Configured Devices List"));
    m_paramsBox->setTitle(tr("Parameters"));
    if (m_stack) {
        // Every widget is made anew in the new language; the open one keeps its tab.
        if (HLDeviceConfigWidget *widget = m_stack->currentWidget())
            widget->saveUiState();
        m_stack->releaseAll();
    }
}

HLConfigDevice *HLDevicesConfigPanel::selectedDevice() const
{
    const QModelIndexList selected = m_treeView->selectionModel()->selectedIndexes();
    // The indexes of one row lead to the same device, so the first is enough.
    return selected.isEmpty() ? nullptr : m_model.deviceAt(selected.first());
}

void HLDevicesConfigPanel::addDeviceRef(const Acq::DeviceRef &ref, AcqError &err)
{
    // The operation clones the reference, so the caller may drop its own afterwards. The outcome
    // comes back through err.
    HLConfigModificationTracker::instance()->exec(new HLDevicesConfigOpAddDevice(ref), err);
}

void HLDevicesConfigPanel::updateDevSelection()
{
    updateActionsState();
    // Without a selection this passes null, which leaves no device as the current one. Before the
    // first setup there is no stack to tell.
    if (m_stack)
        m_stack->setCurrentObject(selectedDevice());
}

void HLDevicesConfigPanel::updateActionsState()
{
    // Removing and re-pointing need a selected device; adding does not, so its action is left
    // alone.
    const bool enable = selectedDevice() && isEditEnabled();
    m_actionRemoveDevice->setEnabled(enable);
    m_actionChangeDevice->setEnabled(enable);
}

void HLDevicesConfigPanel::onItemAppend(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_treeView->expand(m_model.index(row, 0, parent));
    // A parent that had no children until now would otherwise stay closed over its first one.
    // Top-level rows have an invalid parent, and there is nothing to open.
    if (parent.isValid())
        m_treeView->expand(parent);
}

void HLDevicesConfigPanel::addDevice()
{
    HLConfigDevicesCtl *devs = devices();
    if (!devs)
        return;
    // Declared outside the block so that the reference outlives the dialog, which is gone before
    // the operation runs.
    std::unique_ptr<Acq::DeviceRef> ref;
    {
        HLDeviceManualAddDialog dialog(this, devs->root());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The panel takes over the dialog's result and the unique_ptr deletes it on each way out.
        ref.reset(dialog.resultRef());
    }
    if (!ref)
        return;
    AcqError err;
    addDeviceRef(*ref, err);
}

void HLDevicesConfigPanel::removeDevice()
{
    // The operation saves the device and everything below it in its constructor, so it is built
    // while the device is still configured.
    if (HLConfigDevice *device = selectedDevice())
        HLConfigModificationTracker::instance()->execute(new HLDevicesConfigOpRemoveDevice(*device));
}

void HLDevicesConfigPanel::changeDevice()
{
    HLConfigDevicesCtl *devs = devices();
    // The dialog runs its own event loop, in which the device can be deleted. The QPointer then
    // turns null, where a plain pointer would dangle.
    const QPointer<HLConfigDevice> device = selectedDevice();
    if (!devs || !device)
        return;
    std::unique_ptr<Acq::DeviceRef> ref;
    {
        HLDeviceManualAddDialog dialog(this, devs->root(), device.data());
        if (dialog.exec() != QDialog::Accepted)
            return;
        ref.reset(dialog.resultRef());
    }
    // The device may have gone while the dialog was open.
    if (ref && device)
        HLConfigModificationTracker::instance()->execute(new HLDevicesConfigOpChangeRef(*device, *ref));
}

void HLDevicesConfigPanel::devListSync()
{
    // Without hardware access the action has no effect.
    if (m_hwAccess)
        m_hwAccess->startDevListSync(devices());
}

void HLDevicesConfigPanel::clearDevCfgWidget(HLConfigDevice *dev)
{
    // Called for a removed device and for one with a new reference. In the second case the device
    // object lives on, but its cached widget was made under the old reference and has to be built
    // again.
    if (m_stack)
        m_stack->releaseObject(dev);
}

HLConfigDevicesCtl *HLDevicesConfigPanel::devices() const
{
    return m_devices;
}
