/*
 * Describes the kinds of device channel as rows of one constant table, so that other code can
 * treat them alike through function pointers. The small functions above the table are its cells:
 * some read range, unit and rate from a device configuration, others count a device's channels or
 * create one. Each copes with a configuration that lacks the item it reads by giving a neutral
 * value, so a caller need not ask first which items a device has. The rows are found by position,
 * which ties their order to the enumeration.
 */
#include "hl/config/devices/hldevicechannelkind.h"

#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfigkeys.h"

namespace {

using Kind = HLDeviceChannelKind;
using Id = HLDeviceChannelKindId;
using Step = HLDeviceChannelKind::Step;
using Cfg = Acq::DeviceConfig;

// The parameters are unused here and in the fixed ranges below, but the signature must match the
// function pointer in the table.
const Acq::Unit &unitless(const Cfg &, int)
{
    return Acq::Units::Special::unitless();
}

const Acq::Unit &logicalLevel(const Cfg &, int)
{
    return Acq::Units::Discrete::logicalLevel();
}

std::pair<double, double> logicRange(const Cfg &, int)
{
    return {0, 1};
}

// Shared by the counter and sync mark rows, whose values both go without a unit.
std::pair<double, double> countRange(const Cfg &, int)
{
    return {0, 65535};
}

// ADC values in the channel's data unit.
std::pair<double, double> adcRange(const Cfg &cfg, int ch)
{
    const Acq::DevAdcConfig *adc = cfg.adcConfig();
    if (!adc)
        return {0, 0};
    // Converts from the unit the range is given in to the data unit. With multipliers 1 and 0.001
    // the factor is 1000, and a range of -10 to 10 becomes -10000 to 10000. adcUnit() returns the
    // same data unit, so the two must change together.
    const double k = adc->adcChUnit(ch).multiplier() / adc->adcChDataUnit(ch).multiplier();
    return {adc->adcChRangeMinVal(ch) * k, adc->adcChRangeMaxVal(ch) * k};
}

const Acq::Unit &adcUnit(const Cfg &cfg, int ch)
{
    const Acq::DevAdcConfig *adc = cfg.adcConfig();
    return adc ? adc->adcChDataUnit(ch) : Acq::Units::Special::unitless();
}

double adcRate(const Cfg &cfg)
{
    const Acq::DevAdcConfig *adc = cfg.adcConfig();
    return adc ? adc->adcChFreq() : 0;
}

// Needs no conversion, unlike adcRange(): the limits are passed on as they come, with dacUnit()
// giving the channel's unit.
std::pair<double, double> dacRange(const Cfg &cfg, int ch)
{
    const Acq::DevOutConfig *out = cfg.outConfig();
    return out ? std::make_pair(out->outDacChRangeMinVal(ch), out->outDacChRangeMaxVal(ch)) : std::make_pair(0.0, 0.0);
}

const Acq::Unit &dacUnit(const Cfg &cfg, int ch)
{
    const Acq::DevOutConfig *out = cfg.outConfig();
    return out ? out->outDacChUnit(ch) : Acq::Units::Special::unitless();
}

// Serves both output kinds, analog and digital, which therefore have the same sample step. Their
// rows are marked Live, so the frequency is read when asked.
double outRate(const Cfg &cfg)
{
    const Acq::DevOutSyncConfig *sync = cfg.outSyncConfig();
    return sync ? sync->outSyncGenFreq() : 0;
}

double digInRate(const Cfg &cfg)
{
    const Acq::DevInDigConfig *dig = cfg.inDigConfig();
    return dig ? dig->inDigFreq() : 0;
}

double cntrInRate(const Cfg &cfg)
{
    const Acq::DevInCntrConfig *cntr = cfg.inCntrConfig();
    return cntr ? cntr->inCntrFreq() : 0;
}

double recvRate(const Cfg &cfg)
{
    const Acq::DevSyncMarksRecvConfig *recv = cfg.syncMarksRecvConfig();
    return recv ? recv->recvFreq() : 0;
}

// The output channel counts come from this information object rather than from the configuration
// itself, so a missing configuration, output item or information object gives 0 channels.
const Acq::DevOutInfo *outInfo(const HLConfigDevice &device)
{
    const Acq::DevOutConfig *out = device.devConfig() ? device.devConfig()->outConfig() : nullptr;
    return out ? out->outInfo() : nullptr;
}

// The mark types the device receives, when its configuration has the reception item.
Acq::DevSyncMarkTypeList markTypes(const HLConfigDevice &device)
{
    // The configuration decides whether marks are received at all, while the list of types comes
    // from the device type. Without the reception item the list is empty even if the type supports
    // marks.
    if (!device.devConfig() || !device.devConfig()->syncMarksRecvConfig() || !device.ref())
        return {};
    const Acq::DeviceTypeInfo *type = device.ref()->devInfo().typeInfo();
    const Acq::DevSyncMarksRecvInfo *recv = type ? type->syncMarksRecvInfo() : nullptr;
    return recv ? recv->syncMarkTypes() : Acq::DevSyncMarkTypeList();
}

int adcCount(const HLConfigDevice &device)
{
    const Acq::DevAdcConfig *adc = device.devConfig() ? device.devConfig()->adcConfig() : nullptr;
    return adc ? adc->adcChannelsCnt() : 0;
}

int dacCount(const HLConfigDevice &device)
{
    const Acq::DevOutInfo *info = outInfo(device);
    return info ? info->outDacChannelsCnt() : 0;
}

int digOutCount(const HLConfigDevice &device)
{
    const Acq::DevOutInfo *info = outInfo(device);
    return info ? info->outDigChannelsCnt() : 0;
}

int digInCount(const HLConfigDevice &device)
{
    const Acq::DevInDigConfig *dig = device.devConfig() ? device.devConfig()->inDigConfig() : nullptr;
    return dig ? dig->inDigChannelsCnt() : 0;
}

int cntrInCount(const HLConfigDevice &device)
{
    const Acq::DevInCntrConfig *cntr = device.devConfig() ? device.devConfig()->inCntrConfig() : nullptr;
    return cntr ? cntr->inCntrChannelsCnt() : 0;
}

int marksCount(const HLConfigDevice &device)
{
    // Counts the same list that createMarks() indexes, so each i below this count has a mark type.
    return int(markTypes(device).size());
}

// Gives the channel classes built from a device and a number one common function type, since a
// constructor's address cannot be stored in the table.
template <class Channel> HLConfigDeviceChannel *createChannel(HLConfigDevice *device, int i)
{
    return new Channel(device, i);
}

// Sync marks need a function of their own because the channel also takes its mark type. The index
// must be below marksCount(), as at() does not accept one outside the list.
HLConfigDeviceChannel *createMarks(HLConfigDevice *device, int i)
{
    return new HLConfigChannelSyncMarks(device, i, *markTypes(*device).at(i));
}

} // namespace

