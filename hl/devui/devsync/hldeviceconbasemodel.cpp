/*
 * Shows detected devices as a tree, with modules below the device that carries them, and matches
 * them with the configured devices. setDevStateList rebuilds everything: addEntry asks the derived
 * model's acceptEntry, finds or adds the parent and attaches the match, then markSameDevices links
 * rows that show one device over different interfaces. Between rebuilds the signals of
 * HLConfigDevicesCtl keep the matches current through addConfig and removeConfig. One derived
 * model collects the checked devices, the other lists those of the target's type.
 */
#include "hl/devui/devsync/hldeviceconbasemodel.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780netref.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceinterfaceui.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/delegates/multiicondelegate.h"

#include <QColor>
#include <QIcon>

namespace {

// Unchecked cast: the root and every item made by addChild are HLDeviceConModelItem, so nothing
// else may be put into these trees.
HLDeviceConModelItem *conItem(TreeParamsBaseItem *item)
{
    return static_cast<HLDeviceConModelItem *>(item);
}

void appendIfaceIcon(QList<QIcon> &icons, const HLDeviceConModelItem *item)
{
    if (!item->entry())
        return;
    // An interface without a registered UI or with a null icon adds nothing, so the list may stay
    // empty.
    const HLDeviceInterfaceUI *iface = HLDeviceInterfaceUI::find(item->entry()->ref().iface());
    if (iface && !iface->icon().isNull())
        icons.append(iface->icon());
}

// A line of a tool tip in one colour, kept on one line.
QString colouredLine(const QColor &colour, const QString &text)
{
    // The text is inserted as HTML, so callers escape the parts that come from a device. Both
    // values go into one arg call, which keeps a percent sign in the text from being taken for a
    // placeholder.
    return QStringLiteral("<div style= \"white-space: nowrap;\"><font color=\"%1\">%2</font></div>")
        .arg(colour.name(), text);
}

class HLDeviceConAppendModelParam : public TreeParamsBaseModel::Param
{
};

// The detected device with its check box, whether and how it is configured and the error of its opening.
class HLDeviceConAppendModelParamTreeName final : public HLDeviceConAppendModelParam
{
public:
    HLDeviceConAppendModelParamTreeName()
        : m_okIcon(QStringLiteral(":/hlicons/ok.png"))
        , m_errorIcon(QStringLiteral(":/hlicons/error.png"))
    {}

    QString name() const override { return HLDeviceConBaseModel::tr("Devices tree"); }
    int defaultWidth() const override { return 220; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new MultiIconDelegate(parent); }
    Qt::ItemFlags flags(TreeParamsBaseItem *item) const override
    {
        // A row that is not enabled loses only its check box; it can still be selected.
        if (conItem(item)->isEnabled())
            return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }
    bool isCheckable(TreeParamsBaseItem *item) const override { return conItem(item)->isEnabled(); }
    Qt::CheckState checkState(TreeParamsBaseItem *item) const override { return conItem(item)->checkState(); }
    bool setCheckState(TreeParamsBaseItem *item, Qt::CheckState state) override
    {
        // Any state but Qt::Checked, a partial one included, unchecks the item.
        conItem(item)->setChecked(state == Qt::Checked);
        return true;
    }

    QString toolTip(TreeParamsBaseItem *item) const override
    {
        const HLDeviceConModelItem *con = conItem(item);
        if (!con->entry())
            return QString();
        QString tip = con->entry()->ref().devInfo().modificationName();
        // A match is exact when the configured reference means the same device; one found by
        // location alone gets the mismatch line.
        if (con->configDevice()) {
            tip += con->isExact()
                       ? colouredLine(QColor(Qt::darkGreen), HLDeviceConBaseModel::tr("Device is present in configuration"))
                       : colouredLine(QColor(Qt::red),
                                      HLDeviceConBaseModel::tr("Device reference mismatch in configuration"));
        }
        // The same device over a second interface cannot be opened twice: that is said instead of its error.
        if (const HLDeviceConModelItem *same = con->sameDeviceAs()) {
            tip += colouredLine(QColor(Qt::darkBlue),
                                HLDeviceConBaseModel::tr("The same device as %1 (serial %2), found over another "
                                                         "interface")
                                    .arg(same->displayText().toHtmlEscaped(), con->physicalSerial().toHtmlEscaped()));
            return tip;
        }
        // The device's own error text shows as written.
        const AcqError &err = con->entry()->error();
        if (!err.isSuccess())
            tip += colouredLine(QColor(Qt::red),
                                QStringLiteral("%1! %2.")
                                    .arg(HLDeviceConBaseModel::tr("Connection Error"), err.text().toHtmlEscaped()));
        return tip;
    }

    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        const HLDeviceConModelItem *con = conItem(item);
        if (!con->entry())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (const HLDeviceConModelItem *same = con->sameDeviceAs())
                return HLDeviceConBaseModel::tr("%1 (same device as %2)").arg(con->displayText(), same->displayText());
            return con->displayText();
        case Qt::DecorationRole: {
            QList<QIcon> icons;
            // The match icon comes first and the interface icon after it; a device that is not
            // configured shows just the latter.
            if (con->configDevice())
                icons.append(con->isExact() ? m_okIcon : m_errorIcon);
            appendIfaceIcon(icons, con);
            return QVariant::fromValue(icons);
        }
        case Qt::ForegroundRole:
            // Red marks a device that failed to open, except where the row repeats a device shown
            // elsewhere and the failure is expected.
            return con->entry()->error().isSuccess() || con->sameDeviceAs()
                       ? QVariant()
                       : QVariant(TableViewSettings::instance()->redBrush());
        default:
            return QVariant();
        }
    }

