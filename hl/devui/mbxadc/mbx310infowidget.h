#ifndef MBX310INFOWIDGET_H
#define MBX310INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX310: the standard rows, then "MCU Version" (major.minor). GUI thread only.
class MBX310InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX310InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX310INFOWIDGET_H
