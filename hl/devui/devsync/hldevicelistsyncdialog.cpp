/*
 * Shows the configured and the detected devices side by side and turns the user's choices into
 * operations run by the modification tracker. One state list feeds both models; setDevStateList()
 * swaps it, and updateActionsState() derives from it, the selections and m_listValid what may be
 * done now. The slots that change devices collect their targets, ask where needed and execute one
 * operation per device. Dialogs and questions run an event loop in which devices and lists can
 * change, so what is needed afterwards is held by QPointer or shared pointer.
 */
#include "hl/devui/devsync/hldevicelistsyncdialog.h"

#include "acq/core/acqerror.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/devsync/deviceinfowidgetsstack.h"
#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/devui/devsync/hldeviceconfigstatemodel.h"
#include "hl/devui/devsync/hldevicelistsyncchangerefdialog.h"
#include "hl/devui/hldeviceifacesettingshook.h"
#include "hl/devui/hldevicesconfigops.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Names the settings group for the dialog size and the splitter state; constructor and destructor
// have to use the same one.
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("HLDeviceListSyncDialog");
    return group;
}

// Returns the box and hands the tree inside it back through the out parameter. ActionsContextMenu
// builds the context menu from the actions of the tree itself, so an action must be added to the
// tree to appear there.
QGroupBox *makeTreeBox(QWidget *parent, const char *boxName, QTreeView **tree, const char *treeName)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(boxName));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(3, 3, 3, 3);
    *tree = new QTreeView(box);
    (*tree)->setObjectName(QLatin1String(treeName));
    (*tree)->setContextMenuPolicy(Qt::ActionsContextMenu);
    (*tree)->setAlternatingRowColors(true);
    (*tree)->setHeaderHidden(true);
    layout->addWidget(*tree);
    return box;
}

// Any outcome but Yes counts as a refusal, closing the box included.
bool askYes(QWidget *parent, const QString &title, const QString &text)
{
    return HLMessageBox::question(parent, title, text) == QMessageBox::Yes;
}

// Looks at all ancestors, not just the direct parent, and never counts the device itself. With A
// above B above C and the list {A, C}, C yields true although B is not listed, and A yields false.
bool hasAncestorIn(const HLConfigDevice *device, const QList<HLConfigDevice *> &devices)
{
    for (HLConfigDevice *parent = device->parentDevice(); parent; parent = parent->parentDevice()) {
        if (devices.contains(parent))
            return true;
    }
    return false;
}
} // namespace

// Builds the form in an order the later steps rely on: actions before their texts, models filled
// and attached before the selection signals are connected, and the action states last. The given
// list is shown at once, but m_listValid is still false, so actions that need a valid list stay
// disabled until setDevStateList() is called.
HLDeviceListSyncDialog::HLDeviceListSyncDialog(QWidget *parent, HLConfigDevicesCtl *devices,
                                               const HLConfigDeviceStateRefList &states)
    : HLDialog(parent)
    , m_devices(devices)
    , m_stateList(states)
    , m_appendModel(new HLDeviceConAppendModel(devices, this))
    , m_stateModel(new HLDeviceConfigStateModel(devices, this))
{
    setObjectName(QStringLiteral("HLDeviceListSyncDialog"));
    resize(683, 496);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Keeps a pane from being dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_cfgDevBox = makeTreeBox(m_splitter, "cfgDevBox", &m_cfgDevTree, "cfgDevTree");
    // Several configured devices can be selected for removal; changing a reference needs exactly
    // one, which updateActionsState() checks.
    m_cfgDevTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_cfgDevTree->header()->setDefaultSectionSize(210);
    m_splitter->addWidget(m_cfgDevBox);
    m_conDevBox = makeTreeBox(m_splitter, "conDevBox", &m_conDevTree, "conDevTree");
    m_conDevTree->setMinimumWidth(200);
    // Selecting a detected device serves the info pane and the interface settings, which handle
    // one device at a time. Adding goes by the check marks instead, so several devices can still
    // be added together.
    m_conDevTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_splitter->addWidget(m_conDevBox);
    m_infoBox = new QGroupBox(m_splitter);
    m_infoBox->setObjectName(QStringLiteral("groupBox"));
    auto *infoLayout = new QVBoxLayout(m_infoBox);
    infoLayout->setContentsMargins(3, 0, 0, 0);
    m_infoWgtStack = new QStackedWidget(m_infoBox);
    m_infoWgtStack->setObjectName(QStringLiteral("infoWgtStack"));
    infoLayout->addWidget(m_infoWgtStack);
    m_splitter->addWidget(m_infoBox);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setCenterButtons(false);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLDeviceListSyncDialog::accept);
    // Close has the reject role in Qt, so the button ends the dialog through reject().
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLDeviceListSyncDialog::reject);

    // Each tree has its own keys: Del in the detected devices removes nothing.
    m_actionAddSelected = HLActions::make(this, "actionAddSelected", QStringLiteral(":/hlicons/add.png"),
                                          QKeySequence(Qt::CTRL + Qt::Key_A), Qt::WidgetWithChildrenShortcut);
    m_actionChangeDevice = HLActions::make(this, "actionChangeDevice", QStringLiteral(":/hlicons/change.png"),
                                           QKeySequence(Qt::CTRL + Qt::Key_U), Qt::WidgetWithChildrenShortcut);
    m_actionRemoveDevices = HLActions::make(this, "actionRemoveDevices", QStringLiteral(":/hlicons/remove.png"),
                                            QKeySequence(Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);
    m_actionRefreshDeviceList =
        HLActions::make(this, "actionRefreshDeviceList", QStringLiteral(":/hlicons/refresh.png"),
                        QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_R), Qt::WidgetWithChildrenShortcut);
    m_actionRemoveAllNotDetected =
        HLActions::make(this, "actionRemoveAllNotDetected", QStringLiteral(":/hlicons/remove_all.png"),
                        QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Delete), Qt::WidgetWithChildrenShortcut);
    m_actionDevIfaceSettings =
        HLActions::make(this, "actionDevIfaceSettings", QStringLiteral(":/hlicons/netsettings.png"),
                        QKeySequence(Qt::CTRL + Qt::Key_N), Qt::WidgetWithChildrenShortcut);
    // On macOS Qt may move an action into the application menu because its text mentions settings;
    // NoRole prevents that.
    m_actionDevIfaceSettings->setMenuRole(QAction::NoRole);
    retranslateTexts();

    m_infoStack = std::make_unique<DeviceInfoWidgetsStack>(m_infoWgtStack);
    m_infoStack->setCurrentObject(nullptr);

    // A view gets a new selection model whenever its model is set. The connections to
    // selectionModel() below must therefore come after attachView(), or they would be tied to an
    // object no longer in use.
    m_appendModel->setDevStateList(m_stateList);
    m_stateModel->setDevStateList(m_stateList);
    m_appendModel->attachView(m_conDevTree);
    m_stateModel->attachView(m_cfgDevTree);
    m_conDevTree->expandAll();
    m_cfgDevTree->expandAll();

    auto *cfgBar = new HLSideToolBarCtl(m_cfgDevBox, m_cfgDevTree, Qt::AlignBottom);
    cfgBar->addAction(m_actionChangeDevice);
    cfgBar->addAction(m_actionRemoveDevices);
    cfgBar->addAction(m_actionRemoveAllNotDetected);
    auto *conBar = new HLSideToolBarCtl(m_conDevBox, m_conDevTree, Qt::AlignBottom);
    conBar->addAction(m_actionAddSelected);
    conBar->addAction(m_actionRefreshDeviceList);
    conBar->addAction(m_actionDevIfaceSettings);

    connect(m_actionAddSelected, &QAction::triggered, this, &HLDeviceListSyncDialog::addCheckedConDevices);
    connect(m_actionChangeDevice, &QAction::triggered, this, &HLDeviceListSyncDialog::changeDeviceRef);
    connect(m_actionRemoveDevices, &QAction::triggered, this, &HLDeviceListSyncDialog::removeDevices);
    connect(m_actionRefreshDeviceList, &QAction::triggered, this, &HLDeviceListSyncDialog::refreshDevicesReq);
    connect(m_actionRemoveAllNotDetected, &QAction::triggered, this,
            &HLDeviceListSyncDialog::removaAllUndetectedDevices);
    connect(m_actionDevIfaceSettings, &QAction::triggered, this, &HLDeviceListSyncDialog::startDeviceIfaceSettings);
    // Check marks change without any change of selection, so the Add action needs this signal
    // besides the selection ones.
    connect(m_appendModel, &HLDeviceConBaseModel::checkDevsStateChanged, this,
            &HLDeviceListSyncDialog::updateActionsState);
    connect(m_cfgDevTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDeviceListSyncDialog::updateActionsState);
    connect(m_conDevTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDeviceListSyncDialog::updateActionsState);
    // The devices module may be null. Its signals matter because a device added, removed or
    // re-pointed, also by an undo, can change which devices count as not detected.
    if (m_devices) {
        connect(m_devices, &HLConfigDevicesCtl::deviceAppend, this, &HLDeviceListSyncDialog::updateActionsState);
        connect(m_devices, &HLConfigDevicesCtl::deviceRemoved, this, &HLDeviceListSyncDialog::updateActionsState);
        connect(m_devices, &HLConfigDevicesCtl::deviceRefChanged, this, &HLDeviceListSyncDialog::updateActionsState);
    }
    // Connected after the tree was attached: slots run in the order of connection, so the tree has
    // taken in the new rows before they are expanded.
    connect(m_stateModel, &QAbstractItemModel::rowsInserted, this, &HLDeviceListSyncDialog::onCfgTreeItemAppend);
    connect(m_conDevTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDeviceListSyncDialog::onConDevSelectionChanged);

    {
        // The three default widths follow the order of the panes: configured devices, detected
        // devices, device info.
        const HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(),
                                      parent ? parent->size() : QSize(800, 600));
        HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {400, 400, 200});
    }
    // None of the signals has reported the initial state, so it is worked out once here.
    updateActionsState();
}

