/*
 * Holds the MBX350 settings as a tree of three items: ADC, ICP and sync mark reception. The ADC
 * and ICP items reuse the logic of the MBX340 family and replace just the answers that depend on
 * the model. Updates carry the ADC rate to the sync mark item.
 */
#include "acq/mbx/mbx350/acqmbx350config.h"

#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"

namespace Acq {

// Eight channels; the default code 3 means 78125 / 8 = 9765.625 Hz.
MBX350AdcConfig::MBX350AdcConfig()
    : MBXIcpAdcConfig(&MBX350TypeInfo::defaultTypeInfo(), 8, MBX350TypeInfo::freqCodeCnt, 3)
{}

int MBX350AdcConfig::adcAvailableChCnt() const
{
    const bool fmt24 = dataFormat() == Fmt24;
    // Both formats reach the same word rate here: 6 channels of one word or 3 of two, at 78125 Hz,
    // are 468750 words per second. Code 1 halves the rate, so 6 channels fit in the 24-bit format.
    if (freqCode() == 0)
        return fmt24 ? 3 : 6;
    if (freqCode() == 1)
        return fmt24 ? 6 : 8;
    return 8;
}

double MBX350AdcConfig::freqByCode(int code) const
{
    return MBX350TypeInfo::freqByCode(code);
}

MBX350AdcICPConfig::MBX350AdcICPConfig()
    : MBX340AdcICPConfig(&MBX350TypeInfo::defaultTypeInfo())
{}

bool MBX350AdcICPConfig::adcICPChICPSupport(int) const
{
    return true;
}

bool MBX350AdcICPConfig::adcICPChExtSupport(int) const
{
    return m_rev2;
}

void MBX350AdcICPConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    // Information of another type, or null, leaves the revision flag as it was. It is set before
    // the base call so that the base sees the new answer.
    if (const auto *type = dynamic_cast<const MBX350TypeInfo *>(info))
        m_rev2 = type->boardRev2();
    MBX340AdcICPConfig::protUpdateInfo(info);
}

MBX350Config::MBX350Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX350AdcConfig())
    , m_icp(new MBX350AdcICPConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_adc->setParent(this);
    m_icp->setParent(this);
    // Called last, when all three items exist and virtual calls already reach this class.
    init();
}

// Items are copied deeply and re-parented, so the copy shares nothing with the source. The copy
// itself has no parent, which leaves a clone to its caller.
MBX350Config::MBX350Config(const MBX350Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX350AdcConfig(*other.m_adc))
    , m_icp(new MBX350AdcICPConfig(*other.m_icp))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    m_icp->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX350Config::adcConfig() const
{
    return m_adc;
}

DevAdcICPConfig *MBX350Config::adcICPConfig() const
{
    return m_icp;
}

DevSyncMarksRecvConfig *MBX350Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX350Config::typeName() const
{
    return MBX350TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX350Config::clone() const
{
    return new MBX350Config(*this);
}

void MBX350Config::protUpdate()
{
    m_syncRecv->setRecvFreq(m_adc->adcChFreq());
}

} // namespace Acq
