/*
 * Works out which channels an MBX610 has from the mezzanines plugged into it, and saves and
 * restores that set. Mezzanine types are static objects handled by pointer, with null for an empty
 * position. The default type is one static object without mezzanines; MBX610Info builds a dynamic
 * type from real positions and installs it. Saving writes the mezzanine ids, from which byId finds
 * the static objects again on loading.
 */
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"

#include <QJsonArray>

namespace Acq {

const MBX610MezzanineTypeInfo &MBX610MezzanineTypeInfo::FLFH()
{
    static const MBX610MezzanineTypeInfo info("FLFH", QT_TR_NOOP("MZ61FL/FH"), 2);
    return info;
}

QList<const MBX610MezzanineTypeInfo *> MBX610MezzanineTypeInfo::types()
{
    return {&FLFH()};
}

const MBX610MezzanineTypeInfo *MBX610MezzanineTypeInfo::byId(const QString &id)
{
    for (const MBX610MezzanineTypeInfo *t : types())
        if (t->id() == id)
            return t;
    return nullptr;
}

QString MBX610MezzanineTypeInfo::displayName() const
{
    // Translated at each call, as QT_TR_NOOP only marks the text; the result thus follows the
    // current language.
    return tr(m_name);
}

MBX610TypeInfo::MBX610TypeInfo()
    : m_dynamic(false)
{
    // The array's pointers start uninitialised, and adcChAvailable tests them for null.
    m_positions.fill(nullptr);
}

MBX610TypeInfo::MBX610TypeInfo(const Positions &positions)
    : m_positions(positions)
    , m_dynamic(true)
{}

const MBX610TypeInfo &MBX610TypeInfo::defaultTypeInfo()
{
    static const MBX610TypeInfo info;
    return info;
}

QString MBX610TypeInfo::typeName() const
{
    return QStringLiteral("MBX610");
}

QList<const DeviceTypeInfo *> MBX610TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

// A dynamic type gives a new object for the caller to own. The static one gives itself and must
// not be deleted; isDynamic() tells them apart.
const DeviceTypeInfo *MBX610TypeInfo::clone() const
{
    return m_dynamic ? new MBX610TypeInfo(m_positions) : this;
}

bool MBX610TypeInfo::adcChAvailable(int ch) const
{
    if (ch < 0 || ch >= 16)
        return false;
    // Two channels per position: channel 5 is the second channel of position 2 and exists if the
    // board there has more than one.
    const MBX610MezzanineTypeInfo *m = m_positions[size_t(ch / 2)];
    return m && m->chCount() > ch % 2;
}

int MBX610TypeInfo::adcRangesCnt(int ch, int) const
{
    return adcChAvailable(ch) ? 1 : 0;
}

double MBX610TypeInfo::adcRangeMaxVal(int ch, int rangeNum, int) const
{
    return adcChAvailable(ch) && rangeNum == 0 ? 250000.0 : 0.0;
}

const Unit &MBX610TypeInfo::adcChRangeUnit(int ch, int) const
{
    return adcChAvailable(ch) ? Units::Frequency::Hz() : Units::Special::unknown();
}

QString MBX610TypeInfo::inCntrChName(int ch) const
{
    return tr("Counter %1").arg(ch + 1);
}

MBX610Info::MBX610Info(const MBX610TypeInfo::Positions &positions, const QString &serial, const QString &mcuVer,
                       const QString &fpgaVer)
    : DeviceInfo(&MBX610TypeInfo::defaultTypeInfo(), serial)
    , m_mcuVer(mcuVer)
    , m_fpgaVer(fpgaVer)
{
    setTypeInfo(new MBX610TypeInfo(positions));
}

DeviceInfo *MBX610Info::clone() const
{
    return new MBX610Info(*this);
}

MBX610TypeInfo::Positions MBX610Info::positions() const
{
    const auto *type = dynamic_cast<const MBX610TypeInfo *>(typeInfo());
    MBX610TypeInfo::Positions none;
    none.fill(nullptr);
    return type ? type->positions() : none;
}

void MBX610Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::mcuVer()] = m_mcuVer;
    obj[StdConfigKeys::fpgaVer()] = m_fpgaVer;
    QJsonArray mezz;
    for (const MBX610MezzanineTypeInfo *m : positions()) {
        // An empty position still adds an empty object, so the array index stays the position
        // number.
        QJsonObject o;
        if (m)
            o[StdConfigKeys::type()] = m->id();
        mezz.append(o);
    }
    obj[StdConfigKeys::mezzanines()] = mezz;
}

void MBX610Info::protLoad(const QJsonObject &obj)
{
    m_mcuVer = obj.value(StdConfigKeys::mcuVer()).toString();
    m_fpgaVer = obj.value(StdConfigKeys::fpgaVer()).toString();
    const QJsonArray mezz = obj.value(StdConfigKeys::mezzanines()).toArray();
    // The loop sets all eight pointers: a missing entry or an unknown id becomes null, and surplus
    // entries are ignored.
    MBX610TypeInfo::Positions positions;
    for (int i = 0; i < MBX610TypeInfo::positionCnt; ++i)
        positions[size_t(i)] =
            i < mezz.size()
                ? MBX610MezzanineTypeInfo::byId(mezz.at(i).toObject().value(StdConfigKeys::type()).toString())
                : nullptr;
    setTypeInfo(new MBX610TypeInfo(positions));
}

} // namespace Acq
