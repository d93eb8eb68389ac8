#ifndef ACQMBX360TYPEINFO_H
#define ACQMBX360TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

#include <array>

namespace Acq {

// A kind of MBX360 mezzanine: its channels, unit and range.
class MBX360MezzanineTypeInfo
{
public:
    virtual ~MBX360MezzanineTypeInfo() = default;
    virtual QString id() const = 0;
    virtual QString displayName() const = 0;
    virtual int channelsCnt() const = 0;
    virtual const Unit &unit() const = 0;
    virtual double maxValue() const = 0;
    virtual double minValue() const = 0;

    static const MBX360MezzanineTypeInfo &U01();
    static const MBX360MezzanineTypeInfo &U10();
    static const MBX360MezzanineTypeInfo &U20();
    static const MBX360MezzanineTypeInfo &U100();
    static const MBX360MezzanineTypeInfo &I5();
    static const MBX360MezzanineTypeInfo &I10();
    static const MBX360MezzanineTypeInfo &I20();
    static const MBX360MezzanineTypeInfo &T();
    static const MBX360MezzanineTypeInfo &R100();
    static const MBX360MezzanineTypeInfo &R250();

    // The ten kinds in lookup order.
    static QList<const MBX360MezzanineTypeInfo *> list();
    // Null for an unknown id.
    static const MBX360MezzanineTypeInfo *fromId(const QString &id);
};

using MBX360MezzanineTypes = std::array<const MBX360MezzanineTypeInfo *, 8>;

// The MBX360: what it measures follows its mezzanines. The static default has eight empty slots; type
// informations built from a module's mezzanines are dynamic (owned by the information holding them).
class MBX360TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public MBXSyncMarksRecvInfo
{
public:
    static const MBX360TypeInfo &defaultTypeInfo();
    explicit MBX360TypeInfo(const MBX360MezzanineTypes &mezzanines);

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;
    const DeviceTypeInfo *clone() const override;
    bool isDynamic() const override { return m_dynamic; }

    const MBX360MezzanineTypes &mezzanines() const { return m_mezzanines; }
    // The mezzanine a channel belongs to when that channel exists, else null.
    const MBX360MezzanineTypeInfo *channelMezzanine(int ch) const;

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 16; }
    double adcFreqMax() const override { return 1000; }
    double adcFreqDefault() const override { return 10; }
    bool adcChFreqConfigurable() const override { return false; }
    bool adcChAvailable(int ch) const override { return channelMezzanine(ch) != nullptr; }
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int ch, int rangeNum, int measMode) const override;
    const Unit &adcChRangeUnit(int ch, int measMode) const override;

private:
    MBX360TypeInfo();

    MBX360MezzanineTypes m_mezzanines = {};
    bool m_dynamic;
};

// One mezzanine slot of an MBX360; an empty slot has no type.
struct MBX360Mezzanine
{
    const MBX360MezzanineTypeInfo *type = nullptr;
    QString serial;
    QString revision;
};

// An MBX360 with its versions and mezzanines; its type information is built from the mezzanines.
class MBX360Info : public DeviceInfo
{
public:
    using Mezzanines = std::array<MBX360Mezzanine, 8>;

    MBX360Info();
    MBX360Info(const QString &serial, quint32 mcuVer, int pldVer, const Mezzanines &mezzanines);
    MBX360Info(const MBX360Info &other) = default;

    DeviceInfo *clone() const override;

    quint32 mcuVer() const { return m_mcuVer; }
    // The four bytes, highest first: "1.2.3.4".
    QString mcuVerStr() const;
    int pldVer() const { return m_pldVer; }
    const Mezzanines &mezzanines() const { return m_mezzanines; }

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    quint32 m_mcuVer = 0;
    int m_pldVer = 0;
    Mezzanines m_mezzanines;
};

} // namespace Acq

#endif // ACQMBX360TYPEINFO_H
