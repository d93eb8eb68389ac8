#ifndef MBX390INFOWIDGET_H
#define MBX390INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX390: the standard rows, then "BIOS Version" as the module reported it. GUI thread
// only.
class MBX390InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX390InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX390INFOWIDGET_H
