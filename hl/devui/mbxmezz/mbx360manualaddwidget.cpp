/*
 * Converts between device information and the mezzanine table. When a configured module is
 * changed, the information of its reference fills the model; createRef reads the model's types
 * back into new information and makes the reference from that.
 */
#include "hl/devui/mbxmezz/mbx360manualaddwidget.h"

#include "acq/devices/acqdeviceref.h"

#include <QCoreApplication>

namespace {
// The table's texts, translated by the model.
[[maybe_unused]] const char *const tableTexts[] = {QT_TRANSLATE_NOOP("MBX360MezzaninesTypeModel", "Slot"),
                                                   QT_TRANSLATE_NOOP("MBX360MezzaninesTypeModel", "Mezzanine Type"),
                                                   QT_TRANSLATE_NOOP("MBX360MezzaninesTypeModel", "Slot %1"),
                                                   QT_TRANSLATE_NOOP("MBX360MezzaninesTypeModel", "Empty")};
} // namespace

std::array<const MBX360MezzaninesTypeTraits::Type *, 8> MBX360MezzaninesTypeTraits::typesOf(const Acq::DeviceInfo &info)
{
    // The braces set all eight entries to null, so information of another device type yields empty
    // slots only.
    std::array<const Type *, 8> types{};
    if (const auto *type = dynamic_cast<const Acq::MBX360TypeInfo *>(info.typeInfo())) {
        for (size_t slot = 0; slot < types.size(); ++slot)
            types[slot] = type->mezzanines()[slot];
    }
    return types;
}

MBX360ManualAddWidget::MBX360ManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types,
                                             HLConfigDevice *changeDev)
    : MBXMezzManualAddWidget(parent, config, types, changeDev)
{
    // Without a module to change, or when it has no reference, the table keeps the content the
    // model starts with.
    if (changeDev && changeDev->ref())
        loadMezzanines(changeDev->ref()->devInfo());
    addMezzaninesTable(&m_model, tr("Mezzanines:"));
}

Acq::MBX360Info MBX360ManualAddWidget::createInfo() const
{
    Acq::MBX360Info::Mezzanines records;
    const MBX360MezzaninesTypeModel::Types types = m_model.mezzanineTypes();
    for (int slot = 0; slot < MBX360MezzaninesTypeModel::slotCount; ++slot)
        records[slot].type = types[slot];
    // The form's one serial number is the module's own. The records receive nothing but a type, as
    // the table's model is asked only for types.
    return Acq::MBX360Info(serial(), 0, 0, records);
}

Acq::DeviceRef *MBX360ManualAddWidget::createRef() const
{
    return makeModuleRef(createInfo());
}
