/*
 * Adds the MBX610's firmware versions and a table of its mezzanines to the standard device
 * information.
 */
#include "hl/devui/mbxmezz/mbx610infowidget.h"

#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "hl/devui/mbxmezz/mbxmezzinfotable.h"

MBX610InfoWidget::MBX610InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    const auto *mbx = dynamic_cast<const Acq::MBX610Info *>(info);
    // dynamic_cast accepts null, but reading typeInfo() does not, hence the check on info first.
    const auto *type = info ? dynamic_cast<const Acq::MBX610TypeInfo *>(info->typeInfo()) : nullptr;
    addTextRow(tr("MCU Version"), mbx ? mbx->mcuVer() : QString());
    addTextRow(tr("FPGA Version"), mbx ? mbx->fpgaVer() : QString());
    QVector<MBXMezzInfoTable::Row> rows;
    for (int slot = 0; slot < Acq::MBX610TypeInfo::positionCnt; ++slot) {
        // Without a matching type each slot counts as empty, so the table keeps its full length.
        const Acq::MBX610MezzanineTypeInfo *kind = type ? type->positions()[slot] : nullptr;
        // Slot 0 is shown as "Slot 1"; the flag is false for an empty slot.
        rows.append({{tr("Slot %1").arg(slot + 1), kind ? kind->displayName() : tr("Empty")}, kind != nullptr});
    }
    m_table = MBXMezzInfoTable::add(this, tr("Mezzanines:"), {tr("Slot"), tr("Mezzanine")}, rows);
}
