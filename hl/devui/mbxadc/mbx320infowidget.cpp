/*
 * Appends the version row after the base rows; the row is there even when its text is empty.
 */
#include "hl/devui/mbxadc/mbx320infowidget.h"

#include "acq/mbx/acqmbxmcucodeinfo.h"

MBX320InfoWidget::MBX320InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mcu = dynamic_cast<const Acq::MBXMcuCodeInfo *>(info);
    addTextRow(tr("MCU Version"), mcu ? mcu->mcuVerStr() : QString());
}
