#ifndef HLDEVICECONFIGOP_H
#define HLDEVICECONFIGOP_H

#include "hl/devui/hldeviceoptarget.h"
#include "hl/edit/hlconfigmodificationop.h"

#include <QJsonObject>

class HLDeviceConfigWidget;
class HLDevicesConfigPanelBase;

// Every undoable edit of a configured device. It keeps the device's reference (HLDeviceOpTarget) and finds the
// device again each time it runs. Not mergeable unless a subclass says so, and then only with an edit of the
// same device. After undo and redo the configurator's Devices page comes to the front. GUI thread only.
class HLDeviceConfigOp : public HLConfigModificationOp
{
public:
    explicit HLDeviceConfigOp(const HLConfigDevice &device);
    explicit HLDeviceConfigOp(const Acq::DeviceRef &ref);

    // Mergeable, with a non-empty key equal to the other's, and about the same device.
    bool canMergeWith(const HLConfigModificationOp *previous) const override;
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    const HLDeviceOpTarget &target() const { return m_target; }

    // The configurator's devices panel, or null when no configurator with a Devices page is open.
    static HLDevicesConfigPanelBase *devicesPanel();
    // Selects the device in the devices panel, when there is one.
    static void selectInDevicesPanel(HLConfigDevice *device);

private:
    HLDeviceOpTarget m_target;
};

// An edit of one existing configured device: exec, undo and redo find it and hand it to execDev, undoDev and
// redoDev; a device that is not there fails with HLErrors::deviceNotFound and nothing changes. After undo and
// redo the device is selected in the devices panel and its configuration widget, refreshed, goes to
// updateWidget.
class HLDeviceConfigOpDevspec : public HLDeviceConfigOp
{
public:
    explicit HLDeviceConfigOpDevspec(const HLConfigDevice &device);

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    void redo(HLConfig *target, AcqError &err) override;
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

protected:
    // The change and its reversal on the found device; record failures in err.
    virtual void execDev(HLConfigDevice *device, AcqError &err) = 0;
    virtual void undoDev(HLConfigDevice *device, AcqError &err) = 0;
    // execDev by default.
    virtual void redoDev(HLConfigDevice *device, AcqError &err);
    // Brings the edited part into view (a page, a channel, a control) after undo and redo; nothing by default.
    virtual void updateWidget(HLDeviceConfigWidget *widget);
};

// An edit whose undo restores the whole stored form of the device (settings and channels, not its children):
// execDev takes a snapshot before applyDev and, when that succeeded, one after; undo loads the first and redo
// the second, so redo gives exactly the state the first execution produced.
class HLDeviceConfigOpDevspecFullRestore : public HLDeviceConfigOpDevspec
{
public:
    explicit HLDeviceConfigOpDevspecFullRestore(const HLConfigDevice &device);

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    void redoDev(HLConfigDevice *device, AcqError &err) override;
    // The change itself.
    virtual void applyDev(HLConfigDevice *device, AcqError &err) = 0;
    // After a successful first execution: whether the device's stored form differs from before it.
    bool deviceChanged() const { return m_before != m_after; }

private:
    static void restore(HLConfigDevice *device, const QJsonObject &snapshot, AcqError &err);

    QJsonObject m_before;
    QJsonObject m_after;
};

#endif // HLDEVICECONFIGOP_H
