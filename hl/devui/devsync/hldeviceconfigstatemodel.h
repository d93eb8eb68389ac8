#ifndef HLDEVICECONFIGSTATEMODEL_H
#define HLDEVICECONFIGSTATEMODEL_H

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/widgets/tables/treeparamsbasemodel.h"

#include <QList>
#include <QSet>

class HLConfigDevicesCtl;

// One configured device (none for the root) with the detected devices that name it exactly or only its location,
// matched against the detected list of the last rebuild.
class HLDeviceConfigStateModelItem : public TreeParamsBaseItem
{
public:
    enum DetectState { Detected, Ambiguous, NotDetected, Incompatible };

    // Matches the device against the states; builds the rows of the children too when recursive, leaving out
    // the devices in skip.
    HLDeviceConfigStateModelItem(HLConfigDevice *device, const HLConfigDeviceStateRefList &states,
                                 HLDeviceConfigStateModelItem *parent, bool recursive,
                                 const QSet<HLConfigDevice *> &skip = QSet<HLConfigDevice *>());
    ~HLDeviceConfigStateModelItem() override;
    HLDeviceConfigStateModelItem(const HLDeviceConfigStateModelItem &) = delete;
    HLDeviceConfigStateModelItem &operator=(const HLDeviceConfigStateModelItem &) = delete;

    TreeParamsBaseItem *parentItem() const override { return m_parent; }
    int childCount() const override { return m_children.size(); }
    TreeParamsBaseItem *childItem(int i) const override;

    HLConfigDevice *device() const { return m_device; }
    HLDeviceConfigStateModelItem *parent() const { return m_parent; }
    const QList<HLDeviceConfigStateModelItem *> &children() const { return m_children; }
    const HLConfigDeviceStateRefList &states() const { return m_states; }
    const HLConfigDeviceStateRefList &exactMatches() const { return m_exactMatches; }
    const HLConfigDeviceStateRefList &locationMatches() const { return m_locationMatches; }
    DetectState detectState() const;

    // Takes the child; row clamped to the children.
    void insertChild(int row, HLDeviceConfigStateModelItem *child);
    // Gives up the child without deleting it.
    void takeChild(HLDeviceConfigStateModelItem *child);
    // Deletes the children and takes the states (the root's rebuild).
    void reset(const HLConfigDeviceStateRefList &states);

private:
    HLConfigDevice *m_device;
    HLDeviceConfigStateModelItem *m_parent;
    QList<HLDeviceConfigStateModelItem *> m_children;
    HLConfigDeviceStateRefList m_states;
    HLConfigDeviceStateRefList m_exactMatches;
    HLConfigDeviceStateRefList m_locationMatches;
};

// The configured devices as a tree, each with its detection state (column "Devices tree"): detected when exactly
// one detected device is the same device. Rebuilt from each new list; between two lists it follows the devices
// module, a device added or re-pointed getting a row matched against the last list. GUI thread only.
class HLDeviceConfigStateModel : public TreeParamsBaseModel
{
    Q_OBJECT
public:
    explicit HLDeviceConfigStateModel(HLConfigDevicesCtl *devices, QObject *parent = nullptr);
    ~HLDeviceConfigStateModel() override;

    TreeParamsBaseItem *rootItem() const override;
    HLConfigDevicesCtl *devices() const { return m_devices; }

    void setDevStateList(const HLConfigDeviceStateRefList &entries);
    // The configured devices without an exact match, each standing for its whole subtree (none of their
    // descendants is listed); a device matched by location only counts as not detected.
    QList<HLConfigDevice *> notDetectedDevices() const;

    // The root item for a null device; null when the device has no row.
    HLDeviceConfigStateModelItem *itemForDevice(HLConfigDevice *device) const;
    QModelIndex indexOfDevice(HLConfigDevice *device, int column) const;
    HLConfigDevice *deviceAt(const QModelIndex &index) const;

public slots:
    void removeDevice(HLConfigDevice *device);
    void addDeviceSingle(HLConfigDevice *device);
    void addDeviceRecursive(HLConfigDevice *device);

private slots:
    void onDeviceAboutToRefChange(HLConfigDevice *device);
    void onDeviceRefChanged(HLConfigDevice *device);

private:
    void insertDevice(HLConfigDevice *device, bool recursive, const QSet<HLConfigDevice *> &skip);
    static void appendNotDetected(const HLDeviceConfigStateModelItem *item, QList<HLConfigDevice *> &list);

    HLDeviceConfigStateModelItem *m_root;
    HLConfigDevicesCtl *m_devices;
    // Devices announced by deviceAboutToRefChange whose deviceRefChanged has not come yet.
    QSet<HLConfigDevice *> m_refChanging;
};

#endif // HLDEVICECONFIGSTATEMODEL_H
