#ifndef MBXSERVICEINFOWIDGET_H
#define MBXSERVICEINFOWIDGET_H

#include "hl/devui/hldeviceinfowidget.h"

// What is known of a detected crate server: its "Version".
class MBXServiceInfoWidget : public HLDeviceInfoWidget
{
    Q_OBJECT
public:
    // info may be null or of another class: the version stays empty.
    MBXServiceInfoWidget(QWidget *parent, const Acq::DeviceInfo *info);
};

#endif // MBXSERVICEINFOWIDGET_H
