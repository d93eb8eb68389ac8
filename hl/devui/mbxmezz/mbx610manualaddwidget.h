#ifndef MBX610MANUALADDWIDGET_H
#define MBX610MANUALADDWIDGET_H

#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "hl/devui/mbxmezz/mbxmezzaninestypemodel.h"
#include "hl/devui/mbxmezz/mbxmezzmanualaddwidget.h"

// The MBX610's mezzanine types in the manual-add table; texts in the context "MBX610MezzaninesTypeModel".
struct MBX610MezzaninesTypeTraits
{
    using Type = Acq::MBX610MezzanineTypeInfo;
    static QList<const Type *> types() { return Type::types(); }
    static const char *context() { return "MBX610MezzaninesTypeModel"; }
    // The information's type in each slot (null: empty).
    static std::array<const Type *, 8> typesOf(const Acq::DeviceInfo &info);
};

using MBX610MezzaninesTypeModelItem = MBXMezzanineSlotItem<MBX610MezzaninesTypeTraits>;
using MBX610MezzaninesTypeModel = MBXMezzaninesTypeModel<MBX610MezzaninesTypeTraits>;

// The MBX610 added by hand: the crate module form with the mezzanine of each slot (all may stay empty); the
// reference's information is built from the table, with the form's serial number and empty versions. GUI thread
// only.
class MBX610ManualAddWidget : public MBXMezzManualAddWidget
{
    Q_OBJECT
public:
    // changeDev: the configured module whose reference is changed (its mezzanines fill the table), or null.
    MBX610ManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types, HLConfigDevice *changeDev);

    Acq::DeviceRef *createRef() const override;
    // Each slot takes the type of the information's device type by name (empty when not in the list).
    void loadMezzanines(const Acq::DeviceInfo &info) { m_model.loadMezzanines(info); }
    // The information the table describes.
    Acq::MBX610Info createInfo() const;

    MBX610MezzaninesTypeModel *mezzaninesModel() { return &m_model; }

private:
    MBX610MezzaninesTypeModel m_model;
};

#endif // MBX610MANUALADDWIDGET_H
