/*
 * Mirrors the configured devices as a tree of row items and keeps it in step with the devices
 * module through that module's signals. setDevicesCtl builds the rows in one reset; later
 * insertions and removals change them between the begin and end calls Qt's views need. A row is
 * found by following the device's parents up to the root and coming back down through the items,
 * so a removal has to be handled while the device still hangs under its parent. A reference change
 * takes rows out and puts them back, with m_refChanging holding the devices whose second signal is
 * due. Cell contents are read from the devices on demand.
 */
#include "hl/devui/hldevicesconfigmodel.h"

#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/core/hlerrorssource.h"
#include "hl/devui/hldeviceinterfaceui.h"
#include "hl/devui/hldevicesconfigops.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/delegates/multiicondelegate.h"

#include <QStringList>

namespace {

// The cast holds because the items of this model are HLDevicesConfigModelItem objects. The result
// is null for a null item and for the root, which has no device.
HLConfigDevice *deviceOf(TreeParamsBaseItem *item)
{
    return item ? static_cast<HLDevicesConfigModelItem *>(item)->device() : nullptr;
}

// A device without an errors source counts as free of errors.
bool hasErrors(const HLConfigDevice *device)
{
    return device->errorsSource() && device->errorsSource()->hasErrors();
}

// What both columns show of a device with errors: red text and the errors, one a line, as tool tip.
class HLDevicesConfigModelParam : public TreeParamsBaseModel::Param
{
public:
    QString toolTip(TreeParamsBaseItem *item) const override
    {
        HLConfigDevice *device = deviceOf(item);
        // An empty string makes the view show no tool tip.
        if (!device || !hasErrors(device))
            return QString();
        QStringList lines;
        for (const HLErrorsSource::ErrorPtr &error : device->errorsSource()->errors())
            lines.append(error->fullText());
        return lines.join(QLatin1Char('\n'));
    }

protected:
    QVariant errorForeground(const HLConfigDevice *device) const
    {
        // An invalid variant leaves the text in the view's own colour.
        return hasErrors(device) ? QVariant(TableViewSettings::instance()->redBrush()) : QVariant();
    }
};

class HLDevicesConfigModelParamTreeName final : public HLDevicesConfigModelParam
{
public:
    HLDevicesConfigModelParamTreeName()
        : m_errorIcon(QStringLiteral(":/hlicons/error.png"))
    {}

    QString name() const override { return HLDevicesConfigModel::tr("Devices tree"); }
    int defaultWidth() const override { return 220; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new MultiIconDelegate(parent); }
    Qt::ItemFlags flags(TreeParamsBaseItem *) const override { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        HLConfigDevice *device = deviceOf(item);
        if (!device)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return device->deviceTypeName();
        case Qt::DecorationRole: {
            // The icons travel as one list, which a standard delegate would not paint;
            // createDelegate supplies the MultiIconDelegate for it. The error icon goes in first,
            // and the list stays empty when there is neither an error nor a known interface.
            QList<QIcon> icons;
            if (hasErrors(device))
                icons.append(m_errorIcon);
            if (const HLDeviceInterfaceUI *iface = HLDeviceInterfaceUI::find(device->ref()->iface()))
                icons.append(iface->icon());
            return QVariant::fromValue(icons);
        }
        case Qt::ForegroundRole:
            return errorForeground(device);
        default:
            return QVariant();
        }
    }

private:
    QIcon m_errorIcon;
};

class HLDevicesConfigModelParamCustomName final : public HLDevicesConfigModelParam
{
public:
    explicit HLDevicesConfigModelParamCustomName(const HLDevicesConfigModel *model)
        : m_model(model)
    {}

