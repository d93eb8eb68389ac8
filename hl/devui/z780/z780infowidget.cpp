/*
 * Adds rows to the standard device information, choosing them by what the device's type reports.
 * All the work is done once, in the constructor.
 */
#include "hl/devui/z780/z780infowidget.h"

#include "acq/z780/acqz780typeinfo.h"

Z780InfoWidget::Z780InfoWidget(QWidget *parent, const Acq::DeviceInfo *info)
    : HLDeviceStdInfoWidget(parent, info)
{
    // A dynamic_cast of null gives null, so missing or foreign information ends at the same return
    // and adds no rows here.
    const auto *z780 = dynamic_cast<const Acq::z780Info *>(info);
    const auto *type = z780 ? dynamic_cast<const Acq::z780TypeInfo *>(z780->typeInfo()) : nullptr;
    if (!type)
        return;
    if (type->pldaPresent())
        addTextRow(tr("PLDA Version"), z780->pldaVerStr());
    addTextRow(tr("FPGA Version"), z780->fpgaVerStr());
    if (type->mcuPresent())
        addTextRow(tr("MCU Version"), z780->mcuVerStr());
    addLedRow(tr("DAC"), type->dacPresent());
    // The option decides whether there is a row at all, and the LED then shows whether this
    // modification has the feature.
    if (type->galvOption())
        addLedRow(tr("Galvanic decoupling"), type->galvDecoupling());
    if (type->bfOption())
        addLedRow(tr("BlackFin"), type->bfPresent());
    if (type->ethOption())
        addLedRow(tr("Ethernet"), type->ethPresent());
    addLedRow(tr("Industrial"), type->industrial());
}
