/*
 * Turns device flag words into model descriptions for the U780, P780 and U240: modification names,
 * lists of known modifications, connection interfaces, input ranges and digital line names. The
 * z780TypeInfo constructor decodes the flags once; the model classes build on the result and fall
 * back to the base for digital lines they do not rename. Known modifications live in
 * function-local static objects, so pointers to them stay usable while the program runs, whereas
 * dynamic U780 and P780 types are copied by clone. z780Info carries firmware versions beside such
 * a type and moves them to and from JSON.
 */
#include "acq/z780/acqz780typeinfo.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"

namespace Acq {

namespace {

// Both tables are indexed by range number, so the order of values matters to callers: range 3 is 1
// here and 0.156 in narrowRanges. The counts 6 and 4 are repeated in adcRangesCnt and
// adcRangeMaxVal and must change with the arrays.
const double wideRanges[] = {10, 5, 2, 1, 0.5, 0.2};
const double narrowRanges[] = {10, 2.5, 0.625, 0.156};

// Rev2 names have a fixed P1 and ignore bf; either form then takes -I for an industrial device.
// 0x2008306 gives U-780-P1-EU-X-A1-I, and 0x302 gives U-780-X-EU-X.
QString u780ModName(quint32 flags, bool bf)
{
    QString name;
    if (flags & z780TypeInfo::FlagRev2)
        name = QStringLiteral("U-780-P1-%1-%2-A1")
                   .arg((flags & z780TypeInfo::FlagEth) ? QStringLiteral("EU") : QStringLiteral("U"),
                        (flags & z780TypeInfo::FlagDac) ? QStringLiteral("D2") : QStringLiteral("X"));
    else
        name = QStringLiteral("U-780-%1-%2-%3")
                   .arg(bf ? QStringLiteral("P") : QStringLiteral("X"),
                        (flags & z780TypeInfo::FlagEth) ? QStringLiteral("EU") : QStringLiteral("U"),
                        (flags & z780TypeInfo::FlagDac) ? QStringLiteral("D") : QStringLiteral("X"));
    if (flags & z780TypeInfo::FlagIndustrial)
        name += QStringLiteral("-I");
    return name;
}

// A missing DAC adds nothing here, where the U780 name puts an X: 0x402 gives P-780-X-G and 0x8407
// gives P-780-P-G-D-I.
QString p780ModName(quint32 flags, bool bf)
{
    QString name = QStringLiteral("P-780-%1-%2")
                       .arg(bf ? QStringLiteral("P") : QStringLiteral("X"),
                            (flags & z780TypeInfo::FlagGalv) ? QStringLiteral("G") : QStringLiteral("X"));
    if (flags & z780TypeInfo::FlagDac)
        name += QStringLiteral("-D");
    if (flags & z780TypeInfo::FlagIndustrial)
        name += QStringLiteral("-I");
    return name;
}

} // namespace

// z780TypeInfo ---------------------------------------------------------------------------------------------

z780TypeInfo::z780TypeInfo(quint32 flags)
    : m_flags(flags)
    , m_dac(flags & FlagDac)
    , m_galv(flags & FlagGalv)
    , m_bf((flags & FlagBf) && !(flags & FlagRev2))
    , m_eth(flags & FlagEth)
    , m_industrial(flags & FlagIndustrial)
    , m_rev2(flags & FlagRev2)
{}

const z780TypeInfo &z780TypeInfo::baseTypeInfo()
{
    static const z780TypeInfo info(FlagDac | FlagGalv | FlagBf);
    return info;
}

QString z780TypeInfo::typeName() const
{
    return QStringLiteral("z780");
}

const DeviceTypeSeries *z780TypeInfo::series() const
{
    return &DeviceTypeStdSeries::unknown();
}

QList<const DeviceTypeInfo *> z780TypeInfo::modificationList() const
{
    return {&baseTypeInfo()};
}

QList<const DeviceInterface *> z780TypeInfo::supportedConInterfaces() const
{
    return {&DeviceInterfaces::usb(), &DeviceInterfaces::ethernet(), &DeviceInterfaces::pcie()};
}

// The first entry of the virtual list is the default, so the order in intRefFreqs matters: 2000000
// for the base list, 48000000 for the U240. The constant serves a model whose list is empty.
int z780TypeInfo::intRefFreqDefault() const
{
    const QList<int> freqs = intRefFreqs();
    return freqs.isEmpty() ? 2000000 : freqs.first();
}

const Unit &z780TypeInfo::extUSrcUnit() const
{
    return Units::Voltage::V();
}

int z780TypeInfo::adcRangesCnt(int, int) const
{
    return 6;
}

// A range number outside 0 to 5 yields 0 instead of reading past the array.
double z780TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    return rangeNum >= 0 && rangeNum < 6 ? wideRanges[rangeNum] : 0.0;
}

