#ifndef MBX370INFOWIDGET_H
#define MBX370INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX370: the standard rows, then "MCU Version" (major.minor) and "PLD Version". GUI
// thread only.
class MBX370InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: both versions stay empty.
    MBX370InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX370INFOWIDGET_H
