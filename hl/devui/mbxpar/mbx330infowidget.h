#ifndef MBX330INFOWIDGET_H
#define MBX330INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX330: the standard rows, then "MCU Version" (a.b.c.d). GUI thread only.
class MBX330InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX330InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX330INFOWIDGET_H