double z780TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

// U780 -----------------------------------------------------------------------------------------------------

U780TypeInfo::U780TypeInfo(quint32 flags, bool dynamic)
    : z780TypeInfo(flags)
    , m_dynamic(dynamic)
    , m_modName(u780ModName(flags, bfPresent()))
{}

// modificationList is a non-static member, so probe exists just to call it. Index 3 is the 0x307
// row, U-780-P-EU-D; a row inserted above it would change the default. The reference points into
// the static table, not at probe.
const U780TypeInfo &U780TypeInfo::defaultTypeInfo()
{
    static const U780TypeInfo probe(0x307, false);
    return *static_cast<const U780TypeInfo *>(probe.modificationList().at(3));
}

QString U780TypeInfo::typeName() const
{
    return QStringLiteral("U-780");
}

QString U780TypeInfo::displayName() const
{
    return QStringLiteral("U780");
}

const DeviceTypeSeries *U780TypeInfo::series() const
{
    return &DeviceTypeStdSeries::umodules();
}

// The table is built once, on the first call; later calls return the same pointers in the same
// order in a new list.
QList<const DeviceTypeInfo *> U780TypeInfo::modificationList() const
{
    static const U780TypeInfo mods[] = {
        {0x2008307, false}, {0x2008306, false}, {0x8307, false}, {0x307, false},
        {0x302, false},     {0x103, false},     {0x102, false},
    };
    QList<const DeviceTypeInfo *> list;
    for (const U780TypeInfo &m : mods)
        list << &m;
    return list;
}

QList<const DeviceInterface *> U780TypeInfo::supportedConInterfaces() const
{
    if (ethPresent())
        return {&DeviceInterfaces::usb(), &DeviceInterfaces::ethernet()};
    return {&DeviceInterfaces::usb()};
}

// A dynamic object is duplicated with new, and the copy is dynamic too. A static one returns
// itself, so a caller must check isDynamic() before deleting the result.
const DeviceTypeInfo *U780TypeInfo::clone() const
{
    return m_dynamic ? new U780TypeInfo(flags(), true) : this;
}

// Channels count from 0, so 13 is the line named DI14. Channels 13 to 15 show their second
// function in the name, and 16 is the extra input beyond the base's sixteen.
QString U780TypeInfo::inDigChName(int ch) const
{
    switch (ch) {
    case 13:
        return QStringLiteral("DI14/DI_SYN2");
    case 14:
        return QStringLiteral("DI15/CONV_IN");
    case 15:
        return QStringLiteral("DI16/START_IN");
    case 16:
        return QStringLiteral("DI_SYN1");
    default:
        return z780TypeInfo::inDigChName(ch);
    }
}

// P780 -----------------------------------------------------------------------------------------------------

P780TypeInfo::P780TypeInfo(quint32 flags, bool dynamic)
    : z780TypeInfo(flags)
    , m_dynamic(dynamic)
    , m_modName(p780ModName(flags, bfPresent()))
{}

// Index 0 is the 0x407 row, P-780-P-G-D, so the first row of the table decides the default.
const P780TypeInfo &P780TypeInfo::defaultTypeInfo()
{
    static const P780TypeInfo info(0x407, false);
    return *static_cast<const P780TypeInfo *>(info.modificationList().at(0));
}

QString P780TypeInfo::typeName() const
{
    return QStringLiteral("P-780");
}

QString P780TypeInfo::displayName() const
{
    return QStringLiteral("P780");
}

const DeviceTypeSeries *P780TypeInfo::series() const
{
    return &DeviceTypeStdSeries::pboards();
}

QList<const DeviceTypeInfo *> P780TypeInfo::modificationList() const
{
    static const P780TypeInfo mods[] = {
        {0x407, false},  {0x403, false},  {0x402, false}, {0x8407, false}, {0x8403, false},
        {0x8402, false}, {0x406, false},  {0x401, false}, {0x400, false},
    };
    QList<const DeviceTypeInfo *> list;
    for (const P780TypeInfo &m : mods)
        list << &m;
    return list;
}

QList<const DeviceInterface *> P780TypeInfo::supportedConInterfaces() const
{
    return {&DeviceInterfaces::pcie()};
}

