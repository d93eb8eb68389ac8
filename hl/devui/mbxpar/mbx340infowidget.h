#ifndef MBX340INFOWIDGET_H
#define MBX340INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX340: the standard rows, "PLD Version", "Support ICP" and, on the modification
// with ICP inputs, "Extended ICP LF band". GUI thread only.
class MBX340InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty, ICP off.
    MBX340InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX340INFOWIDGET_H
