/*
 * Extends the standard device information with a version string read from the module's own info
 * type.
 */
#include "hl/devui/mbxpar/mbx330infowidget.h"

#include "acq/mbx/mbx330/acqmbx330typeinfo.h"

MBX330InfoWidget::MBX330InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX330Info *>(info);
    addTextRow(tr("MCU Version"), mbx ? mbx->mcuVerStr() : QString());
}