HLDeviceListSyncDialog::~HLDeviceListSyncDialog()
{
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
        HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    }
    // The pages belong to the stacked widget and go with the form.
    m_infoStack.reset();
    // The models are children of the dialog and are destroyed later, by the base class. Detaching
    // the trees first keeps them from reacting to models that are going away.
    m_conDevTree->setModel(nullptr);
    m_cfgDevTree->setModel(nullptr);
}

// Null states and states without a reference are passed over, so the result can be shorter than
// the input and positions in the two lists need not agree.
HLConfigDeviceStateRefList HLDeviceListSyncDialog::stateRefs(const HLDeviceStateList &states)
{
    HLConfigDeviceStateRefList list;
    for (const QSharedPointer<HLDeviceState> &state : states) {
        if (state && state->reference())
            list.append(QSharedPointer<HLConfigDeviceStateRef>::create(*state->reference(), state->error(),
                                                                       state->device()));
    }
    return list;
}

// Replaces the list in both models and ends the time in which it counted as outdated. The local
// copy of the old list keeps its entries alive until the function returns, by which time the info
// pages and both models have moved on.
void HLDeviceListSyncDialog::setDevStateList(const HLConfigDeviceStateRefList &states)
{
    // The pages and the trees refer to the entries of the old list until they are rebuilt.
    const HLConfigDeviceStateRefList previous = m_stateList;
    m_infoStack->setCurrentObject(nullptr);
    m_infoStack->releaseAll();
    m_stateList = states;
    m_appendModel->setDevStateList(m_stateList);
    m_stateModel->setDevStateList(m_stateList);
    // Has to be set before updateActionsState(), which reads it.
    m_listValid = true;
    updateActionsState();
    // Opens all rows of the new list, whatever the user had collapsed before. The column is fitted
    // afterwards because a tree view measures only rows that are laid out, not those under a
    // collapsed parent.
    m_conDevTree->expandAll();
    m_cfgDevTree->expandAll();
    m_cfgDevTree->resizeColumnToContents(0);
}