    QString name() const override { return HLDevicesConfigModel::tr("Custom name"); }
    int defaultWidth() const override { return 200; }
    // Asked of the model at each call, so setEditEnabled takes effect without rebuilding the
    // columns.
    bool isReadOnly(TreeParamsBaseItem *) const override { return !m_model->isEditEnabled(); }

    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        HLConfigDevice *device = deviceOf(item);
        if (!device)
            return QVariant();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return device->customName();
        if (role == Qt::ForegroundRole)
            return errorForeground(device);
        return QVariant();
    }

    // The rename is an operation of the tracker, which reports a refusal; the tree follows customNameChanged.
    bool setValue(TreeParamsBaseItem *item, const QVariant &value, int role) override
    {
        HLConfigDevice *device = deviceOf(item);
        if (!device || role != Qt::EditRole)
            return false;
        // Blanks go before the comparison: " Pump " typed over "Pump" is no change and leaves no
        // operation in the tracker.
        const QString name = value.toString().trimmed();
        if (name == device->customName())
            return false;
        return HLConfigModificationTracker::instance()->execute(new HLDevicesConfigOpRename(*device, name));
    }

private:
    const HLDevicesConfigModel *m_model;
};

} // namespace

// --- item

HLDevicesConfigModelItem::HLDevicesConfigModelItem(HLConfigDevice *device, HLDevicesConfigModelItem *parent)
    : m_device(device)
    , m_parent(parent)
{}

// Deleting a row deletes the rows below it in turn; the devices they point to are not touched.
HLDevicesConfigModelItem::~HLDevicesConfigModelItem()
{
    qDeleteAll(m_children);
}

TreeParamsBaseItem *HLDevicesConfigModelItem::childItem(int i) const
{
    return i >= 0 && i < m_children.size() ? m_children.at(i) : nullptr;
}

void HLDevicesConfigModelItem::insertChild(int row, HLDevicesConfigModelItem *child)
{
    // With three children, row 7 becomes 3 and the child goes to the end, while row -1 becomes 0.
    m_children.insert(qBound(0, row, m_children.size()), child);
}

void HLDevicesConfigModelItem::takeChild(HLDevicesConfigModelItem *child)
{
    m_children.removeOne(child);
}

// --- model

HLDevicesConfigModel::HLDevicesConfigModel(QObject *parent)
    : TreeParamsBaseModel(parent)
    , m_root(new HLDevicesConfigModelItem(nullptr, nullptr))
{
    // The panel sizes section 0 as the device column and section 1 as the custom name, so these
    // two have to be added in this order.
    addParam(new HLDevicesConfigModelParamTreeName);
    addParam(new HLDevicesConfigModelParamCustomName(this));
}

HLDevicesConfigModel::~HLDevicesConfigModel()
{
    delete m_root;
}

TreeParamsBaseItem *HLDevicesConfigModel::rootItem() const
{
    return m_root;
}

void HLDevicesConfigModel::setDevicesCtl(HLConfigDevicesCtl *devices)
{
    beginResetModel();
    // The old connections are dropped first, because the devices to disconnect are read from the
    // rows that are deleted next.
    if (m_devices) {
        disconnect(m_devices, nullptr, this, nullptr);
        QList<TreeParamsBaseItem *> items;
        m_root->appendDescendants(items, 100, 0);
        for (TreeParamsBaseItem *item : qAsConst(items))
            disconnectDevice(deviceOf(item));
    }
    // The items are replaced inside the reset, when views give up their indexes; an index kept
    // longer would point to a freed item.
    delete m_root;
    m_root = new HLDevicesConfigModelItem(nullptr, nullptr);
    m_refChanging.clear();
    m_devices = devices;
    if (m_devices) {
        connect(m_devices, &HLConfigDevicesCtl::deviceAppend, this, &HLDevicesConfigModel::addDeviceSingle);
        connect(m_devices, &HLConfigDevicesCtl::deviceAboutToRemove, this, &HLDevicesConfigModel::removeDevice);
        connect(m_devices, &HLConfigDevicesCtl::deviceAboutToRefChange, this,
                &HLDevicesConfigModel::onDeviceAboutToRefChange);
        connect(m_devices, &HLConfigDevicesCtl::deviceRefChanged, this, &HLDevicesConfigModel::onDeviceRefChanged);
        connect(m_devices, &QObject::destroyed, this, &HLDevicesConfigModel::onDevicesDestroyed);
        // Nothing is waiting for a reference change here, so the skip set is empty and whole
        // subtrees are built. Inserting at childCount appends, which keeps the module's order.
        for (HLConfigDevice *dev : m_devices->topLevelDevices())
            m_root->insertChild(m_root->childCount(), buildItem(dev, m_root, true, {}));
        QList<TreeParamsBaseItem *> items;
        m_root->appendDescendants(items, 100, 0);
        for (TreeParamsBaseItem *item : qAsConst(items))
            connectDevice(deviceOf(item));
    }
    endResetModel();
}

