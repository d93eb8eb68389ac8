#ifndef HLDEVICESCONFIGMODEL_H
#define HLDEVICESCONFIGMODEL_H

#include "hl/widgets/tables/treeparamsbasemodel.h"

#include <QList>
#include <QSet>

class HLConfigDevice;
class HLConfigDevicesCtl;

// One row of the devices tree: a configured device (none for the root) with the rows of its child devices.
class HLDevicesConfigModelItem : public TreeParamsBaseItem
{
public:
    HLDevicesConfigModelItem(HLConfigDevice *device, HLDevicesConfigModelItem *parent);
    ~HLDevicesConfigModelItem() override;
    HLDevicesConfigModelItem(const HLDevicesConfigModelItem &) = delete;
    HLDevicesConfigModelItem &operator=(const HLDevicesConfigModelItem &) = delete;

    TreeParamsBaseItem *parentItem() const override { return m_parent; }
    int childCount() const override { return m_children.size(); }
    TreeParamsBaseItem *childItem(int i) const override;

    HLConfigDevice *device() const { return m_device; }
    HLDevicesConfigModelItem *parent() const { return m_parent; }
    const QList<HLDevicesConfigModelItem *> &children() const { return m_children; }

    // Takes the child; row clamped to the children.
    void insertChild(int row, HLDevicesConfigModelItem *child);
    // Gives up the child without deleting it.
    void takeChild(HLDevicesConfigModelItem *child);

private:
    HLConfigDevice *m_device;
    HLDevicesConfigModelItem *m_parent;
    QList<HLDevicesConfigModelItem *> m_children;
};

// The tree of the configured devices (columns "Devices tree" and "Custom name"): every device under its parent
// device, each with its reference text, its interface picture and its error state; the custom name is edited in
// place as an undoable rename. Follows the devices module through its signals. GUI thread only.
class HLDevicesConfigModel : public TreeParamsBaseModel
{
    Q_OBJECT
public:
    explicit HLDevicesConfigModel(QObject *parent = nullptr);
    ~HLDevicesConfigModel() override;

    TreeParamsBaseItem *rootItem() const override;

    // Shows the module's devices (a reset) and follows its changes from then on.
    void setDevicesCtl(HLConfigDevicesCtl *devices);
    HLConfigDevicesCtl *devicesCtl() const { return m_devices; }

    // The device's row in that column; invalid when it has none, the root index for a null device.
    QModelIndex indexOfDevice(HLConfigDevice *device, int column) const;
    HLConfigDevice *deviceAt(const QModelIndex &index) const;
    // The root item for a null device; null when the device has no row.
    HLDevicesConfigModelItem *itemForDevice(HLConfigDevice *device) const;

    // Off: the custom names are read-only and no rename is made (a view-only panel). On by default.
    void setEditEnabled(bool enabled) { m_editEnabled = enabled; }
    bool isEditEnabled() const { return m_editEnabled; }

public slots:
    void removeDevice(HLConfigDevice *dev);
    void addDeviceSingle(HLConfigDevice *dev);
    void addDeviceRecursive(HLConfigDevice *dev);
    void onDevInfoChanged();
    void onDevErrorStateChanged();

private slots:
    void onDeviceAboutToRefChange(HLConfigDevice *dev);
    void onDeviceRefChanged(HLConfigDevice *dev);
    void onDevicesDestroyed();

private:
    // skip: devices left out of the subtree (their rows come back by a signal of their own).
    void insertDevice(HLConfigDevice *dev, bool recursive, const QSet<HLConfigDevice *> &skip);
    HLDevicesConfigModelItem *buildItem(HLConfigDevice *dev, HLDevicesConfigModelItem *parent, bool recursive,
                                        const QSet<HLConfigDevice *> &skip) const;
    void connectDevice(HLConfigDevice *dev);
    void disconnectDevice(HLConfigDevice *dev);
    void deviceChanged(HLConfigDevice *dev);

    HLDevicesConfigModelItem *m_root;
    HLConfigDevicesCtl *m_devices = nullptr;
    // Devices announced by deviceAboutToRefChange whose deviceRefChanged has not come yet.
    QSet<HLConfigDevice *> m_refChanging;
    bool m_editEnabled = true;
};

#endif // HLDEVICESCONFIGMODEL_H
