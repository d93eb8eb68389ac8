#ifndef MBX350INFOWIDGET_H
#define MBX350INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX350: the standard rows, "PLD Version", "FPGA Version", "Board Revision", then
// "Support TEDS" (board revision 2 or later with FPGA 8 or later), "Industrial" and "Extended ICP LF band". GUI
// thread only.
class MBX350InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the versions stay empty, the flags off.
    MBX350InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX350INFOWIDGET_H