QModelIndex HLDevicesConfigModel::indexOfDevice(HLConfigDevice *device, int column) const
{
    // Tested here because itemForDevice answers a null device with the root item.
    if (!device)
        return QModelIndex();
    HLDevicesConfigModelItem *item = itemForDevice(device);
    return item ? indexOfItem(item, column) : QModelIndex();
}

HLConfigDevice *HLDevicesConfigModel::deviceAt(const QModelIndex &index) const
{
    return index.isValid() ? deviceOf(itemFromIndex(index)) : nullptr;
}

HLDevicesConfigModelItem *HLDevicesConfigModel::itemForDevice(HLConfigDevice *device) const
{
    if (!device)
        return m_root;
    // The recursion climbs to the null parent, which is the root item, and searches one level on
    // each way back: for a crate below a server it finds the server among the root's children,
    // then the crate among the server's. A missing ancestor row makes the result null.
    HLDevicesConfigModelItem *parentItem = itemForDevice(device->parentDevice());
    if (!parentItem)
        return nullptr;
    for (HLDevicesConfigModelItem *item : parentItem->children()) {
        if (item->device() == device)
            return item;
    }
    return nullptr;
}

void HLDevicesConfigModel::removeDevice(HLConfigDevice *dev)
{
    if (!dev)
        return;
    // Done before the row is looked up, so that a device without a row leaves the set too and no
    // pointer to a removed device stays in it.
    m_refChanging.remove(dev);
    HLDevicesConfigModelItem *item = itemForDevice(dev);
    // The row may have gone already with that of a parent, as when a server and its crates are
    // announced one after the other.
    if (!item || item == m_root)
        return;
    HLDevicesConfigModelItem *parentItem = item->parent();
    const int row = parentItem->children().indexOf(item);
    // The devices can outlive their rows, as in a reference change, so the whole subtree is
    // disconnected while its items can still be listed.
    QList<TreeParamsBaseItem *> items{item};
    item->appendDescendants(items, 100, 0);
    for (TreeParamsBaseItem *each : qAsConst(items))
        disconnectDevice(deviceOf(each));
    beginRemoveRows(indexOfItem(parentItem, 0), row, row);
    // An item's destructor does not unlink it from its parent, so it is taken out of the list
    // before it is deleted.
    parentItem->takeChild(item);
    delete item;
    endRemoveRows();
}

// Serves deviceAppend: devices below this one get no row from this call.
void HLDevicesConfigModel::addDeviceSingle(HLConfigDevice *dev)
{
    insertDevice(dev, false, {});
}

void HLDevicesConfigModel::addDeviceRecursive(HLConfigDevice *dev)
{
    insertDevice(dev, true, {});
}

void HLDevicesConfigModel::onDevInfoChanged()
{
    // sender() is null when this is called directly and not by a signal; deviceChanged then does
    // nothing.
    deviceChanged(qobject_cast<HLConfigDevice *>(sender()));
}

void HLDevicesConfigModel::onDevErrorStateChanged()
{
    QObject *source = sender();
    // The source is expected to be a QObject child of its device. With another parent the cast
    // gives null and nothing is emitted.
    deviceChanged(source ? qobject_cast<HLConfigDevice *>(source->parent()) : nullptr);
}

void HLDevicesConfigModel::onDeviceAboutToRefChange(HLConfigDevice *dev)
{
    // removeDevice also clears the device's mark, so the mark is set after it; the other way round
    // it would be lost.
    removeDevice(dev);
    if (dev)
        m_refChanging.insert(dev);
}

// The module announces the device itself and its direct children only: each comes back with those of its
// descendants that get no announcement of their own, so the grandchildren of a re-pointed server return with
// their crates and no row comes twice.
void HLDevicesConfigModel::onDeviceRefChanged(HLConfigDevice *dev)
{
    // Take server S with crates A and B, all three announced. The signal for S leaves {A, B}, so S
    // returns without them; the signal for A then leaves {B} and puts A back under S with its own
    // descendants.
    m_refChanging.remove(dev);
    insertDevice(dev, true, m_refChanging);
}

