/*
 * Adds an input mode and a range number for each of 32 channels to the base's mask and
 * frequencies. Setters ignore bad channel numbers and unchanged values, and otherwise store and
 * signal; the base's save and load loops reach the entries through the protCh hooks, with modes
 * written as text ids.
 */
#include "acq/devices/adc/acqdevadcstdseq32config.h"

#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

DevAdcStdSeq32Config::DevAdcStdSeq32Config(const DevAdcInfo *info)
    : DevAdcSeqBaseConfig(info)
{}

DevAdcStdSeq32Config::DevAdcStdSeq32Config(const DevAdcStdSeq32Config &other)
    : DevAdcSeqBaseConfig(other)
{
    for (int ch = 0; ch < maxChannels; ++ch)
        m_chs[ch] = other.m_chs[ch];
}

int DevAdcStdSeq32Config::adcChRangeNum(int ch) const
{
    return validCh(ch) ? m_chs[ch].rangeNum : 0;
}

DevAdcStdSeq32Config::AdcChMode DevAdcStdSeq32Config::adcChMode(int ch) const
{
    return validCh(ch) ? m_chs[ch].mode : AdcChModeComm;
}

bool DevAdcStdSeq32Config::adcHasZeroChannels() const
{
    for (int ch = 0; ch < maxChannels; ++ch) {
        if (adcChEnabled(ch) && m_chs[ch].mode == AdcChModeZero)
            return true;
    }
    return false;
}

// These ids are stored in saved configurations; if one were renamed, older files would load that
// channel as comm.
QString DevAdcStdSeq32Config::modeId(AdcChMode mode)
{
    switch (mode) {
    case AdcChModeComm:
        return QStringLiteral("comm");
    case AdcChModeDiff:
        return QStringLiteral("diff");
    case AdcChModeZero:
        return QStringLiteral("zero");
    }
    return QString();
}

// Searches through modeId so that both directions share one table; a new mode must also join this
// list, or its saved id would come back as comm.
DevAdcStdSeq32Config::AdcChMode DevAdcStdSeq32Config::modeFromId(const QString &id)
{
    for (AdcChMode mode : {AdcChModeComm, AdcChModeDiff, AdcChModeZero}) {
        if (modeId(mode) == id)
            return mode;
    }
    return AdcChModeComm;
}

void DevAdcStdSeq32Config::adcSetChMode(int ch_num, AdcChMode mode)
{
    if (!validCh(ch_num) || m_chs[ch_num].mode == mode)
        return;
    m_chs[ch_num].mode = mode;
    emit configChanged();
    emit adcChModeChanged(ch_num);
}

void DevAdcStdSeq32Config::adcSetChRangeNum(int ch_num, int range_num)
{
    if (!validCh(ch_num) || m_chs[ch_num].rangeNum == range_num)
        return;
    m_chs[ch_num].rangeNum = range_num;
    emit configChanged();
    notifyChRangeChanged(ch_num);
}

void DevAdcStdSeq32Config::protChSave(int ch, QJsonObject &obj) const
{
    if (!validCh(ch))
        return;
    obj[StdConfigKeys::rangeNum()] = m_chs[ch].rangeNum;
    obj[StdConfigKeys::mode()] = modeId(m_chs[ch].mode);
}

void DevAdcStdSeq32Config::protChLoad(int ch, const QJsonObject &obj)
{
    if (!validCh(ch))
        return;
    int range = obj.value(StdConfigKeys::rangeNum()).toInt(0);
    const int rangesCnt = adcInfo() ? adcInfo()->adcRangesCnt(ch, adcChMeasMode(ch)) : 0;
    // With 4 ranges, 3 is kept and 4 becomes 0; without model information the count is 0, so every
    // saved number falls back to 0.
    if (range < 0 || range >= rangesCnt)
        range = 0;
    m_chs[ch].rangeNum = range;
    m_chs[ch].mode = modeFromId(obj.value(StdConfigKeys::mode()).toString());
}

// Reached from the base's protLoad for channels missing from the saved array, so their earlier
// settings don't survive a load.
void DevAdcStdSeq32Config::protChSetDefault(int ch)
{
    if (!validCh(ch))
        return;
    m_chs[ch] = ChEntry();
}

} // namespace Acq
