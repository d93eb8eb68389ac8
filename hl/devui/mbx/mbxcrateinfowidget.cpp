/*
 * Extends the standard device information by the versions a crate reports.
 */
#include "hl/devui/mbx/mbxcrateinfowidget.h"

#include "acq/mbx/acqmbxcrateinfo.h"

MBXCrateInfoWidget::MBXCrateInfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    // Null for a null info and for one of another device kind; the firmware row is then still
    // added, with an empty text.
    const auto *crate = dynamic_cast<const Acq::MBXCrateInfo *>(info);
    addTextRow(tr("Firmware Version"), crate ? crate->firmwareVer : QString());
    if (!crate)
        return;
    if (!crate->fpgaVer.isEmpty())
        addTextRow(tr("FPGA Version"), crate->fpgaVer);
    if (!crate->bootldrVer.isEmpty())
        addTextRow(tr("Bootloader Version"), crate->bootldrVer);
    if (!crate->boardRev.isEmpty())
        addTextRow(tr("Board Revision"), crate->boardRev);
}