const QList<HLDeviceChannelKind> &HLDeviceChannelKind::all()
{
    // Rows are filled by position, so the cells must follow the member order of the struct, and
    // the rows the order of HLDeviceChannelKindId. A null in the third cell means no legacy list;
    // a null before the count function means that stored items are matched by position.
    static const QList<Kind> kinds{
        {Id::Adc, &HLConfigKeys::adc, &HLConfigKeys::adcChannels, QLatin1String("AdcCh"), &HLChannelDataTypes::analog,
         &adcRange, &adcUnit, &adcRate, Step::OnConfigChange, nullptr, &adcCount, &createChannel<HLConfigChannelAdc>},
        {Id::Dac, &HLConfigKeys::dac, &HLConfigKeys::dacChannels, QLatin1String("DacCh"), &HLChannelDataTypes::analog,
         &dacRange, &dacUnit, &outRate, Step::Live, nullptr, &dacCount, &createChannel<HLConfigChannelDac>},
        {Id::DigOut, &HLConfigKeys::digOut, nullptr, QLatin1String("DigOutCh"), &HLChannelDataTypes::discrete,
         &logicRange, &logicalLevel, &outRate, Step::Live, nullptr, &digOutCount,
         &createChannel<HLConfigChannelDigOut>},
        {Id::DigIn, &HLConfigKeys::digIn, nullptr, QLatin1String("DigInCh"), &HLChannelDataTypes::discrete, &logicRange,
         &logicalLevel, &digInRate, Step::OnConfigChange, nullptr, &digInCount, &createChannel<HLConfigChannelDigIn>},
        {Id::CntrIn, &HLConfigKeys::cntrIn, nullptr, QLatin1String("CntrInCh"), &HLChannelDataTypes::counters,
         &countRange, &unitless, &cntrInRate, Step::OnConfigChange, nullptr, &cntrInCount,
         &createChannel<HLConfigChannelCntrIn>},
        {Id::SyncMarks, &HLConfigKeys::syncMarks, nullptr, QLatin1String("SyncMarks"), &HLChannelDataTypes::syncMarks,
         &countRange, &unitless, &recvRate, Step::OnRecvFreqChange, &HLConfigKeys::marksType, &marksCount,
         &createMarks},
    };
    return kinds;
}

const HLDeviceChannelKind &HLDeviceChannelKind::of(HLDeviceChannelKindId id)
{
    // The id is used directly as an index: DigIn has the value 3 and selects the fourth row. The
    // assertion catches a misplaced row only in builds with assertions enabled; elsewhere the
    // wrong kind would be returned silently.
    const HLDeviceChannelKind &kind = all().at(int(id));
    Q_ASSERT(kind.id == id);
    return kind;
}
