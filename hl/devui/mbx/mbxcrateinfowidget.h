#ifndef MBXCRATEINFOWIDGET_H
#define MBXCRATEINFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected crate: model and serial number, "Firmware Version", and the FPGA and bootloader
// versions and the board revision when the crate reports them.
class MBXCrateInfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null: the rows stay empty.
    MBXCrateInfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBXCRATEINFOWIDGET_H
