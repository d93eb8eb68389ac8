/*
 * Builds a tree of the configured devices and shows for each one how it matches the latest list of
 * detected entries. setDevStateList rebuilds the tree and leaves the list with the root, from
 * which later rows take it, so a device added between two lists is matched against the same
 * entries. Each item sorts its matches once, when it is constructed; a changed reference therefore
 * needs a new item, not an update. Between lists the model follows the signals of the devices
 * module, where a reference change is a pair: the row goes before the change and a new one comes
 * after it.
 */
#include "hl/devui/devsync/hldeviceconfigstatemodel.h"

#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/devui/hldeviceinterfaceui.h"
#include "hl/widgets/delegates/multiicondelegate.h"

#include <QIcon>

namespace {

// Null for a null item and for the root, whose device is null. The cast is unchecked, so the tree
// may hold no other item class.
HLConfigDevice *deviceOf(TreeParamsBaseItem *item)
{
    return item ? static_cast<HLDeviceConfigStateModelItem *>(item)->device() : nullptr;
}

class HLDeviceConfigStateModelParam : public TreeParamsBaseModel::Param
{
};

// The configured device with the picture of its detection state and its interface.
class HLDeviceConfigStateModelParamTreeName final : public HLDeviceConfigStateModelParam
{
public:
    HLDeviceConfigStateModelParamTreeName()
        : m_okIcon(QStringLiteral(":/hlicons/ok.png"))
        , m_notPresentIcon(QStringLiteral(":/hlicons/not-present.png"))
        , m_errorIcon(QStringLiteral(":/hlicons/error.png"))
    {}

    // The parameter classes have no Q_OBJECT, so the texts are translated in the context of the
    // model.
    QString name() const override { return HLDeviceConfigStateModel::tr("Devices tree"); }
    int defaultWidth() const override { return 270; }
    // The decoration is a list of icons, which a standard delegate does not draw.
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new MultiIconDelegate(parent); }
    Qt::ItemFlags flags(TreeParamsBaseItem *) const override { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

    QString toolTip(TreeParamsBaseItem *item) const override
    {
        // This also stops a null item before the cast below dereferences it.
        if (!deviceOf(item))
            return QString();
        switch (static_cast<HLDeviceConfigStateModelItem *>(item)->detectState()) {
        case HLDeviceConfigStateModelItem::Ambiguous:
            return HLDeviceConfigStateModel::tr("More than one device correspond to this config record");
        case HLDeviceConfigStateModelItem::NotDetected:
            return HLDeviceConfigStateModel::tr("Device not detected");
        case HLDeviceConfigStateModelItem::Incompatible:
            return HLDeviceConfigStateModel::tr("Detected device is not compatible with configuration");
        case HLDeviceConfigStateModelItem::Detected:
            break;
        }
        return QString();
    }

    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        HLConfigDevice *device = deviceOf(item);
        if (!device)
            return QVariant();
        switch (role) {
        case Qt::DisplayRole: {
            const QString custom = device->customName();
            // The two-argument arg() replaces both places in one pass, so a custom name that
            // itself contains "%1" stays as typed.
            return custom.isEmpty() ? device->deviceTypeName()
                                    : QStringLiteral("%1, %2").arg(device->deviceTypeName(), custom);
        }
        case Qt::DecorationRole: {
            // The state picture comes first and the interface picture second. A device without a
            // reference, or with an interface that has no icon, shows the state picture alone.
            QList<QIcon> icons;
            switch (static_cast<HLDeviceConfigStateModelItem *>(item)->detectState()) {
            case HLDeviceConfigStateModelItem::Detected:
                icons.append(m_okIcon);
                break;
            case HLDeviceConfigStateModelItem::NotDetected:
                icons.append(m_notPresentIcon);
                break;
            case HLDeviceConfigStateModelItem::Ambiguous:
            case HLDeviceConfigStateModelItem::Incompatible:
                icons.append(m_errorIcon);
                break;
            }
            const HLDeviceInterfaceUI *iface = device->ref() ? HLDeviceInterfaceUI::find(device->ref()->iface()) : nullptr;
            if (iface && !iface->icon().isNull())
                icons.append(iface->icon());
            return QVariant::fromValue(icons);
        }
        default:
            return QVariant();
        }
    }

private:
    QIcon m_okIcon;
    QIcon m_notPresentIcon;
    QIcon m_errorIcon;
};

} // namespace

// --- item