void HLDeviceListSyncDialog::invalidateDevStateList()
{
    // Only the flag changes; the entries stay in place, so the selection, the info pane and the
    // interface settings go on working with the old list.
    m_listValid = false;
    updateActionsState();
}

// Rows without a device are left out. The pointers are bare, so a caller that opens a dialog or
// question must guard them before it goes on using them.
QList<HLConfigDevice *> HLDeviceListSyncDialog::selectedConfigDevices() const
{
    QList<HLConfigDevice *> list;
    const QModelIndexList rows = m_cfgDevTree->selectionModel()->selectedRows(0);
    for (const QModelIndex &index : rows) {
        if (HLConfigDevice *device = m_stateModel->deviceAt(index))
            list.append(device);
    }
    return list;
}

QSharedPointer<HLConfigDeviceStateRef> HLDeviceListSyncDialog::selectedStateRef() const
{
    const QModelIndexList rows = m_conDevTree->selectionModel()->selectedRows(0);
    HLDeviceConModelItem *item = rows.isEmpty() ? nullptr : m_appendModel->itemAt(rows.first());
    return item ? item->entry() : QSharedPointer<HLConfigDeviceStateRef>();
}

// Works out every action from the present state rather than from what changed, so any signal can
// trigger it and repeated calls do no harm. With two configured devices selected, for example,
// removal is enabled and changing the reference is not.
void HLDeviceListSyncDialog::updateActionsState()
{
    const QList<HLConfigDevice *> selected = selectedConfigDevices();
    m_actionAddSelected->setEnabled(m_listValid && !m_appendModel->checkedStateRefs().isEmpty());
    m_actionChangeDevice->setEnabled(m_listValid && selected.size() == 1);
    m_actionRemoveDevices->setEnabled(m_listValid && !selected.isEmpty());
    m_actionRefreshDeviceList->setEnabled(m_listValid);
    m_actionRemoveAllNotDetected->setEnabled(m_listValid && !m_stateModel->notDetectedDevices().isEmpty());
    const QSharedPointer<HLConfigDeviceStateRef> entry = selectedStateRef();
    // No selected entry means no plugin, which disables the action. It does not depend on
    // m_listValid and so stays usable during a search.
    const HLDevicePlugin *plugin =
        entry ? HLDevicePlugin::findByTypeName(entry->ref().devInfo().modificationName()) : nullptr;
    m_actionDevIfaceSettings->setEnabled(plugin && HLDeviceIfaceSettingsHook::hasDialog(plugin, &entry->ref()));
}

void HLDeviceListSyncDialog::addCheckedConDevices()
{
    // The checked entries are collected before the loop, because each added device can alter the
    // model they come from. The shared pointers keep the entries alive meanwhile.
    const HLConfigDeviceStateRefList entries = m_appendModel->checkedStateRefs();
    for (const QSharedPointer<HLConfigDeviceStateRef> &entry : entries) {
        const HLDevicePlugin *plugin = HLDevicePlugin::findByRef(&entry->ref());
        const std::unique_ptr<Acq::DeviceRef> newRef(plugin ? plugin->makeConfigRef(&entry->ref(), m_devices)
                                                            : nullptr);
        // An entry without a plugin, or whose plugin makes no configuration reference, is skipped;
        // the others are still added.
        if (!newRef)
            continue;
        AcqError err;
        HLConfigModificationTracker::instance()->exec(new HLDevicesConfigOpAddDevice(*newRef), err);
    }
}