void HLDevicesConfigModel::onDevicesDestroyed()
{
    // The devices went with their module.
    beginResetModel();
    // The devices behind the rows may be gone, so nothing reads them here. Qt itself drops the
    // connections of destroyed objects.
    m_devices = nullptr;
    delete m_root;
    m_root = new HLDevicesConfigModelItem(nullptr, nullptr);
    m_refChanging.clear();
    endResetModel();
}

void HLDevicesConfigModel::insertDevice(HLConfigDevice *dev, bool recursive, const QSet<HLConfigDevice *> &skip)
{
    // A device that already has a row is ignored, so a repeated announcement adds no second one.
    if (!dev || !m_devices || itemForDevice(dev))
        return;
    HLConfigDevice *parentDev = dev->parentDevice();
    HLDevicesConfigModelItem *parentItem = itemForDevice(parentDev);
    if (!parentItem)
        return;
    // The device's place among those of its siblings that have a row.
    const QList<HLConfigDevice *> &siblings = parentDev ? parentDev->children() : m_devices->topLevelDevices();
    // With siblings A, B, C, D of which B has no row, D gets row 2: A and C are counted, B is not.
    int row = 0;
    for (HLConfigDevice *sibling : siblings) {
        if (sibling == dev)
            break;
        for (HLDevicesConfigModelItem *item : parentItem->children()) {
            if (item->device() == sibling) {
                ++row;
                break;
            }
        }
    }
    beginInsertRows(indexOfItem(parentItem, 0), row, row);
    HLDevicesConfigModelItem *item = buildItem(dev, parentItem, recursive, skip);
    parentItem->insertChild(row, item);
    endInsertRows();
    QList<TreeParamsBaseItem *> items{item};
    item->appendDescendants(items, 100, 0);
    // Covers just the rows built here; a skipped device is connected when its own row is inserted.
    for (TreeParamsBaseItem *each : qAsConst(items))
        connectDevice(deviceOf(each));
}

HLDevicesConfigModelItem *HLDevicesConfigModel::buildItem(HLConfigDevice *dev, HLDevicesConfigModelItem *parent,
                                                          bool recursive, const QSet<HLConfigDevice *> &skip) const
{
    // The item knows its parent from here on, but the caller has to insert it into the parent's
    // list. A skipped child leaves out everything below it.
    auto *item = new HLDevicesConfigModelItem(dev, parent);
    if (recursive) {
        for (HLConfigDevice *child : dev->children()) {
            if (!skip.contains(child))
                item->insertChild(item->childCount(), buildItem(child, item, true, skip));
        }
    }
    return item;
}

void HLDevicesConfigModel::connectDevice(HLConfigDevice *dev)
{
    if (!dev)
        return;
    // The unique connection keeps a device that is connected twice from reporting each change
    // twice.
    connect(dev, &HLConfigDevice::customNameChanged, this, &HLDevicesConfigModel::onDevInfoChanged,
            Qt::UniqueConnection);
    if (HLErrorsSource *errors = dev->errorsSource())
        connect(errors, &HLErrorsSource::statusChanged, this, &HLDevicesConfigModel::onDevErrorStateChanged,
                Qt::UniqueConnection);
}

void HLDevicesConfigModel::disconnectDevice(HLConfigDevice *dev)
{
    if (!dev)
        return;
    disconnect(dev, &HLConfigDevice::customNameChanged, this, &HLDevicesConfigModel::onDevInfoChanged);
    if (HLErrorsSource *errors = dev->errorsSource())
        disconnect(errors, &HLErrorsSource::statusChanged, this, &HLDevicesConfigModel::onDevErrorStateChanged);
}

void HLDevicesConfigModel::deviceChanged(HLConfigDevice *dev)
{
    // A device without a row gives an invalid index and no signal. The range spans the whole row
    // because an error colours both columns.
    const QModelIndex first = indexOfDevice(dev, 0);
    if (first.isValid())
        emit dataChanged(first, indexOfDevice(dev, columnCount() - 1));
}
