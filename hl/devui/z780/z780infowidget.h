#ifndef Z780INFOWIDGET_H
#define Z780INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// The information widget of a detected Z780 device: after "Device" and "Serial Number" the firmware versions and
// the modification's options, each row where the type of the device's information has it. GUI thread only.
class Z780InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    Z780InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // Z780INFOWIDGET_H
