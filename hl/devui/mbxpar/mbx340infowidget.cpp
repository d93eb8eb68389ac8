/*
 * Adds the MBX340 rows below the standard ones; each cast yields null for a null or foreign info,
 * which then leads to an empty version and a dark LED.
 */
#include "hl/devui/mbxpar/mbx340infowidget.h"

#include "acq/mbx/mbx340/acqmbx340typeinfo.h"

MBX340InfoWidget::MBX340InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX340Info *>(info);
    const auto *type = mbx ? dynamic_cast<const Acq::MBX340TypeInfo *>(mbx->typeInfo()) : nullptr;
    const bool icp = type && type->icpSupported();
    addTextRow(tr("PLD Version"), mbx ? QString::number(mbx->pldVer()) : QString());
    addLedRow(tr("Support ICP"), icp);
    // icp implies a non-null mbx, so mbx is dereferenced here without a test.
    if (icp)
        addLedRow(tr("Extended ICP LF band"), mbx->icpExtBwLF());
}
