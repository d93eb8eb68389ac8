#ifndef HLDEVICESTDINFOWIDGET_H
#define HLDEVICESTDINFOWIDGET_H

#include "hl/devui/hldeviceinfowidget.h"

// The information widget of a device model: "Device" (the modification) and "Serial Number" first, then the
// model's own rows, yes/no capabilities as LEDs and wider widgets below the rows. GUI thread only.
class HLDeviceStdInfoWidget : public HLDeviceInfoWidget
{
    Q_OBJECT
public:
    // info may be null: both rows stay empty.
    HLDeviceStdInfoWidget(QWidget *parent, const Acq::DeviceInfo *info);

    // Appends a row with an LED, lit green when state holds and off otherwise.
    QWidget *addLedRow(const QString &label, bool state);
    // Puts the widget below every row and above the free space.
    void insertExtraWidget(QWidget *widget, int stretch);
};

#endif // HLDEVICESTDINFOWIDGET_H