private:
    QIcon m_okIcon;
    QIcon m_errorIcon;
};

class HLDeviceConChangeRefModelParam : public TreeParamsBaseModel::Param
{
};

// The column of the change-reference tree has no check box and no match icon: flags leaves out
// Qt::ItemIsUserCheckable, and the decoration holds the interface icon alone.
class HLDeviceConChangeRefModelParamTreeName final : public HLDeviceConChangeRefModelParam
{
public:
    QString name() const override { return HLDeviceConBaseModel::tr("Detected devices"); }
    int defaultWidth() const override { return 220; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new MultiIconDelegate(parent); }
    Qt::ItemFlags flags(TreeParamsBaseItem *) const override { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

    QVariant value(TreeParamsBaseItem *item, int role) const override
    {
        const HLDeviceConModelItem *con = conItem(item);
        if (!con->entry())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return con->displayText();
        case Qt::DecorationRole: {
            QList<QIcon> icons;
            appendIfaceIcon(icons, con);
            return QVariant::fromValue(icons);
        }
        default:
            return QVariant();
        }
    }
};

} // namespace

// --- item

HLDeviceConModelItem::HLDeviceConModelItem(const QSharedPointer<HLConfigDeviceStateRef> &entry,
                                           HLDeviceConModelItem *parent)
    : TreeParamsSelectedItem(Qt::Unchecked, true)
    , m_entry(entry)
    , m_parent(parent)
    , m_plugin(entry ? HLDevicePlugin::findByRef(&entry->ref()) : nullptr)
{}

// An item owns its children, so deleting one deletes the whole branch below it.
HLDeviceConModelItem::~HLDeviceConModelItem()
{
    qDeleteAll(m_children);
}

TreeParamsBaseItem *HLDeviceConModelItem::childItem(int i) const
{
    return i >= 0 && i < m_children.size() ? m_children.at(i) : nullptr;
}

void HLDeviceConModelItem::updateCheckState()
{
    // Must come first: whether the item is enabled depends on its children, and the base then
    // works out the check state with that flag up to date.
    updateEnabled();
    TreeParamsSelectedItem::updateCheckState();
}

// Entries with a parent are kept in order of position: with children at 1 and 4, a new one at 2
// finds 4 as the first larger position and is inserted at row 1. An equal position goes after
// those already there. Entries without a parent reference are appended in order of arrival.
HLDeviceConModelItem *HLDeviceConModelItem::addChild(const QSharedPointer<HLConfigDeviceStateRef> &entry)
{
    auto *item = new HLDeviceConModelItem(entry, this);
    int row = m_children.size();
    if (entry && entry->ref().parentRef()) {
        const int position = entry->ref().position();
        for (int i = 0; i < m_children.size(); ++i) {
            const HLDeviceConModelItem *child = m_children.at(i);
            if (child->entry() && child->entry()->ref().position() > position) {
                row = i;
                break;
            }
        }
    }
    m_children.insert(row, item);
    updateEnabled();
    return item;
}

// Depth first, each item ahead of its own children: a crate A with modules B and C followed by a
// device D gives A, B, C, D. The item itself is not in the list.
QList<HLDeviceConModelItem *> HLDeviceConModelItem::descendants() const
{
    QList<HLDeviceConModelItem *> list;
    for (HLDeviceConModelItem *child : m_children) {
        list.append(child);
        list.append(child->descendants());
    }
    return list;
}

