/*
 * Adds an MCU version row for any info that also derives from Acq::MBXMcuCodeInfo, whatever model
 * it describes.
 */
#include "hl/devui/mbxadc/mbx310infowidget.h"

#include "acq/mbx/acqmbxmcucodeinfo.h"

MBX310InfoWidget::MBX310InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mcu = dynamic_cast<const Acq::MBXMcuCodeInfo *>(info);
    addTextRow(tr("MCU Version"), mcu ? mcu->mcuVerStr() : QString());
}
