#ifndef MBX360MANUALADDWIDGET_H
#define MBX360MANUALADDWIDGET_H

#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "hl/devui/mbxmezz/mbxmezzaninestypemodel.h"
#include "hl/devui/mbxmezz/mbxmezzmanualaddwidget.h"

// The MBX360's mezzanine types in the manual-add table; texts in the context "MBX360MezzaninesTypeModel".
struct MBX360MezzaninesTypeTraits
{
    using Type = Acq::MBX360MezzanineTypeInfo;
    static QList<const Type *> types() { return Type::list(); }
    static const char *context() { return "MBX360MezzaninesTypeModel"; }
    // The information's type in each slot (null: empty).
    static std::array<const Type *, 8> typesOf(const Acq::DeviceInfo &info);
};

using MBX360MezzaninesTypeModelItem = MBXMezzanineSlotItem<MBX360MezzaninesTypeTraits>;
using MBX360MezzaninesTypeModel = MBXMezzaninesTypeModel<MBX360MezzaninesTypeTraits>;

// The MBX360 added by hand: the crate module form with the mezzanine of each slot (all may stay empty); the
// reference's information is built from the table, with the form's serial number and versions 0. GUI thread only.
class MBX360ManualAddWidget : public MBXMezzManualAddWidget
{
    Q_OBJECT
public:
    // changeDev: the configured module whose reference is changed (its mezzanines fill the table), or null.
    MBX360ManualAddWidget(QWidget *parent, HLConfig *config, const TypeList &types, HLConfigDevice *changeDev);

    Acq::DeviceRef *createRef() const override;
    // Each slot takes the type of the information's device type by name (empty when not in the list).
    void loadMezzanines(const Acq::DeviceInfo &info) { m_model.loadMezzanines(info); }
    // The information the table describes.
    Acq::MBX360Info createInfo() const;

    MBX360MezzaninesTypeModel *mezzaninesModel() { return &m_model; }

private:
    MBX360MezzaninesTypeModel m_model;
};

#endif // MBX360MANUALADDWIDGET_H
