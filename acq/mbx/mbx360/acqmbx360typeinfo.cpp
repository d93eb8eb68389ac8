/*
 * Describes what an MBX360 can measure, which depends on the mezzanines plugged into its eight
 * slots. Ten static mezzanine kinds give channel count, unit and range; MBX360TypeInfo maps a
 * channel number to its slot and answers range and unit questions from the kind found there.
 * MBX360Info holds the slots of one module and builds a matching type information from them, both
 * when constructed and after loading, so the two must be replaced together.
 */
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"

#include <QJsonArray>

namespace Acq {

namespace {

// One fixed kind, filled in by the macro below. The id and name are kept as bare pointers, so they
// must outlive the object, as string literals do. The unit is kept as a function and called on
// request.
class Mezzanine final : public MBX360MezzanineTypeInfo
{
public:
    Mezzanine(const char *id, const char *name, int channels, const Unit &(*unit)(), double minVal, double maxVal)
        : m_id(id)
        , m_name(name)
        , m_channels(channels)
        , m_unit(unit)
        , m_min(minVal)
        , m_max(maxVal)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override { return QString::fromLatin1(m_name); }
    int channelsCnt() const override { return m_channels; }
    const Unit &unit() const override { return m_unit(); }
    double maxValue() const override { return m_max; }
    double minValue() const override { return m_min; }

private:
    const char *m_id;
    const char *m_name;
    int m_channels;
    const Unit &(*m_unit)();
    double m_min;
    double m_max;
};

// The index is the slot number in both arrays; an empty slot gives a null pointer.
MBX360MezzanineTypes typesOf(const MBX360Info::Mezzanines &m)
{
    MBX360MezzanineTypes types = {};
    for (size_t i = 0; i < m.size(); ++i)
        types[i] = m[i].type;
    return types;
}

} // namespace

// Defines one accessor with a function-local static, built on the first call. Later calls return
// the same object, so kinds can be held as plain pointers without anyone owning them.
#define MBX360_MEZZANINE(fn, id, name, ch, unit, lo, hi)                                                               \
    const MBX360MezzanineTypeInfo &MBX360MezzanineTypeInfo::fn()                                                       \
    {                                                                                                                  \
        static const Mezzanine m(id, name, ch, unit, lo, hi);                                                          \
        return m;                                                                                                      \
    }

// The ids are written by MBX360Info::protSave and looked up again by fromId. Renaming one makes
// slots saved under the old id load as empty.
MBX360_MEZZANINE(U01, "U01", "MZ36U-01", 2, &Units::Voltage::V, -1, 1)
MBX360_MEZZANINE(U10, "U10", "MZ36U-10", 2, &Units::Voltage::V, -10, 10)
MBX360_MEZZANINE(U20, "U20", "MZ36U-20", 2, &Units::Voltage::V, 0, 20)
MBX360_MEZZANINE(U100, "U100", "MZ36U-100", 2, &Units::Voltage::V, 0, 100)
MBX360_MEZZANINE(I5, "I5", "MZ36I-5", 2, &Units::Current::mA, 0, 5)
MBX360_MEZZANINE(I10, "I10", "MZ36I-10", 2, &Units::Current::mA, -10, 10)
MBX360_MEZZANINE(I20, "I20", "MZ36I-20", 2, &Units::Current::mA, 0, 20)
MBX360_MEZZANINE(T, "T", "MZ36T", 2, &Units::Voltage::mV, -25, 75)
MBX360_MEZZANINE(R100, "R100", "MZ36R-100", 1, &Units::Resistance::ohm, 0, 100)
MBX360_MEZZANINE(R250, "R250", "MZ36R-250", 1, &Units::Resistance::ohm, 0, 250)

#undef MBX360_MEZZANINE

QList<const MBX360MezzanineTypeInfo *> MBX360MezzanineTypeInfo::list()
{
    // fromId searches only this list, so a kind left out of it cannot be loaded from saved data.
    return {&U01(), &U10(), &U20(), &U100(), &I5(), &I10(), &I20(), &T(), &R100(), &R250()};
}

const MBX360MezzanineTypeInfo *MBX360MezzanineTypeInfo::fromId(const QString &id)
{
    for (const MBX360MezzanineTypeInfo *t : list()) {
        if (t->id() == id)
            return t;
    }
    return nullptr;
}

// Used for the static default only: its slots stay null, so channelMezzanine finds no channel in
// it.
MBX360TypeInfo::MBX360TypeInfo()
    : m_dynamic(false)
{}

MBX360TypeInfo::MBX360TypeInfo(const MBX360MezzanineTypes &mezzanines)
    : m_mezzanines(mezzanines)
    , m_dynamic(true)
{}

const MBX360TypeInfo &MBX360TypeInfo::defaultTypeInfo()
{
    static const MBX360TypeInfo info;
    return info;
}

QString MBX360TypeInfo::typeName() const
{
    return QStringLiteral("MBX360");
}

QList<const DeviceTypeInfo *> MBX360TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

// A dynamic object yields a new heap copy, the static default yields itself. Whoever receives the
// result must check isDynamic() before deleting it.
const DeviceTypeInfo *MBX360TypeInfo::clone() const
{
    return m_dynamic ? new MBX360TypeInfo(m_mezzanines) : this;
}

// Two channel numbers are reserved for each slot, even when the mezzanine has one channel. Channel
// 5 is slot 2, position 1: a U10 there has two channels, so 2 > 1 and it exists; an R100 has one,
// so 1 > 1 fails and the result is null. Channel 4 exists with both.
const MBX360MezzanineTypeInfo *MBX360TypeInfo::channelMezzanine(int ch) const
{
    // Must come first, because the array is indexed below without a check of its own.
    if (ch < 0 || ch >= 16)
        return nullptr;
    const MBX360MezzanineTypeInfo *m = m_mezzanines[size_t(ch / 2)];
    return m && m->channelsCnt() > ch % 2 ? m : nullptr;
}

int MBX360TypeInfo::adcRangesCnt(int ch, int) const
{
    return channelMezzanine(ch) ? 1 : 0;
}

// A missing channel or a range number other than 0 gives 0.0, as it does for the minimum, so such
// a range has no width.
double MBX360TypeInfo::adcRangeMaxVal(int ch, int rangeNum, int) const
{
    const MBX360MezzanineTypeInfo *m = channelMezzanine(ch);
    return m && rangeNum == 0 ? m->maxValue() : 0.0;
}

double MBX360TypeInfo::adcRangeMinVal(int ch, int rangeNum, int) const
{
    const MBX360MezzanineTypeInfo *m = channelMezzanine(ch);
    return m && rangeNum == 0 ? m->minValue() : 0.0;
}

const Unit &MBX360TypeInfo::adcChRangeUnit(int ch, int) const
{
    const MBX360MezzanineTypeInfo *m = channelMezzanine(ch);
    // A reference has to be returned even for a channel that does not exist, hence the special
    // unit.
    return m ? m->unit() : Units::Special::unknown();
}

MBX360Info::MBX360Info()
    : DeviceInfo(&MBX360TypeInfo::defaultTypeInfo(), QString())
{}

MBX360Info::MBX360Info(const QString &serial, quint32 mcuVer, int pldVer, const Mezzanines &mezzanines)
    : DeviceInfo(&MBX360TypeInfo::defaultTypeInfo(), serial)
    , m_mcuVer(mcuVer)
    , m_pldVer(pldVer)
    , m_mezzanines(mezzanines)
{
    // The base class is constructed before m_mezzanines, so it first gets the static default, and
    // the real type information follows once the slots are filled.
    setTypeInfo(new MBX360TypeInfo(typesOf(m_mezzanines)));
}

DeviceInfo *MBX360Info::clone() const
{
    return new MBX360Info(*this);
}

QString MBX360Info::mcuVerStr() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_mcuVer >> 24)
        .arg((m_mcuVer >> 16) & 0xFF)
        .arg((m_mcuVer >> 8) & 0xFF)
        .arg(m_mcuVer & 0xFF);
}