void HLDeviceConModelItem::clearChildren()
{
    // The member list is emptied before the deletion, so nothing that asks this item for children
    // meanwhile meets a deleted one.
    const QList<HLDeviceConModelItem *> children = m_children;
    m_children.clear();
    qDeleteAll(children);
}

void HLDeviceConModelItem::setConfigDevice(HLConfigDevice *device)
{
    m_configDevice = device;
    // False whenever either side lacks a reference to compare, and therefore also after the device
    // is reset to null.
    m_exact = device && m_entry && device->ref() && m_entry->isSameDevice(*device->ref());
    updateEnabled();
}

void HLDeviceConModelItem::setSameDeviceAs(const HLDeviceConModelItem *item)
{
    m_sameDeviceAs = item;
    updateEnabled();
}

void HLDeviceConModelItem::updateEnabled()
{
    // The same device over a second interface is added through the row that shows it as itself.
    bool enabled = !m_configDevice && m_plugin && !m_sameDeviceAs;
    // An item that cannot be added itself stays enabled while one of its children is: a configured
    // crate with one module not yet configured remains usable. The loop stops at the first enabled
    // child.
    for (int i = 0; !enabled && i < m_children.size(); ++i)
        enabled = m_children.at(i)->isEnabled();
    setEnabled(enabled);
}

QString HLDeviceConModelItem::displayText() const
{
    if (!m_entry)
        return QString();
    const Acq::DeviceRef &ref = m_entry->ref();
    // A device no plugin recognises still gets a name, the reference's own text.
    if (!m_plugin)
        return ref.displayText();
    // The entry keeps the reference; the plugin only reads it.
    return m_plugin->refDisplayName(QSharedPointer<const Acq::DeviceRef>(&ref, [](const Acq::DeviceRef *) {}));
}

// The serial in the device information comes first; for a network device that has none there, the
// serial of its service record is used. An empty result means unknown, and markSameDevices then
// leaves the item out of the comparison.
QString HLDeviceConModelItem::physicalSerial() const
{
    if (!m_entry)
        return QString();
    const QString serial = m_entry->ref().devInfo().serial();
    if (!serial.isEmpty())
        return serial;
    // The cast gives null for a missing device as well as for one of another class.
    const auto *net = dynamic_cast<const Acq::z780NetDevice *>(m_entry->device().data());
    return net && net->svcRecord() ? net->svcRecord()->serial() : QString();
}

// --- base model

HLDeviceConBaseModel::HLDeviceConBaseModel(HLConfigDevicesCtl *devices, QObject *parent)
    : TreeParamsBaseModel(parent)
    , m_root(new HLDeviceConModelItem(QSharedPointer<HLConfigDeviceStateRef>(), nullptr))
    , m_devices(devices)
{
    if (m_devices) {
        connect(m_devices, &HLConfigDevicesCtl::deviceAppend, this, &HLDeviceConBaseModel::addConfig);
        // A change of reference arrives as a pair: removeConfig before it drops the matches made
        // with the old reference, addConfig after it looks for a row with the new one.
        connect(m_devices, &HLConfigDevicesCtl::deviceRefChanged, this, &HLDeviceConBaseModel::addConfig);
        connect(m_devices, &HLConfigDevicesCtl::deviceAboutToRemove, this, &HLDeviceConBaseModel::removeConfig);
        connect(m_devices, &HLConfigDevicesCtl::deviceAboutToRefChange, this, &HLDeviceConBaseModel::removeConfig);
    }
}

HLDeviceConBaseModel::~HLDeviceConBaseModel()
{
    delete m_root;
}

TreeParamsBaseItem *HLDeviceConBaseModel::rootItem() const
{
    return m_root;
}

void HLDeviceConBaseModel::setDevStateList(const HLConfigDeviceStateRefList &entries)
{
    beginResetModel();
    // Keeps onItemCheckChanged quiet, so no dataChanged goes out in the middle of the reset while
    // rows are still being added.
    m_rebuilding = true;
    m_root->clearChildren();
    // The index points to the items just deleted.
    m_configIndex.clear();
    // The configured devices are fetched once for the whole rebuild and dropped at its end, so no
    // pointer from this list outlives a later removal.
    m_configured = m_devices ? m_devices->allDevices() : QList<HLConfigDevice *>();
    for (const QSharedPointer<HLConfigDeviceStateRef> &entry : entries)
        addEntry(entries, entry, false);
    // Has to wait until all entries are in, since every item is compared with all the others.
    markSameDevices();
    m_configured.clear();
    m_rebuilding = false;
    endResetModel();
}