// Shares static objects and duplicates dynamic ones, as U780TypeInfo::clone does.
const DeviceTypeInfo *P780TypeInfo::clone() const
{
    return m_dynamic ? new P780TypeInfo(flags(), true) : this;
}

QString P780TypeInfo::inDigChName(int ch) const
{
    if (ch == 16)
        return QStringLiteral("DI_SYN1");
    if (ch == 17)
        return QStringLiteral("DI_SYN2");
    return z780TypeInfo::inDigChName(ch);
}

// U240 -----------------------------------------------------------------------------------------------------

U240TypeInfo::U240TypeInfo()
    : z780TypeInfo(0x8301)
{}

const U240TypeInfo &U240TypeInfo::defaultTypeInfo()
{
    static const U240TypeInfo info;
    return info;
}

QString U240TypeInfo::typeName() const
{
    return QStringLiteral("U240");
}

const DeviceTypeSeries *U240TypeInfo::series() const
{
    return &DeviceTypeStdSeries::umodules();
}

QList<const DeviceTypeInfo *> U240TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

QList<const DeviceInterface *> U240TypeInfo::supportedConInterfaces() const
{
    return {&DeviceInterfaces::usb(), &DeviceInterfaces::ethernet()};
}

// Range 0 spans 0 to 3.3 V and range 1 spans -15 to 15 V. For any other number this and
// extUSrcRangeMinVal both give 0.
double U240TypeInfo::extUSrcRangeMaxVal(int range) const
{
    return range == 0 ? 3.3 : range == 1 ? 15.0 : 0.0;
}

double U240TypeInfo::extUSrcRangeMinVal(int range) const
{
    return range == 1 ? -15.0 : 0.0;
}

int U240TypeInfo::adcRangesCnt(int, int) const
{
    return 4;
}

double U240TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    return rangeNum >= 0 && rangeNum < 4 ? narrowRanges[rangeNum] : 0.0;
}

QString U240TypeInfo::inDigChName(int ch) const
{
    if (ch == 16)
        return QStringLiteral("INT");
    if (ch == 17)
        return QStringLiteral("TRIG");
    return z780TypeInfo::inDigChName(ch);
}

// z780Info -------------------------------------------------------------------------------------------------

z780Info::z780Info(const DeviceTypeInfo *type, const QString &serial, quint16 fpgaVer, quint8 pldaVer, quint32 mcuVer)
    : DeviceInfo(type, serial)
    , m_fpgaVer(fpgaVer)
    , m_pldaVer(pldaVer)
    , m_mcuVer(mcuVer)
{}

DeviceInfo *z780Info::clone() const
{
    return new z780Info(*this);
}

// The low byte comes first: 0x0105 reads as 5.1.
QString z780Info::fpgaVerStr() const
{
    return QStringLiteral("%1.%2").arg(m_fpgaVer & 0xFF).arg((m_fpgaVer >> 8) & 0xFF);
}

// Bytes 1, 2 and 3 are shown from low to high and the lowest byte is left out: 0x04030201 reads as
// 2.3.4.
QString z780Info::mcuVerStr() const
{
    return QStringLiteral("%1.%2.%3").arg((m_mcuVer >> 8) & 0xFF).arg((m_mcuVer >> 16) & 0xFF).arg(m_mcuVer >> 24);
}

QString z780Info::pldaVerStr() const
{
    return QString::number(m_pldaVer);
}

const QLatin1String &z780Info::pldaVerKey()
{
    static const QLatin1String key("PldaVer");
    return key;
}

void z780Info::protSave(QJsonObject &obj) const
{
    obj[pldaVerKey()] = int(m_pldaVer);
    obj[StdConfigKeys::fpgaVer()] = int(m_fpgaVer);
    // The MCU version is written just for types that have an MCU, so a P780 gets no such key. It
    // goes out as double because a quint32 may exceed the range of int, while a double holds all
    // 32 bits exactly.
    const auto *type = dynamic_cast<const z780TypeInfo *>(typeInfo());
    if (type && type->mcuPresent())
        obj[StdConfigKeys::mcuVer()] = double(m_mcuVer);
}

// A missing key loads as 0, which is the normal case for the MCU version of a P780. The keys and
// number forms must match protSave.
void z780Info::protLoad(const QJsonObject &obj)
{
    m_pldaVer = quint8(obj.value(pldaVerKey()).toInt(0));
    m_fpgaVer = quint16(obj.value(StdConfigKeys::fpgaVer()).toInt(0));
    m_mcuVer = quint32(obj.value(StdConfigKeys::mcuVer()).toDouble(0));
}

} // namespace Acq