void MBX360Info::protSave(QJsonObject &obj) const
{
    // A double holds every 32-bit value exactly, while an int could not take versions from
    // 0x80000000 up.
    obj[StdConfigKeys::mcuVer()] = double(m_mcuVer);
    obj[StdConfigKeys::pldVer()] = m_pldVer;
    QJsonArray list;
    for (const MBX360Mezzanine &m : m_mezzanines) {
        QJsonObject o;
        if (m.type) {
            o[StdConfigKeys::type()] = m.type->id();
            o[StdConfigKeys::serial()] = m.serial;
        }
        // Empty slots are written as empty objects, since the position in the list is the slot
        // number.
        list.append(o);
    }
    obj[StdConfigKeys::mezzanines()] = list;
}

void MBX360Info::protLoad(const QJsonObject &obj)
{
    m_mcuVer = quint32(obj.value(StdConfigKeys::mcuVer()).toDouble(0));
    m_pldVer = obj.value(StdConfigKeys::pldVer()).toInt(0);
    const QJsonArray list = obj.value(StdConfigKeys::mezzanines()).toArray();
    for (size_t i = 0; i < m_mezzanines.size(); ++i) {
        // Starting from an empty slot clears what was held before when the list is too short or
        // the type id is unknown.
        MBX360Mezzanine m;
        if (int(i) < list.size()) {
            const QJsonObject o = list.at(int(i)).toObject();
            m.type = MBX360MezzanineTypeInfo::fromId(o.value(StdConfigKeys::type()).toString());
            if (m.type)
                m.serial = o.value(StdConfigKeys::serial()).toString();
        }
        m_mezzanines[i] = m;
    }
    // Ranges and units come from the type information, so it has to be rebuilt from the slots just
    // loaded.
    setTypeInfo(new MBX360TypeInfo(typesOf(m_mezzanines)));
}

} // namespace Acq