// A null reference means the root, which is how addEntry places a device without a parent.
// Otherwise the first item in tree order that matches by device or by location is returned. Items
// below the root have an entry, because addEntry refuses null ones, so it is used without a check.
HLDeviceConModelItem *HLDeviceConBaseModel::findItemByRef(const Acq::DeviceRef *ref) const
{
    if (!ref)
        return m_root;
    const QList<HLDeviceConModelItem *> items = m_root->descendants();
    for (HLDeviceConModelItem *item : items) {
        const Acq::DeviceRef &own = item->entry()->ref();
        if (own.isSameDevice(*ref) || own.isSameLocation(*ref))
            return item;
    }
    return nullptr;
}

QModelIndex HLDeviceConBaseModel::indexOfRef(const Acq::DeviceRef *ref, int column) const
{
    // Unlike findItemByRef, a null reference gives an invalid index here, not the root.
    HLDeviceConModelItem *item = ref ? findItemByRef(ref) : nullptr;
    return item ? indexOfItem(item, column) : QModelIndex();
}

HLDeviceConModelItem *HLDeviceConBaseModel::itemAt(const QModelIndex &index) const
{
    return index.isValid() ? conItem(itemFromIndex(index)) : nullptr;
}

void HLDeviceConBaseModel::onItemCheckChanged()
{
    if (m_rebuilding)
        return;
    auto *item = qobject_cast<HLDeviceConModelItem *>(sender());
    // The root has no row of its own to repaint, yet checkDevsStateChanged is still emitted.
    if (item && item != m_root) {
        const QModelIndex index = indexOfItem(item, 0);
        emit dataChanged(index, index, {Qt::CheckStateRole, Qt::DecorationRole});
    }
    emit checkDevsStateChanged();
}

void HLDeviceConBaseModel::addConfig(HLConfigDevice *device)
{
    if (!device || !device->ref())
        return;
    // A configured device that was not detected has no row, and nothing changes.
    HLDeviceConModelItem *item = findItemByRef(device->ref());
    if (!item || item == m_root)
        return;
    item->setConfigDevice(device);
    m_configIndex.insert(device, item);
    const QModelIndex index = indexOfItem(item, 0);
    emit dataChanged(index, index);
}

void HLDeviceConBaseModel::removeConfig(HLConfigDevice *device)
{
    m_configIndex.remove(device);
    // Every detected item matched to the device lets it go (a record without serial matches several); an item
    // another configured device took since keeps that one.
    const QList<HLDeviceConModelItem *> items = m_root->descendants();
    for (HLDeviceConModelItem *item : items) {
        if (item->configDevice() != device)
            continue;
        item->setConfigDevice(nullptr);
        const QModelIndex index = indexOfItem(item, 0);
        emit dataChanged(index, index);
    }
}

// Two items show the same device when serial and type name are equal and the interfaces differ. If
// A failed to open and B opened, A is marked as the same device as B and B stays unmarked; if both
// opened, the later one is marked. For a given pair the test holds in one direction only, so two
// items cannot point at each other.
void HLDeviceConBaseModel::markSameDevices()
{
    const QList<HLDeviceConModelItem *> items = m_root->descendants();
    QStringList serials;
    // One serial per item at the same index, worked out before the nested loops so that each is
    // looked up once.
    for (const HLDeviceConModelItem *item : items)
        serials.append(item->physicalSerial());
    for (int i = 0; i < items.size(); ++i) {
        HLDeviceConModelItem *item = items.at(i);
        // Clears the earlier mark first, which also refreshes the enabled state of an item that no
        // longer has a double.
        item->setSameDeviceAs(nullptr);
        const Acq::DeviceTypeInfo *type = item->entry()->ref().devInfo().typeInfo();
        if (serials.at(i).isEmpty() || !type)
            continue;
        // Of the two, the one that opened is shown as itself: whichever interface was opened first holds the
        // device, and the other one's open fails. With both alike, the earlier one in the list.
        const bool opened = item->entry()->error().isSuccess();
        for (int j = 0; j < items.size(); ++j) {
            if (j == i)
                continue;
            const Acq::DeviceRef &other = items.at(j)->entry()->ref();
            const Acq::DeviceTypeInfo *otherType = other.devInfo().typeInfo();
            // Equal serials on one interface are left as separate rows; only a different interface
            // makes a double.
            if (serials.at(j) != serials.at(i) || !otherType || otherType->typeName() != type->typeName() ||
                other.iface() == item->entry()->ref().iface())
                continue;
            const bool otherOpened = items.at(j)->entry()->error().isSuccess();
            // When the outcomes differ, the other item must be the one that opened; when they are
            // alike, it must come earlier in the list.
            if (otherOpened != opened ? otherOpened : j < i) {
                item->setSameDeviceAs(items.at(j));
                break;
            }
        }
    }
}

