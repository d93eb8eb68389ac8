/*
 * Adds one row to the standard device information, with an empty value when the cast gives null.
 */
#include "hl/devui/mbxout/mbx510infowidget.h"

#include "acq/mbx/acqmbxmcuinfo.h"

MBX510InfoWidget::MBX510InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBXMcuInfo *>(info);
    addTextRow(tr("MCU Version"), mbx ? mbx->mcuVer() : QString());
}
