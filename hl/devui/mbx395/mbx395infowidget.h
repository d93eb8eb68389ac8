#ifndef MBX395INFOWIDGET_H
#define MBX395INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX395: the standard rows, then "FPGA Version" in decimal. GUI thread only.
class MBX395InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX395InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX395INFOWIDGET_H
