/*
 * Adds version rows to the standard information rows, reading them through a cast to the model's
 * own information class.
 */
#include "hl/devui/mbxout/mbx410infowidget.h"

#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"

MBX410InfoWidget::MBX410InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    // The cast gives null for a null pointer as well as for another class; the row is added either
    // way.
    const auto *mbx = dynamic_cast<const Acq::MBX410Info *>(info);
    addTextRow(tr("FPGA Version"), mbx ? mbx->fpgaVer() : QString());
}

MBX420InfoWidget::MBX420InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX420Info *>(info);
    // A reported version of 0 shows as "0", so an empty field means that the information is absent
    // or of another class.
    addTextRow(tr("FPGA Version"), mbx ? QString::number(mbx->fpgaVer()) : QString());
    addTextRow(tr("PLD Version"), mbx ? QString::number(mbx->pldVer()) : QString());
}
