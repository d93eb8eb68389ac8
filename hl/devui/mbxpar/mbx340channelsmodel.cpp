/*
 * Presents the MBX340's channels as table rows whose ranges depend on the input mode. A row caches
 * its mode, its coupling and the ranges that go with the mode; update() reads them again from the
 * configuration. Choices come back through setMode(), setAcMode() and writeRange(), which write
 * them to the configuration. Rows and columns share the value objects of MBX340ChannelValues and
 * tell them apart by address or id.
 */
#include "hl/devui/mbxpar/mbx340channelsmodel.h"

#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbxpar/mbx340configadcop.h"

#include <QCoreApplication>
#include <QPointer>

using Adc = Acq::MBX340AdcConfig;
using Range = HLChannelConfigRangeUI::Range;

namespace {

using Value = HLChoiceValue<MBX340ChannelValue>;

// The ranges of a mode, by range number.
const QList<Range *> &modeRanges(bool diff)
{
    using RangeDC = HLChannelConfigRangeUI::RangeDC;
    using RangeAC = HLChannelConfigRangeUI::RangeAC;
    static RangeDC dc10(Adc::Range10V, 10, -10, Acq::Units::Voltage::V());
    static RangeDC dc2(Adc::Range2V, 2, -2, Acq::Units::Voltage::V());
    // Shares the id of the +-10 V range, so a channel stored as Adc::Range10V shows +-10 V in
    // "Diff." and 5 V AC in "ICP" with no new write.
    static RangeAC ac5(Adc::Range10V, 5, Acq::Units::Voltage::V());
    static RangeAC ac1(Adc::Range2V, 1, Acq::Units::Voltage::V());
    static const QList<Range *> dc{&dc10, &dc2};
    static const QList<Range *> ac{&ac5, &ac1};
    return diff ? dc : ac;
}

bool hasIcpInputs(const HLConfigDevice *device)
{
    const auto *type = dynamic_cast<const Acq::MBX340TypeInfo *>(device->ref()->devInfo().typeInfo());
    return type && type->icpSupported();
}

const MBX340ChannelValue *valueById(const QList<const MBX340ChannelValue *> &list, int id)
{
    for (const MBX340ChannelValue *value : list) {
        if (value->id() == id)
            return value;
    }
    return nullptr;
}

MBX340ChannelUI *mbxRow(HLDevChannelConfigUI *row)
{
    return qobject_cast<MBX340ChannelUI *>(row);
}

} // namespace

const MBX340ChannelValue &MBX340ChannelValues::modeDiff()
{
    // One shared instance is required, as isModeDiff() compares addresses: a copy with the same id
    // would not count as "Diff.".
    static const Value v(Adc::ChModeDiff, "HLAdcChannelConfigUI", QT_TRANSLATE_NOOP("HLAdcChannelConfigUI", "Diff."));
    return v;
}

const MBX340ChannelValue &MBX340ChannelValues::modeICP()
{
    static const Value v(Adc::ChModeIcp, "HLAdcChannelConfigUI", QT_TRANSLATE_NOOP("HLAdcChannelConfigUI", "ICP"));
    return v;
}

const MBX340ChannelValue &MBX340ChannelValues::acDc()
{
    static const Value v(Adc::AcModeAcdc, "MBX340ChannelUI", QT_TRANSLATE_NOOP("MBX340ChannelUI", "Off (ACDC)"));
    return v;
}

const MBX340ChannelValue &MBX340ChannelValues::acOnly()
{
    static const Value v(Adc::AcModeAc, "MBX340ChannelUI", QT_TRANSLATE_NOOP("MBX340ChannelUI", "On (AC)"));
    return v;
}

// --- row

MBX340ChannelUI::MBX340ChannelUI(HLConfigDevice *device, int index)
    : MBXIcpChannelRow(device, index, true)
{
    // First in the list because readModes() falls back to the first entry.
    m_modes << &MBX340ChannelValues::modeDiff();
    if (hasIcpInputs(device))
        m_modes << &MBX340ChannelValues::modeICP();
    m_acModes << &MBX340ChannelValues::acDc() << &MBX340ChannelValues::acOnly();
    // Needs both lists filled, and has to precede readRanges(), which picks its list by the mode
    // just read.
    readModes();
    readRanges();
}

