/*
 * Lets the user describe an MBX610 by choosing a mezzanine for each slot, and builds a device
 * reference from the choice. The table model holds the choice: it is filled from an existing
 * module's information when one is being changed, and createInfo reads it back with the serial
 * number.
 */
#include "hl/devui/mbxmezz/mbx610manualaddwidget.h"

#include "acq/devices/acqdeviceref.h"

#include <QCoreApplication>

namespace {
// The table's texts, translated by the model.
[[maybe_unused]] const char *const tableTexts[] = {QT_TRANSLATE_NOOP("MBX610MezzaninesTypeModel", "Slot"),
                                                   QT_TRANSLATE_NOOP("MBX610MezzaninesTypeModel", "Mezzanine Type"),
                                                   QT_TRANSLATE_NOOP("MBX610MezzaninesTypeModel", "Slot %1"),
                                                   QT_TRANSLATE_NOOP("MBX610MezzaninesTypeModel", "Empty")};
} // namespace

std::array<const MBX610MezzaninesTypeTraits::Type *, 8> MBX610MezzaninesTypeTraits::typesOf(const Acq::DeviceInfo &info)
{
    // Starts with all slots null, which is also the answer for a device of another type.
    std::array<const Type *, 8> types{};
    if (const auto *type = dynamic_cast<const Acq::MBX610TypeInfo *>(info.typeInfo())) {
        for (size_t slot = 0; slot < types.size(); ++slot)
            types[slot] = type->positions()[slot];
    }
    return types;
}

MBX610ManualAddWidget::MBX610ManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types,
                                             HLConfigDevice *changeDev)
    : MBXMezzManualAddWidget(parent, config, types, changeDev)
{
    // The table is filled only from a module that has a reference; a new module skips this.
    if (changeDev && changeDev->ref())
        loadMezzanines(changeDev->ref()->devInfo());
    addMezzaninesTable(&m_model, tr("Mezzanines:"));
}

Acq::MBX610Info MBX610ManualAddWidget::createInfo() const
{
    const MBX610MezzaninesTypeModel::Types types = m_model.mezzanineTypes();
    Acq::MBX610TypeInfo::Positions positions{};
    // Slot order is kept, and a null type leaves its position empty.
    for (int slot = 0; slot < Acq::MBX610TypeInfo::positionCnt; ++slot)
        positions[slot] = types[slot];
    return Acq::MBX610Info(positions, serial());
}

Acq::DeviceRef *MBX610ManualAddWidget::createRef() const
{
    // Built afresh from the table at each call, so later changes need another call.
    return makeModuleRef(createInfo());
}
