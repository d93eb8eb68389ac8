#ifndef HLDEVICESCONFIGOPS_H
#define HLDEVICESCONFIGOPS_H

#include "hl/devui/hldeviceconfigop.h"
#include "hl/devui/hldevicesnapshotop.h"

#include <QJsonObject>
#include <QList>

#include <memory>
#include <vector>

// The undoable changes of the device list: add, re-point, remove (with everything below) and rename. They change
// the configuration only through the devices module, whose signals update the tree and the panel, select the
// device they changed and never merge. Descriptions are translated in the context "HLDevicesConfigPanelBase".

class HLDevicesConfigOpAddDevice : public HLDeviceConfigOp
{
public:
    // The reference is cloned.
    explicit HLDevicesConfigOpAddDevice(const Acq::DeviceRef &ref);

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    // Puts back the device as undo took it away, with its instance id, settings and channel keys.
    void redo(HLConfig *target, AcqError &err) override;

private:
    QJsonObject m_removed;
};

// Moves a configured device's configuration to another physical device of its kind. Each direction finds the
// device by the reference it has at that moment.
class HLDevicesConfigOpChangeRef : public HLDeviceConfigOp
{
public:
    // The new reference is cloned.
    HLDevicesConfigOpChangeRef(const HLConfigDevice &device, const Acq::DeviceRef &newRef);

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    const HLDeviceOpTarget &newTarget() const { return m_newTarget; }

private:
    HLDeviceOpTarget m_newTarget;
};

// Removes a device with all devices below it. Takes a snapshot of each of them, in pre-order, when built; undo
// restores them parents first and, when one cannot be put back, removes what it restored.
class HLDevicesConfigOpRemoveDevice : public HLDeviceConfigOp
{
public:
    struct Snapshot
    {
        QJsonObject stored;
        HLDeviceOpTarget target;
    };

    explicit HLDevicesConfigOpRemoveDevice(HLConfigDevice &device);
    ~HLDevicesConfigOpRemoveDevice() override;

    QString description() const override;
    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;

    const std::vector<std::unique_ptr<Snapshot>> &snapshots() const { return m_snapshots; }

private:
    void appendSnapshots(HLConfigDevice &device);

    std::vector<std::unique_ptr<Snapshot>> m_snapshots;
};

// Sets or clears a device's custom name (without surrounding blanks; a name another device on its level has is
// refused). Selects the device when it ran.
class HLDevicesConfigOpRename : public HLDeviceItemPropertyOp<HLConfigDevice, QString>
{
public:
    HLDevicesConfigOpRename(const HLConfigDevice &device, const QString &newName);

    static const HLEditProperty<HLConfigDevice, QString> &customName();

protected:
    void apply(HLConfig *target, AcqError &err) override;
};

#endif // HLDEVICESCONFIGOPS_H
