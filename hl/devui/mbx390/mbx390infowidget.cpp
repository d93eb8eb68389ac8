/*
 * Adds a BIOS version row to the standard ones; the dynamic_cast yields null for null or foreign
 * info.
 */
#include "hl/devui/mbx390/mbx390infowidget.h"

#include "acq/mbx/mbx390/acqmbx390typeinfo.h"

MBX390InfoWidget::MBX390InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX390Info *>(info);
    addTextRow(tr("BIOS Version"), mbx ? mbx->biosVerStr() : QString());
}
