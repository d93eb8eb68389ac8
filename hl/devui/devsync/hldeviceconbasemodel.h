#ifndef HLDEVICECONBASEMODEL_H
#define HLDEVICECONBASEMODEL_H

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/widgets/tables/treeparamsselecteditem.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>

namespace Acq {
class DeviceRef;
}
class HLConfigDevicesCtl;
class HLDevicePlugin;

// One detected device in a tree of detected devices (none for the root): its entry, the configured device it is
// matched to and its sub-devices (modules under their crate, crates under their server). Checkable while it has
// no configured device and a kind, or while one of its children is.
class HLDeviceConModelItem : public TreeParamsSelectedItem
{
    Q_OBJECT
public:
    HLDeviceConModelItem(const QSharedPointer<HLConfigDeviceStateRef> &entry, HLDeviceConModelItem *parent);
    ~HLDeviceConModelItem() override;

    TreeParamsBaseItem *parentItem() const override { return m_parent; }
    int childCount() const override { return m_children.size(); }
    TreeParamsBaseItem *childItem(int i) const override;
    // updateEnabled(), then the check state from the enabled children.
    void updateCheckState() override;

    const QSharedPointer<HLConfigDeviceStateRef> &entry() const { return m_entry; }
    HLConfigDevice *configDevice() const { return m_configDevice; }
    // The match to the configured device is exact (same device, not only same location).
    bool isExact() const { return m_exact; }
    HLDeviceConModelItem *parent() const { return m_parent; }
    const QList<HLDeviceConModelItem *> &children() const { return m_children; }
    const HLDevicePlugin *plugin() const { return m_plugin; }

    // A new child for the entry: sub-devices by their position in the parent (after equal ones), devices
    // without parent reference at the end.
    HLDeviceConModelItem *addChild(const QSharedPointer<HLConfigDeviceStateRef> &entry);
    // Every item below, each before its own children.
    QList<HLDeviceConModelItem *> descendants() const;
    void clearChildren();
    void setConfigDevice(HLConfigDevice *device);
    void updateEnabled();
    // The kind's name for the reference, or the reference's own text when no kind knows it.
    QString displayText() const;
    // Another item of the list that is the same physical device found over another interface (same type and
    // serial) and is shown as that device (the one that opened, else the earlier), or null.
    const HLDeviceConModelItem *sameDeviceAs() const { return m_sameDeviceAs; }
    void setSameDeviceAs(const HLDeviceConModelItem *item);
    // The serial of the physical device: the entry's information's, or for a network device not opened yet the
    // one its service announces; empty when unknown.
    QString physicalSerial() const;

private:
    QSharedPointer<HLConfigDeviceStateRef> m_entry;
    HLConfigDevice *m_configDevice = nullptr;
    bool m_exact = false;
    HLDeviceConModelItem *m_parent;
    QList<HLDeviceConModelItem *> m_children;
    const HLDevicePlugin *m_plugin;
    const HLDeviceConModelItem *m_sameDeviceAs = nullptr;
};

// The detected devices as a tree, each matched to the first configured device (parents before children) that it
// names as the same device or at the same location. Rebuilt from each new list; between two lists it follows the
// devices module: a device added or re-pointed gets its match, a device removed or re-pointed loses it. A device
// whose parent was not detected is not shown; parents are always shown. GUI thread only.
class HLDeviceConBaseModel : public TreeParamsBaseModel
{
    Q_OBJECT
public:
    explicit HLDeviceConBaseModel(HLConfigDevicesCtl *devices, QObject *parent = nullptr);
    ~HLDeviceConBaseModel() override;

    TreeParamsBaseItem *rootItem() const override;
    HLDeviceConModelItem *root() const { return m_root; }
    HLConfigDevicesCtl *devices() const { return m_devices; }

    // Rebuilds the tree from the entries (a model reset; checkDevsStateChanged is not emitted).
    void setDevStateList(const HLConfigDeviceStateRefList &entries);
    // The root for a null reference; else the first item (parents before children) whose entry names the same
    // device or the same location; null when none does.
    HLDeviceConModelItem *findItemByRef(const Acq::DeviceRef *ref) const;
    QModelIndex indexOfRef(const Acq::DeviceRef *ref, int column) const;
    // The item of an index; null for an invalid one.
    HLDeviceConModelItem *itemAt(const QModelIndex &index) const;
    // The item matched to the configured device, or null.
    HLDeviceConModelItem *itemOfConfig(HLConfigDevice *device) const { return m_configIndex.value(device); }

    // Whether the tree shows the entry, given the configured device it matches (or null).
    virtual bool acceptEntry(const QSharedPointer<HLConfigDeviceStateRef> &entry, HLConfigDevice *match) const = 0;

signals:
    // An item's check state or enabled flag changed.
    void checkDevsStateChanged();

public slots:
    void onItemCheckChanged();
    void addConfig(HLConfigDevice *device);
    void removeConfig(HLConfigDevice *device);

private:
    void addEntry(const HLConfigDeviceStateRefList &entries, const QSharedPointer<HLConfigDeviceStateRef> &entry,
                  bool force);
    // Marks each item that another item already shows as the same physical device.
    void markSameDevices();

    HLDeviceConModelItem *m_root;
    HLConfigDevicesCtl *m_devices;
    // Only items of the current tree: emptied at every rebuild.
    QHash<HLConfigDevice *, HLDeviceConModelItem *> m_configIndex;
    // The configured devices, parents first, while a rebuild runs.
    QList<HLConfigDevice *> m_configured;
    // Entries being added, so that a parent chain that loops ends.
    QList<HLConfigDeviceStateRef *> m_adding;
    bool m_rebuilding = false;
};

// The detected devices with check boxes, marking those already configured (column "Devices tree").
class HLDeviceConAppendModel : public HLDeviceConBaseModel
{
    Q_OBJECT
public:
    explicit HLDeviceConAppendModel(HLConfigDevicesCtl *devices, QObject *parent = nullptr);

    bool acceptEntry(const QSharedPointer<HLConfigDeviceStateRef> &entry, HLConfigDevice *match) const override;
    // The entries of the items not configured yet that are checked or partially checked, parents first.
    HLConfigDeviceStateRefList checkedStateRefs() const;
};

// The detected devices that may become the new reference of one configured device: those of its type that are
// free or already its own, under their parents (column "Detected devices").
class HLDeviceConChangeRefModel : public HLDeviceConBaseModel
{
    Q_OBJECT
public:
    HLDeviceConChangeRefModel(HLConfigDevicesCtl *devices, HLConfigDevice *target, QObject *parent = nullptr);

    bool acceptEntry(const QSharedPointer<HLConfigDeviceStateRef> &entry, HLConfigDevice *match) const override;
    // The entry's device type has the target's type name.
    bool isSameType(const QSharedPointer<HLConfigDeviceStateRef> &entry) const;
    HLConfigDevice *target() const { return m_target; }

private:
    HLConfigDevice *m_target;
};

#endif // HLDEVICECONBASEMODEL_H
