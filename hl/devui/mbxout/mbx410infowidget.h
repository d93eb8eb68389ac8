#ifndef MBX410INFOWIDGET_H
#define MBX410INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX410: the standard rows, then "FPGA Version" as the module reports it. GUI thread
// only.
class MBX410InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX410InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

// The same for an MBX420: "FPGA Version", then "PLD Version", as numbers.
class MBX420InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    MBX420InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX410INFOWIDGET_H
