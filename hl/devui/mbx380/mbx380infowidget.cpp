/*
 * Extends the standard device information rows with the PLD version, read from the detected
 * module's own info type.
 */
#include "hl/devui/mbx380/mbx380infowidget.h"

#include "acq/mbx/mbx380/acqmbx380typeinfo.h"

MBX380InfoWidget::MBX380InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX380Info *>(info);
    addTextRow(tr("PLD Version"), mbx ? QString::number(mbx->pldVer()) : QString());
}