// Points the selected configured device at a detected one: choose the entry, let its plugin make a
// configuration reference, offer to add a missing parent, then run the change and select the
// device again. Each step gives up quietly when it has nothing to work with.
void HLDeviceListSyncDialog::changeDeviceRef()
{
    const QList<HLConfigDevice *> selected = selectedConfigDevices();
    // A QPointer, since the device can be deleted while one of the dialogs below is open; it is
    // tested again after each of them.
    const QPointer<HLConfigDevice> device = selected.isEmpty() ? nullptr : selected.first();
    if (!device)
        return;
    QSharedPointer<HLConfigDeviceStateRef> entry;
    {
        // The entry is fetched before the block ends and the dialog is destroyed; being shared, it
        // outlives the dialog and a list replaced meanwhile.
        HLDeviceListSyncChangeRefDialog dialog(this, m_devices, m_stateList, device);
        if (dialog.exec() != QDialog::Accepted)
            return;
        entry = dialog.selectedStateRef();
    }
    // Choosing the device already referred to changes nothing. This is the usual case when Ok is
    // pressed straight away, as the present reference is preselected.
    if (!entry || !device || entry->ref().isSameDevice(*device->ref()))
        return;
    const HLDevicePlugin *plugin = HLDevicePlugin::findByRef(&entry->ref());
    const std::unique_ptr<Acq::DeviceRef> newRef(plugin ? plugin->makeConfigRef(&entry->ref(), m_devices) : nullptr);
    if (!newRef)
        return;
    AcqError err;
    const Acq::DeviceRef *parentRef = newRef->parentRef();
    // A reference without a parent, or one whose parent is already configured, skips the question.
    if (parentRef && m_devices && !m_devices->findDevice(*parentRef)) {
        const QString text = QStringLiteral("%1\n%2").arg(tr("Parent device is not present in current configuration!"),
                                                           tr("Add parent device to configuration?"));
        if (askYes(this, tr("Device reference change"), text)) {
            const HLDevicePlugin *parentPlugin = HLDevicePlugin::findByRef(parentRef);
            const std::unique_ptr<Acq::DeviceRef> newParent(
                parentPlugin ? parentPlugin->makeConfigRef(parentRef, m_devices) : nullptr);
            if (newParent)
                HLConfigModificationTracker::instance()->exec(new HLDevicesConfigOpAddDevice(*newParent), err);
        } else {
            // Refusing the parent is recorded as an error, and that is what stops the reference
            // change below.
            err = HLErrors::deviceParentNotFound();
        }
    }
    // The device may have gone with the answer's event loop.
    if (err.isSuccess() && device)
        HLConfigModificationTracker::instance()->exec(new HLDevicesConfigOpChangeRef(*device, *newRef), err);
    if (err.isSuccess() && device) {
        // The re-pointed device may have been given a new row, so its index is looked up only
        // after the operation. Selecting it again also refreshes the actions.
        const QModelIndex index = m_stateModel->indexOfDevice(device, 0);
        if (index.isValid())
            m_cfgDevTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
    }
}

void HLDeviceListSyncDialog::removeDevices()
{
    removeDeviceList(selectedConfigDevices(),
                     tr("Remove all selected devices and all associated parameters from current configuration?"));
}

void HLDeviceListSyncDialog::removaAllUndetectedDevices()
{
    // The list names only the topmost device of each undetected subtree, so everything below it is
    // removed too, even a detected device. A device matched by location alone counts as not
    // detected.
    removeDeviceList(m_stateModel->notDetectedDevices(),
                     tr("Remove all not detected devices and all associated parameters from current configuration?"));
}