HLDeviceConfigStateModelItem::HLDeviceConfigStateModelItem(HLConfigDevice *device,
                                                           const HLConfigDeviceStateRefList &states,
                                                           HLDeviceConfigStateModelItem *parent, bool recursive,
                                                           const QSet<HLConfigDevice *> &skip)
    : m_device(device)
    , m_parent(parent)
    , m_states(states)
{
    // The root ends here, as does a device without a reference: it has no matches, so it reads as
    // NotDetected, and it gets no child items even when recursive is set.
    if (!device || !device->ref())
        return;
    for (const QSharedPointer<HLConfigDeviceStateRef> &entry : states) {
        if (!entry)
            continue;
        // The exact test comes first, so an entry lands in one list at most and the location list
        // holds only entries at the right place that are a different device.
        if (entry->isSameDevice(*device->ref()))
            m_exactMatches.append(entry);
        else if (entry->isSameLocation(*device->ref()))
            m_locationMatches.append(entry);
    }
    if (recursive) {
        for (HLConfigDevice *child : device->children()) {
            // A skipped device is left out with its whole branch. The same set is passed down, so
            // it applies at every depth.
            if (!skip.contains(child))
                m_children.append(new HLDeviceConfigStateModelItem(child, states, this, true, skip));
        }
    }
}

HLDeviceConfigStateModelItem::~HLDeviceConfigStateModelItem()
{
    qDeleteAll(m_children);
}

TreeParamsBaseItem *HLDeviceConfigStateModelItem::childItem(int i) const
{
    return i >= 0 && i < m_children.size() ? m_children.at(i) : nullptr;
}

// Exact matches decide before location matches. One exact and one location match give Detected,
// two exact give Ambiguous, none and one location match give Incompatible.
HLDeviceConfigStateModelItem::DetectState HLDeviceConfigStateModelItem::detectState() const
{
    if (m_exactMatches.size() == 1)
        return Detected;
    if (m_exactMatches.size() > 1)
        return Ambiguous;
    return m_locationMatches.isEmpty() ? NotDetected : Incompatible;
}

void HLDeviceConfigStateModelItem::insertChild(int row, HLDeviceConfigStateModelItem *child)
{
    m_children.insert(qBound(0, row, m_children.size()), child);
}

// Only unlinks the child; the caller then owns it and must delete it.
void HLDeviceConfigStateModelItem::takeChild(HLDeviceConfigStateModelItem *child)
{
    m_children.removeOne(child);
}

// Leaves the match lists alone, so it suits the root, which has no device to match. The child list
// is emptied before the items are deleted, so it never holds dangling pointers.
void HLDeviceConfigStateModelItem::reset(const HLConfigDeviceStateRefList &states)
{
    const QList<HLDeviceConfigStateModelItem *> children = m_children;
    m_children.clear();
    qDeleteAll(children);
    m_states = states;
}

// --- model

HLDeviceConfigStateModel::HLDeviceConfigStateModel(HLConfigDevicesCtl *devices, QObject *parent)
    : TreeParamsBaseModel(parent)
    , m_root(new HLDeviceConfigStateModelItem(nullptr, {}, nullptr, false))
    , m_devices(devices)
{
    addParam(new HLDeviceConfigStateModelParamTreeName);
    if (m_devices) {
        // Rows are found by walking up parentDevice(), so a removal has to be announced while the
        // device is still linked to its parent.
        connect(m_devices, &HLConfigDevicesCtl::deviceAppend, this, &HLDeviceConfigStateModel::addDeviceSingle);
        connect(m_devices, &HLConfigDevicesCtl::deviceRefChanged, this, &HLDeviceConfigStateModel::onDeviceRefChanged);
        connect(m_devices, &HLConfigDevicesCtl::deviceAboutToRemove, this, &HLDeviceConfigStateModel::removeDevice);
        connect(m_devices, &HLConfigDevicesCtl::deviceAboutToRefChange, this,
                &HLDeviceConfigStateModel::onDeviceAboutToRefChange);
    }
}

HLDeviceConfigStateModel::~HLDeviceConfigStateModel()
{
    delete m_root;
}

TreeParamsBaseItem *HLDeviceConfigStateModel::rootItem() const
{
    return m_root;
}

void HLDeviceConfigStateModel::setDevStateList(const HLConfigDeviceStateRefList &entries)
{
    beginResetModel();
    m_root->reset(entries);
    // The rows below are built without a skip set, so no device is still waiting for its row.
    m_refChanging.clear();
    if (m_devices) {
        for (HLConfigDevice *device : m_devices->topLevelDevices())
            m_root->insertChild(m_root->childCount(), new HLDeviceConfigStateModelItem(device, entries, m_root, true));
    }
    endResetModel();
}

QList<HLConfigDevice *> HLDeviceConfigStateModel::notDetectedDevices() const
{
    QList<HLConfigDevice *> list;
    appendNotDetected(m_root, list);
    return list;
}

