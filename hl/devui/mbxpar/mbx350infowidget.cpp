/*
 * Adds the MBX350 rows below the standard ones, from one cast to the module's info and a second to
 * its type; where a cast gives null, texts stay empty and LEDs off.
 */
#include "hl/devui/mbxpar/mbx350infowidget.h"

#include "acq/mbx/mbx350/acqmbx350typeinfo.h"

MBX350InfoWidget::MBX350InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX350Info *>(info);
    // Only the "Industrial" row depends on the type info; the other rows need just mbx.
    const auto *type = mbx ? dynamic_cast<const Acq::MBX350TypeInfo *>(mbx->typeInfo()) : nullptr;
    addTextRow(tr("PLD Version"), mbx ? QString::number(mbx->pldVer()) : QString());
    addTextRow(tr("FPGA Version"), mbx ? QString::number(mbx->fpgaVer()) : QString());
    addTextRow(tr("Board Revision"), mbx ? QString::number(mbx->boardRev()) : QString());
    addLedRow(tr("Support TEDS"), mbx && mbx->extFeaturesSupported());
    addLedRow(tr("Industrial"), type && type->industrial());
    addLedRow(tr("Extended ICP LF band"), mbx && mbx->icpExtBwLF());
}
