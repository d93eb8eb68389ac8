#ifndef ACQMBXCRATETYPEINFO_H
#define ACQMBXCRATETYPEINFO_H

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevsyncmarks.h"

namespace Acq {

// One crate model: name, the type code the server reports, slot count and whether it generates sync marks.
class MBXCrateTypeInfo : public DeviceTypeInfo, public DevSyncMarksGenInfo
{
public:
    static const MBXCrateTypeInfo &cn16();
    static const MBXCrateTypeInfo &cn2();
    static const MBXCrateTypeInfo &ccn1();
    static const MBXCrateTypeInfo &cc1();
    static const MBXCrateTypeInfo &c16();
    static const MBXCrateTypeInfo &c1();
    static const MBXCrateTypeInfo &cn15();
    static const MBXCrateTypeInfo &unknown();
    // Every model, "Unknown" last.
    static QList<const MBXCrateTypeInfo *> models();
    // The first model with that code, or "Unknown".
    static const MBXCrateTypeInfo &fromTypeCode(int code);

    QString typeName() const override { return m_name; }
    const DeviceTypeSeries *series() const override;
    int maxChildCount() const override { return m_slots; }
    const DevSyncMarksGenInfo *syncMarksGenInfo() const override { return m_genMarks ? this : nullptr; }
    QList<const DeviceTypeInfo *> modificationList() const override;
    QList<const DeviceInterface *> supportedConInterfaces() const override;
    QList<const DevSyncMarkType *> syncMarkTypes() const override;

    int typeCode() const { return m_code; }
    int slotCount() const { return m_slots; }
    bool generatesMarks() const { return m_genMarks; }

private:
    MBXCrateTypeInfo(const char *name, int code, int slotCnt, bool genMarks, bool usb, bool eth);

    QString m_name;
    int m_code;
    int m_slots;
    bool m_genMarks;
    bool m_usb;
    bool m_eth;
};

} // namespace Acq

#endif // ACQMBXCRATETYPEINFO_H
