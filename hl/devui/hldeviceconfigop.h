#ifndef HLDEVICECONFIGOP_H
#define HLDEVICECONFIGOP_H

#include "hl/devui/hldeviceoptarget.h"
#include "hl/edit/hlconfigmodificationop.h"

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

#endif // HLDEVICECONFIGOP_H