void HLDeviceListSyncDialog::removeDeviceList(const QList<HLConfigDevice *> &devices, const QString &question)
{
    if (devices.isEmpty())
        return;
    // A device removed with its ancestor gets no operation of its own.
    QList<QPointer<HLConfigDevice>> removed;
    // Sorted out before the question is asked, while the bare pointers are still valid; from then
    // on only the QPointers are used.
    for (HLConfigDevice *device : devices) {
        if (!hasAncestorIn(device, devices))
            removed.append(device);
    }
    if (!askYes(this, tr("Devices removal"), question))
        return;
    // A QPointer only notices that an object was destroyed. The look into allDevices() also leaves
    // out a device that still exists but is no longer configured, for instance after an earlier
    // removal in this loop.
    for (const QPointer<HLConfigDevice> &device : qAsConst(removed)) {
        if (device && m_devices && m_devices->allDevices().contains(device.data()))
            HLConfigModificationTracker::instance()->execute(new HLDevicesConfigOpRemoveDevice(*device));
    }
}

void HLDeviceListSyncDialog::startDeviceIfaceSettings()
{
    const QList<QModelIndex> rows = m_conDevTree->selectionModel()->selectedRows(0);
    HLDeviceConModelItem *item = rows.isEmpty() ? nullptr : m_appendModel->itemAt(rows.first());
    if (!item || !item->entry())
        return;
    // Holding the entry keeps its reference valid while the settings dialog runs, even if a new
    // list arrives in the meantime.
    const QSharedPointer<HLConfigDeviceStateRef> entry = item->entry();
    const HLDevicePlugin *plugin = HLDevicePlugin::findByTypeName(entry->ref().devInfo().modificationName());
    // Repeats the test that enables the action, since this public slot can also be called
    // directly.
    if (!plugin || !HLDeviceIfaceSettingsHook::hasDialog(plugin, &entry->ref()))
        return;
    // The configured device is passed on only for an exact match; in other cases the settings
    // dialog gets null and works with the detected reference alone.
    HLConfigDevice *cfgDev = item->isExact() ? item->configDevice() : nullptr;
    // When the settings dialog returns true, a new search is requested, as the list may no longer
    // show the present state.
    if (HLDeviceIfaceSettingsHook::execDialog(plugin, this, &entry->ref(), cfgDev))
        emit refreshDevicesReq();
}

void HLDeviceListSyncDialog::onCfgTreeItemAppend(const QModelIndex &parent, int first, int)
{
    // Opens the new row and then its parent, so that the row can be seen. A top-level row has an
    // invalid parent, which needs no expanding.
    m_cfgDevTree->expand(m_stateModel->index(first, 0, parent));
    if (parent.isValid())
        m_cfgDevTree->expand(parent);
}

void HLDeviceListSyncDialog::onConDevSelectionChanged()
{
    const QSharedPointer<HLConfigDeviceStateRef> entry = selectedStateRef();
    // The pages receive a bare pointer into the entry, which stays alive through the current list
    // rather than through this local pointer. This is why setDevStateList() clears the current
    // object before it replaces the list.
    m_infoStack->setCurrentObject(entry ? &entry->ref() : nullptr);
}

// Needs the boxes and actions to exist already. Actions given no tooltip here show the one Qt
// derives from their text.
void HLDeviceListSyncDialog::retranslateTexts()
{
    setWindowTitle(tr("Device List Synchronization"));
    m_cfgDevBox->setTitle(tr("Devices from configuration"));
    m_conDevBox->setTitle(tr("Detected devices"));
    m_infoBox->setTitle(tr("Device info"));
    m_actionAddSelected->setText(tr("Add checked detected devices"));
    m_actionChangeDevice->setText(tr("Change device reference..."));
    m_actionChangeDevice->setToolTip(tr("Change device reference"));
    m_actionRemoveDevices->setText(tr("Remove Selected Devices"));
    m_actionRemoveDevices->setToolTip(tr("Remove Selected Devices"));
    m_actionRefreshDeviceList->setText(tr("Refresh connected device list"));
    m_actionRefreshDeviceList->setToolTip(tr("Refresh connected device list"));
    m_actionRemoveAllNotDetected->setText(tr("Remove all not detected devices"));
    m_actionDevIfaceSettings->setText(tr("Device Interface Settings..."));
}
