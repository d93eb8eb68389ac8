/*
 * Declares the type description of the MBX610 and its mezzanines, and the info of a single module.
 * A type answers both the ADC and the counter queries from one array of eight mezzanine pointers,
 * so the two interfaces agree on which channels exist. The module info holds the firmware texts
 * itself but keeps the mezzanines in its dynamic type, not in a second copy.
 */
#ifndef ACQMBX610TYPEINFO_H
#define ACQMBX610TYPEINFO_H

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/input/acqdevincntrinfo.h"
#include "acq/mbx/acqmbxmoduletypeinfo.h"

#include <QCoreApplication>

#include <array>

namespace Acq {

// A plug-in mezzanine board of the MBX610 with its channels.
class MBX610MezzanineTypeInfo
{
    Q_DECLARE_TR_FUNCTIONS(Acq::MBX610MezzanineTypeInfo)
public:
    static const MBX610MezzanineTypeInfo &FLFH();
    static QList<const MBX610MezzanineTypeInfo *> types();
    // Null for an id of no type.
    static const MBX610MezzanineTypeInfo *byId(const QString &id);

    QString id() const { return QLatin1String(m_id); }
    QString displayName() const;
    int chCount() const { return m_chCount; }

private:
    // A new board needs a static function like FLFH() and an entry in types(), or byId() won't
    // find it. The texts are kept as bare pointers and must outlive the object, as string literals
    // do.
    MBX610MezzanineTypeInfo(const char *id, const char *name, int chCount)
        : m_id(id)
        , m_name(name)
        , m_chCount(chCount)
    {}
    const char *m_id;
    const char *m_name;
    int m_chCount;
};

// The MBX610: 16 frequency and counter channels on eight mezzanine positions.
class MBX610TypeInfo : public MBXModuleTypeInfo, public DevAdcInfo, public DevInCntrInfo, public MBXSyncMarksRecvInfo
{
    Q_DECLARE_TR_FUNCTIONS(Acq::MBX610TypeInfo)
public:
    static constexpr int positionCnt = 8;
    using Positions = std::array<const MBX610MezzanineTypeInfo *, positionCnt>;

    // The static modification without mezzanines.
    static const MBX610TypeInfo &defaultTypeInfo();
    // A dynamic type with the given mezzanines (null: empty position).
    explicit MBX610TypeInfo(const Positions &positions);

    // The reference is valid only as long as this type object; MBX610Info::positions() returns a
    // copy instead.
    const Positions &positions() const { return m_positions; }

    QString typeName() const override;
    const DevAdcInfo *adcInfo() const override { return this; }
    const DevInCntrInfo *inCntrInfo() const override { return this; }
    QList<const DeviceTypeInfo *> modificationList() const override;
    const DeviceTypeInfo *clone() const override;
    bool isDynamic() const override { return m_dynamic; }

    int adcType() const override { return 0; }
    int adcChannelsCnt() const override { return 16; }
    // Follows from the shortest Tacq: 70 sample periods at 500000 Hz make a 0.14 ms base, two of
    // them 0.28 ms, and 1000 / 0.28 is 3571 Hz, rounded down.
    double adcFreqMax() const override { return 3571; }
    double adcFreqDefault() const override { return 50; }
    bool adcChFreqConfigurable() const override { return false; }
    bool adcChAvailable(int ch) const override;
    int adcRangesCnt(int ch, int measMode) const override;
    double adcRangeMaxVal(int ch, int rangeNum, int measMode) const override;
    double adcRangeMinVal(int, int, int) const override { return 0; }
    const Unit &adcChRangeUnit(int ch, int measMode) const override;

    int inCntrChannelsCnt() const override { return 16; }
    bool inCntrChAvailable(int ch) const override { return adcChAvailable(ch); }
    QString inCntrChName(int ch) const override;
    // One count per base interval, hence about twice the ADC maximum: 1000 / 0.14 is 7142 Hz,
    // rounded down.
    double inCntrFreqMax() const override { return 7142; }

private:
    // Serves defaultTypeInfo() alone; a type made with positions is dynamic.
    MBX610TypeInfo();
    Positions m_positions;
    // Decides whether clone() makes a new object or returns this one.
    bool m_dynamic;
};

// An MBX610 with its firmware texts and mezzanines.
class MBX610Info : public DeviceInfo
{
public:
    // The empty braces value-initialise the array, so the default is eight null pointers, a module
    // without mezzanines.
    explicit MBX610Info(const MBX610TypeInfo::Positions &positions = {}, const QString &serial = QString(),
                        const QString &mcuVer = QString(), const QString &fpgaVer = QString());
    MBX610Info(const MBX610Info &other) = default;

    DeviceInfo *clone() const override;

    const QString &mcuVer() const { return m_mcuVer; }
    const QString &fpgaVer() const { return m_fpgaVer; }
    MBX610TypeInfo::Positions positions() const;

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;

private:
    QString m_mcuVer;
    QString m_fpgaVer;
};

} // namespace Acq

#endif // ACQMBX610TYPEINFO_H
