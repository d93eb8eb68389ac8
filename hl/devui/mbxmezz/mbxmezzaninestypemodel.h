#ifndef MBXMEZZANINESTYPEMODEL_H
#define MBXMEZZANINESTYPEMODEL_H

#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/tables/tableparametercombobox.h"

#include <QCoreApplication>

#include <array>

namespace Acq {
class DeviceInfo;
}

// The mezzanine slots of a carrier as the manual-add form edits them: eight rows "Slot 0" to "Slot 7", each with a
// mezzanine type or none. Traits gives the carrier's type class (Type, with displayName()), its type list in list
// order (types()), the types a device information holds per slot (typesOf) and the model's translation context
// (context(), whose "Slot", "Mezzanine Type", "Slot %1" and "Empty" the carrier marks for translation).
template <class Traits> QString mbxMezzText(const char *source)
{
    return QCoreApplication::translate(Traits::context(), source);
}

// One slot: its index and its type (null: empty).
template <class Traits> struct MBXMezzanineSlotItem
{
    using Type = typename Traits::Type;

    int slot = 0;
    const Type *type = nullptr;

    // The first type of the list showing that name; none when no type does ("Empty").
    void setTypeByName(const QString &name)
    {
        type = nullptr;
        for (const Type *t : Traits::types()) {
            if (t->displayName() == name) {
                type = t;
                return;
            }
        }
    }
};

// "Slot": "Slot %1" with the slot index, read-only without the read-only background.
template <class Traits> class MBXMezzaninesTypeModelParamSlot : public TableParameter<MBXMezzanineSlotItem<Traits> *>
{
public:
    using Item = MBXMezzanineSlotItem<Traits>;
    QString name() const override { return mbxMezzText<Traits>("Slot"); }
    int defaultWidth() const override { return 100; }
    bool isReadOnly(Item *) const override { return true; }
    bool keepsReadOnlyBackground(Item *) const override { return true; }
    QVariant value(Item *item, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(mbxMezzText<Traits>("Slot %1").arg(item->slot)) : QVariant();
    }
};

// "Mezzanine Type": "Empty", then the types' names; always editable, a choice always taken.
template <class Traits>
class MBXMezzaninesTypeModelParamType : public TableParameterComboBox<MBXMezzanineSlotItem<Traits> *>
{
public:
    using Item = MBXMezzanineSlotItem<Traits>;
    QString name() const override { return mbxMezzText<Traits>("Mezzanine Type"); }
    int defaultWidth() const override { return 160; }
    bool isReadOnly(Item *) const override { return false; }
    QStringList valueTexts(Item *) const override
    {
        QStringList texts{mbxMezzText<Traits>("Empty")};
        for (const auto *t : Traits::types())
            texts << t->displayName();
        return texts;
    }
    QString currentText(Item *item) const override
    {
        return item->type ? item->type->displayName() : mbxMezzText<Traits>("Empty");
    }
    bool setValueText(Item *item, const QString &text) override
    {
        item->setTypeByName(text);
        return true;
    }
};

template <class Traits> class MBXMezzaninesTypeModel : public TableParamsModel<MBXMezzanineSlotItem<Traits>>
{
public:
    using Item = MBXMezzanineSlotItem<Traits>;
    using Type = typename Traits::Type;
    static constexpr int slotCount = 8;
    using Types = std::array<const Type *, slotCount>;

    explicit MBXMezzaninesTypeModel(QObject *parent = nullptr)
        : TableParamsModel<Item>(parent)
    {
        this->addParam(new MBXMezzaninesTypeModelParamSlot<Traits>);
        this->addParam(new MBXMezzaninesTypeModelParamType<Traits>);
        for (int slot = 0; slot < slotCount; ++slot) {
            m_slots[slot].slot = slot;
            this->appendItem(&m_slots[slot]);
        }
    }

    // The chosen types in slot order, null for empty slots.
    Types mezzanineTypes() const
    {
        Types types{};
        for (int slot = 0; slot < slotCount; ++slot)
            types[slot] = m_slots[slot].type;
        return types;
    }
    // Each slot takes the type of the list with the name of the information's type in that slot; none for an empty
    // slot or a name not in the list.
    void loadMezzanines(const Acq::DeviceInfo &info)
    {
        const Types types = Traits::typesOf(info);
        for (int slot = 0; slot < slotCount; ++slot)
            m_slots[slot].setTypeByName(types[slot] ? types[slot]->displayName() : QString());
        this->rowsChanged(0, slotCount - 1);
    }
    static QStringList typeNames()
    {
        QStringList names;
        for (const Type *t : Traits::types())
            names << t->displayName();
        return names;
    }

private:
    std::array<Item, slotCount> m_slots;
};

#endif // MBXMEZZANINESTYPEMODEL_H