Acq::MBX340AdcConfig *MBX340ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

void MBX340ChannelUI::readModes()
{
    const Adc *adc = mbxAdc();
    // An id that the row does not offer gives null: on a module without ICP inputs, a stored
    // ChModeIcp is shown as "Diff." while the configuration stays as it is.
    const MBX340ChannelValue *mode = adc ? valueById(m_modes, adc->chMode(channelNum())) : nullptr;
    const MBX340ChannelValue *ac = adc ? valueById(m_acModes, adc->chAcMode(channelNum())) : nullptr;
    m_mode = mode ? mode : m_modes.first();
    m_acMode = ac ? ac : m_acModes.first();
}

void MBX340ChannelUI::readRanges()
{
    const Adc *adc = mbxAdc();
    applyRange(modeRanges(isModeDiff()), adc ? adc->adcChRangeNum(channelNum()) : 0);
}

void MBX340ChannelUI::update()
{
    MBXIcpChannelRow::update();
    readModes();
    readRanges();
}

bool MBX340ChannelUI::setMode(int id)
{
    if (m_mode->id() == id)
        return true;
    // For example, ChModeIcp on a module without ICP inputs is not found and is refused before
    // anything changes.
    const MBX340ChannelValue *mode = valueById(m_modes, id);
    Adc *adc = mbxAdc();
    if (!mode || !adc)
        return false;
    // Set before the write, so whatever reads the row during adcSetChMode() sees the new mode
    // already.
    m_mode = mode;
    const QPointer<MBX340ChannelUI> self(this);
    adc->adcSetChMode(channelNum(), Adc::ChMode(id));
    if (self)
        readRanges();
    // Comes last, when the row's mode and ranges agree again; the row is tested anew because the
    // ranges were applied in between.
    if (self)
        emit configChanged();
    // Touches no member, so it holds even if the row was deleted on the way.
    return true;
}

bool MBX340ChannelUI::setAcMode(int id)
{
    if (m_acMode->id() == id)
        return true;
    const MBX340ChannelValue *ac = valueById(m_acModes, id);
    Adc *adc = mbxAdc();
    if (!ac || !adc)
        return false;
    m_acMode = ac;
    const QPointer<MBX340ChannelUI> self(this);
    adc->adcSetChAcMode(channelNum(), Adc::AcMode(id));
    // No range is read again here, since the range list depends on the input mode alone.
    if (self)
        emit configChanged();
    return true;
}

QString MBX340ChannelUI::modeOpText(const QString &device, const QString &channel)
{
    return QCoreApplication::translate("MBX340ChannelUI", "Change device'%1' channel '%2' mode").arg(device, channel);
}

QString MBX340ChannelUI::acModeOpText(const QString &device, const QString &channel)
{
    return QCoreApplication::translate("MBX340ChannelUI", "Change device'%1' channel '%2' AC coupling mode")
        .arg(device, channel);
}

void MBX340ChannelUI::writeRange(int id)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    const QPointer<MBX340ChannelUI> self(this);
    adc->adcSetChRangeNum(channelNum(), id);
    if (self)
        updateDevConfig();
}

// --- columns

QString MBX340ChannelParamAcMode::name() const
{
    return QCoreApplication::translate("MBX340ChannelsModel", "AC Coupling");
}

bool MBX340ChannelParamAcMode::isApplicable(HLDevChannelConfigUI *row) const
{
    return mbxRow(row) && mbxRow(row)->isModeDiff();
}

QString MBX340ChannelParamMode::name() const
{
    return QCoreApplication::translate("MBX340ChannelsModel", "Mode");
}

// --- model

MBX340ChannelsModel::MBX340ChannelsModel(QObject *parent)
    : MBXIcpChannelsModel(parent)
{
    insertParam(new HLDevChannelConfigParamRange);
    insertParam(new MBX340ChannelParamAcMode);
    insertParam(new MBX340ChannelParamMode);
}

void MBX340ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    // The row type is chosen in makeRow(), which the base model calls while it rebuilds.
    rebuild(device, 4);
}

HLDevChannelConfigUI *MBX340ChannelsModel::makeRow(HLConfigDevice *device, int index)
{
    return new MBX340ChannelUI(device, index);
}
