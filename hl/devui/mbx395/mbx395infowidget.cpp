/*
 * Adds one row after the standard ones, relying on dynamic_cast giving null for a null or
 * different info to choose between number and empty text.
 */
#include "hl/devui/mbx395/mbx395infowidget.h"

#include "acq/mbx/mbx395/acqmbx395typeinfo.h"

MBX395InfoWidget::MBX395InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX395Info *>(info);
    addTextRow(tr("FPGA Version"), mbx ? QString::number(mbx->fpgaVer()) : QString());
}
