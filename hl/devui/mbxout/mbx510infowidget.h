#ifndef MBX510INFOWIDGET_H
#define MBX510INFOWIDGET_H

#include "hl/devui/hldevicestdinfowidget.h"

// What is known of a detected MBX510: the standard rows, then "MCU Version" as the module reports it. GUI thread
// only.
class MBX510InfoWidget : public HLDeviceStdInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another kind: the version stays empty.
    MBX510InfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

// The same for an MBX520.
class MBX520InfoWidget : public MBX510InfoWidget
{
    Q_OBJECT
public:
    using MBX510InfoWidget::MBX510InfoWidget;
};

// The same for an MBX530.
class MBX530InfoWidget : public MBX510InfoWidget
{
    Q_OBJECT
public:
    using MBX510InfoWidget::MBX510InfoWidget;
};

#endif // MBX510INFOWIDGET_H
