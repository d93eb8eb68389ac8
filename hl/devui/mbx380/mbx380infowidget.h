#ifndef MBX380INFOWIDGET_H
#define MBX380INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX380: the standard rows, then "PLD Version". GUI thread only.
class MBX380InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another model: the version stays empty.
    MBX380InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBX380INFOWIDGET_H
