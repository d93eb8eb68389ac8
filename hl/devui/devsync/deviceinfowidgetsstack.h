#ifndef DEVICEINFOWIDGETSSTACK_H
#define DEVICEINFOWIDGETSSTACK_H

#include "hl/widgets/widgetsstacktemplate.h"

namespace Acq {
class DeviceRef;
}

// The information pages of detected devices, one per device reference, made by the kind that knows the
// reference's modification (HLDeviceInfoWidgetHook); an empty page for a device no kind knows. A crate module's
// page also names its crate and slot. The pages keep no view state. GUI thread only.
class DeviceInfoWidgetsStack : public WidgetsStackTemplate<const Acq::DeviceRef, QWidget>
{
public:
    using WidgetsStackTemplate::WidgetsStackTemplate;

protected:
    // editEnabled is ignored: the pages only show.
    QWidget *createWidget(const Acq::DeviceRef *ref, bool editEnabled) override;
};

#endif // DEVICEINFOWIDGETSSTACK_H