void HLDeviceConBaseModel::addEntry(const HLConfigDeviceStateRefList &entries,
                                    const QSharedPointer<HLConfigDeviceStateRef> &entry, bool force)
{
    // Skips an entry that is already in the tree, such as a parent added early for its module. The
    // m_adding test ends the recursion if parent references lead back to an entry still being
    // placed.
    if (!entry || findItemByRef(&entry->ref()) || m_adding.contains(entry.data()))
        return;
    // The first configured device matching in either way wins, even over a later exact match.
    HLConfigDevice *match = nullptr;
    for (HLConfigDevice *device : qAsConst(m_configured)) {
        if (device->ref() && (entry->isSameDevice(*device->ref()) || entry->isSameLocation(*device->ref()))) {
            match = device;
            break;
        }
    }
    // An entry pulled in as a parent is forced past acceptEntry: a crate the derived model would
    // reject must still appear to carry an accepted module.
    if (!force && !acceptEntry(entry, match))
        return;
    const Acq::DeviceRef *parentRef = entry->ref().parentRef();
    HLDeviceConModelItem *parentItem = findItemByRef(parentRef);
    // The list need not put parents first: a module ahead of its crate has the crate added now,
    // and the crate's own turn later ends at the check above.
    if (parentRef && !parentItem) {
        m_adding.append(entry.data());
        for (const QSharedPointer<HLConfigDeviceStateRef> &other : entries) {
            if (!other || !other->ref().isSameDevice(*parentRef))
                continue;
            addEntry(entries, other, true);
            parentItem = findItemByRef(parentRef);
            if (parentItem)
                break;
        }
        m_adding.removeOne(entry.data());
    }
    // The parent was not detected either, so the entry has no place in the tree and is left out.
    if (!parentItem)
        return;
    HLDeviceConModelItem *item = parentItem->addChild(entry);
    item->setConfigDevice(match);
    if (match)
        m_configIndex.insert(match, item);
    // Connected last, when the item already has its place and its match.
    connect(item, &TreeParamsSelectedItem::checkStateChanged, this, &HLDeviceConBaseModel::onItemCheckChanged);
}

// --- append model

HLDeviceConAppendModel::HLDeviceConAppendModel(HLConfigDevicesCtl *devices, QObject *parent)
    : HLDeviceConBaseModel(devices, parent)
{
    addParam(new HLDeviceConAppendModelParamTreeName);
}

// Configured devices are accepted too; they show with their match icon instead of being hidden.
bool HLDeviceConAppendModel::acceptEntry(const QSharedPointer<HLConfigDeviceStateRef> &, HLConfigDevice *) const
{
    return true;
}

HLConfigDeviceStateRefList HLDeviceConAppendModel::checkedStateRefs() const
{
    HLConfigDeviceStateRefList list;
    const QList<HLDeviceConModelItem *> items = root()->descendants();
    for (HLDeviceConModelItem *item : items) {
        // A partial check counts, so an unconfigured crate with only some modules checked is
        // returned as well, ahead of them. A configured crate is left out even when its modules
        // are checked.
        if (!item->configDevice() && !item->sameDeviceAs() && item->checkState() != Qt::Unchecked)
            list.append(item->entry());
    }
    return list;
}

// --- change reference model

HLDeviceConChangeRefModel::HLDeviceConChangeRefModel(HLConfigDevicesCtl *devices, HLConfigDevice *target,
                                                     QObject *parent)
    : HLDeviceConBaseModel(devices, parent)
    , m_target(target)
{
    addParam(new HLDeviceConChangeRefModelParamTreeName);
}

bool HLDeviceConChangeRefModel::acceptEntry(const QSharedPointer<HLConfigDeviceStateRef> &entry,
                                            HLConfigDevice *match) const
{
    // A detected device that belongs to another configured device is not offered, while the
    // target's own one is.
    if (match && match != m_target)
        return false;
    return isSameType(entry);
}

// Types are compared by name, not by pointer. A missing entry, target, reference or type
// information on either side counts as different, so a target without a reference is offered
// nothing.
bool HLDeviceConChangeRefModel::isSameType(const QSharedPointer<HLConfigDeviceStateRef> &entry) const
{
    if (!entry || !m_target || !m_target->ref())
        return false;
    const Acq::DeviceTypeInfo *type = entry->ref().devInfo().typeInfo();
    const Acq::DeviceTypeInfo *targetType = m_target->ref()->devInfo().typeInfo();
    return type && targetType && type->typeName() == targetType->typeName();
}
