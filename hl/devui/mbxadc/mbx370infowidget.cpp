/*
 * Adds the two version rows, which stay in place with empty text when the cast gives null.
 */
#include "hl/devui/mbxadc/mbx370infowidget.h"

#include "acq/mbx/mbx370/acqmbx370typeinfo.h"

MBX370InfoWidget::MBX370InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX370Info *>(info);
    const int mcu = mbx ? mbx->mcuVer() : 0;
    // Bits 8 to 15 are the major number and bits 0 to 7 the minor: 0x0203 shows as 2.3.
    addTextRow(tr("MCU Version"),
               mbx ? QStringLiteral("%1.%2").arg((mcu >> 8) & 0xff).arg(mcu & 0xff) : QString());
    addTextRow(tr("PLD Version"), mbx ? QString::number(mbx->pldVer()) : QString());
}
