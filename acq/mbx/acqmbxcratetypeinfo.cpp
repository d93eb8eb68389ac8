/*
 * Defines the table of crate models and finds a model from the numeric code a server reports. Each
 * model is one static object built on first use and handed out by reference, so its address
 * identifies it and stays valid while the program runs. The lists collect those addresses, and the
 * constructor flags decide which interfaces a model offers.
 */
#include "acq/mbx/acqmbxcratetypeinfo.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"

namespace Acq {

MBXCrateTypeInfo::MBXCrateTypeInfo(const char *name, int code, int slotCnt, bool genMarks, bool usb, bool eth)
    : m_name(QString::fromLatin1(name))
    , m_code(code)
    , m_slots(slotCnt)
    , m_genMarks(genMarks)
    , m_usb(usb)
    , m_eth(eth)
{}

// The arguments after the name are type code, slot count, mark generation, USB and Ethernet.
const MBXCrateTypeInfo &MBXCrateTypeInfo::cn16()
{
    static const MBXCrateTypeInfo info("MBX-CN16", 30, 16, true, true, true);
    return info;
}

const MBXCrateTypeInfo &MBXCrateTypeInfo::cn2()
{
    static const MBXCrateTypeInfo info("MBX-CN2", 31, 2, true, true, true);
    return info;
}

const MBXCrateTypeInfo &MBXCrateTypeInfo::ccn1()
{
    static const MBXCrateTypeInfo info("MBX-CCN1", 41, 1, true, true, true);
    return info;
}

const MBXCrateTypeInfo &MBXCrateTypeInfo::cc1()
{
    static const MBXCrateTypeInfo info("MBX-CC1", 40, 1, true, true, false);
    return info;
}

const MBXCrateTypeInfo &MBXCrateTypeInfo::c16()
{
    static const MBXCrateTypeInfo info("MBX-C16", 10, 16, false, true, false);
    return info;
}

const MBXCrateTypeInfo &MBXCrateTypeInfo::c1()
{
    static const MBXCrateTypeInfo info("MBX-C1", 21, 1, false, true, false);
    return info;
}

const MBXCrateTypeInfo &MBXCrateTypeInfo::cn15()
{
    static const MBXCrateTypeInfo info("MBX-CN15", 32, 16, true, false, true);
    return info;
}

// Stands in for codes without a model of their own. It allows 16 slots, marks and both interfaces,
// so such a crate is not restricted by its description.
const MBXCrateTypeInfo &MBXCrateTypeInfo::unknown()
{
    static const MBXCrateTypeInfo info("Unknown", 0, 16, true, true, true);
    return info;
}

// A new model must be entered here to be found by its code, and in modificationList() as well.
QList<const MBXCrateTypeInfo *> MBXCrateTypeInfo::models()
{
    return {&cn16(), &cn2(), &ccn1(), &cc1(), &c16(), &c1(), &cn15(), &unknown()};
}

// For example 31 gives MBX-CN2, while an unlisted 99 runs through the loop and gives "Unknown".
const MBXCrateTypeInfo &MBXCrateTypeInfo::fromTypeCode(int code)
{
    const QList<const MBXCrateTypeInfo *> all = models();
    for (const MBXCrateTypeInfo *m : all) {
        if (m->m_code == code)
            return *m;
    }
    return unknown();
}

const DeviceTypeSeries *MBXCrateTypeInfo::series() const
{
    return &DeviceTypeStdSeries::mbx();
}

// Leaves out "Unknown", which is a fallback and not a real model.
QList<const DeviceTypeInfo *> MBXCrateTypeInfo::modificationList() const
{
    return {&cn16(), &cn2(), &ccn1(), &cc1(), &c16(), &c1(), &cn15()};
}

QList<const DeviceInterface *> MBXCrateTypeInfo::supportedConInterfaces() const
{
    QList<const DeviceInterface *> list;
    if (m_usb)
        list.append(&DeviceInterfaces::usb());
    if (m_eth)
        list.append(&DeviceInterfaces::ethernet());
    return list;
}

// The list does not depend on m_genMarks; models without marks are told apart by
// syncMarksGenInfo() returning null.
QList<const DevSyncMarkType *> MBXCrateTypeInfo::syncMarkTypes() const
{
    return {&MBXSyncMarkTypes::start(), &MBXSyncMarkTypes::second()};
}

} // namespace Acq
