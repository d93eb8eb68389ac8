#ifndef DEVICEINFOWIDGETSSTACK_H
#define DEVICEINFOWIDGETSSTACK_H

#include "hl/widgets/widgetsstacktemplate.h"

namespace Acq {
class DeviceInfo;
}

// The information pages of detected devices, one per device information, made by the kind that knows the
// information's modification (HLDeviceInfoWidgetHook); an empty page for a device no kind knows. The pages keep
// no view state. GUI thread only.
class DeviceInfoWidgetsStack : public WidgetsStackTemplate<const Acq::DeviceInfo, QWidget>
{
public:
    using WidgetsStackTemplate::WidgetsStackTemplate;

protected:
    // editEnabled is ignored: the pages only show.
    QWidget *createWidget(const Acq::DeviceInfo *info, bool editEnabled) override;
};

#endif // DEVICEINFOWIDGETSSTACK_H
