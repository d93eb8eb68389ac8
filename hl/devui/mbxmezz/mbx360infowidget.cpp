/*
 * Joins two sources for each slot: the device type tells which kind of mezzanine it has, the
 * device's own record adds the serial number.
 */
#include "hl/devui/mbxmezz/mbx360infowidget.h"

#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "hl/devui/mbxmezz/mbxmezzinfotable.h"

MBX360InfoWidget::MBX360InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    // Both casts give null for null or foreign information, and the rows below then fall back to
    // empty texts.
    const auto *mbx = dynamic_cast<const Acq::MBX360Info *>(info);
    const auto *type = mbx ? dynamic_cast<const Acq::MBX360TypeInfo *>(mbx->typeInfo()) : nullptr;
    addTextRow(tr("MCU Version"), mbx ? mbx->mcuVerStr() : QString());
    addTextRow(tr("PLD Version"), mbx ? QString::number(mbx->pldVer()) : QString());
    QVector<MBXMezzInfoTable::Row> rows;
    for (int slot = 0; slot < 8; ++slot) {
        const Acq::MBX360MezzanineTypeInfo *kind = type ? type->mezzanines()[slot] : nullptr;
        // A record without a type counts as none, so its serial number is not shown even if the
        // device type names a mezzanine.
        const Acq::MBX360Mezzanine *record = mbx && mbx->mezzanines()[slot].type ? &mbx->mezzanines()[slot] : nullptr;
        rows.append({{tr("Slot %1").arg(slot + 1), kind ? kind->displayName() : tr("Empty"),
                      record ? record->serial : QString()},
                     kind && record});
    }
    m_table = MBXMezzInfoTable::add(this, tr("Mezzanines:"), {tr("Slot"), tr("Mezzanine"), tr("Serial Number")}, rows);
}
