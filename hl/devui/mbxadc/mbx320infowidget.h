#ifndef MBX320INFOWIDGET_H
#define MBX320INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX320: the standard rows, then "MCU Version" (major.minor). GUI thread only.
class MBX320InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX320InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX320INFOWIDGET_H