// The descent stops at the first device without an exact match: an undetected server with two
// crates adds one device, not three. An Ambiguous device has exact matches and counts as found, an
// Incompatible one is listed.
void HLDeviceConfigStateModel::appendNotDetected(const HLDeviceConfigStateModelItem *item,
                                                 QList<HLConfigDevice *> &list)
{
    for (HLDeviceConfigStateModelItem *child : item->children()) {
        if (child->exactMatches().isEmpty())
            list.append(child->device());
        else
            appendNotDetected(child, list);
    }
}

// Finds the parent's item first, up to the null device that stands for the root. For a module in a
// crate it looks up the crate, then the module among the crate's children. The result is null as
// soon as one ancestor has no row.
HLDeviceConfigStateModelItem *HLDeviceConfigStateModel::itemForDevice(HLConfigDevice *device) const
{
    if (!device)
        return m_root;
    HLDeviceConfigStateModelItem *parentItem = itemForDevice(device->parentDevice());
    if (!parentItem)
        return nullptr;
    for (HLDeviceConfigStateModelItem *item : parentItem->children()) {
        if (item->device() == device)
            return item;
    }
    return nullptr;
}

QModelIndex HLDeviceConfigStateModel::indexOfDevice(HLConfigDevice *device, int column) const
{
    // A null device would find the root, which is no row, so it is turned into an invalid index
    // here.
    HLDeviceConfigStateModelItem *item = device ? itemForDevice(device) : nullptr;
    return item ? indexOfItem(item, column) : QModelIndex();
}

HLConfigDevice *HLDeviceConfigStateModel::deviceAt(const QModelIndex &index) const
{
    return index.isValid() ? deviceOf(itemFromIndex(index)) : nullptr;
}

void HLDeviceConfigStateModel::removeDevice(HLConfigDevice *device)
{
    if (!device)
        return;
    // Done before the row is looked up, so that a device without a row does not stay in the set
    // after it is gone.
    m_refChanging.remove(device);
    HLDeviceConfigStateModelItem *item = itemForDevice(device);
    if (!item || item == m_root)
        return;
    HLDeviceConfigStateModelItem *parentItem = item->parent();
    const int row = parentItem->children().indexOf(item);
    beginRemoveRows(indexOfItem(parentItem, 0), row, row);
    parentItem->takeChild(item);
    // Deletes the items below as well. A later call for one of those descendants finds no item and
    // returns.
    delete item;
    endRemoveRows();
}

// Adds the device's own row only; its children need calls of their own, after this one, because a
// device whose parent has no row is not inserted.
void HLDeviceConfigStateModel::addDeviceSingle(HLConfigDevice *device)
{
    insertDevice(device, false, {});
}

void HLDeviceConfigStateModel::addDeviceRecursive(HLConfigDevice *device)
{
    insertDevice(device, true, {});
}

void HLDeviceConfigStateModel::onDeviceAboutToRefChange(HLConfigDevice *device)
{
    removeDevice(device);
    // Must follow removeDevice, which takes the device out of this set.
    if (device)
        m_refChanging.insert(device);
}

// The module announces a re-pointed device and its direct children only: each comes back with those of its
// descendants that get no announcement of their own, so that the grandchildren of a re-pointed server return with
// their crates and no row comes twice.
void HLDeviceConfigStateModel::onDeviceRefChanged(HLConfigDevice *device)
{
    m_refChanging.remove(device);
    // With server S and crates A and B all marked, S returns without the crates, then A and B each
    // bring their modules. If A is announced before S, it finds no parent row and is dropped, but
    // its mark is gone, so S brings it back.
    insertDevice(device, true, m_refChanging);
}

void HLDeviceConfigStateModel::insertDevice(HLConfigDevice *device, bool recursive,
                                            const QSet<HLConfigDevice *> &skip)
{
    // A device that already has a row is left as it is, which prevents duplicates.
    if (!device || !m_devices || itemForDevice(device))
        return;
    HLConfigDevice *parentDevice = device->parentDevice();
    HLDeviceConfigStateModelItem *parentItem = itemForDevice(parentDevice);
    if (!parentItem)
        return;
    // The device's place among those of its siblings that have a row.
    const QList<HLConfigDevice *> &siblings = parentDevice ? parentDevice->children() : m_devices->topLevelDevices();
    // With siblings A, B, C, D where B has no row, D gets row 2: A and C are counted, B is not.
    int row = 0;
    for (HLConfigDevice *sibling : siblings) {
        if (sibling == device)
            break;
        for (HLDeviceConfigStateModelItem *item : parentItem->children()) {
            if (item->device() == sibling) {
                ++row;
                break;
            }
        }
    }
    beginInsertRows(indexOfItem(parentItem, 0), row, row);
    parentItem->insertChild(row, new HLDeviceConfigStateModelItem(device, parentItem->states(), parentItem, recursive,
                                                                  skip));
    endInsertRows();
}
