/*
 * Supplies the ADC channel table with its rows, its mode and threshold columns and the list of
 * modes. A cell edit in those columns becomes an operation on the row, run by the tracker, while
 * the row's own setters write straight to the ADC configuration. Columns receive a general row
 * pointer and narrow it with mbxRow(); a row that does not fit yields fallback values and refuses
 * edits. setDevice() replaces the rows when the device changes.
 */
#include "hl/devui/mbx380/mbx380channelsmodel.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbx380/mbx380configadcop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>
#include <QPointer>

using Adc = Acq::MBX380AdcConfig;

namespace {

// Holds the source text and translates it at each displayName() call, so the shared static objects
// follow a change of language. Only the pointers are kept, so both strings must outlive the
// object, as literals do.
class Mode final : public MBX380ChannelMode
{
public:
    Mode(Adc::ChMode id, const char *context, const char *text)
        : m_id(id)
        , m_context(context)
        , m_text(text)
    {}
    Adc::ChMode id() const override { return m_id; }
    QString displayName() const override { return QCoreApplication::translate(m_context, m_text); }

private:
    Adc::ChMode m_id;
    const char *m_context;
    const char *m_text;
};

// Gives null for a null row as well as for a row of another class, so one test covers both.
MBX380ChannelUI *mbxRow(HLDevChannelConfigUI *row)
{
    return qobject_cast<MBX380ChannelUI *>(row);
}

} // namespace

// The list points to local statics that last until the program ends: callers may keep the pointers
// but must not delete them.
const QList<const MBX380ChannelMode *> &MBX380ChannelModes::all()
{
    static const Mode acDc(Adc::AcDc, "MBX380ChannelUI", QT_TRANSLATE_NOOP("MBX380ChannelUI", "DC Coupled (ACDC)"));
    static const Mode acOnly(Adc::AcOnly, "MBX380ChannelUI",
                             QT_TRANSLATE_NOOP("MBX380ChannelUI", "AC Coupled (AC only)"));
    // This text belongs to a different translation context from the two above; the constructor
    // argument and the macro must name the same one.
    static const Mode zero(Adc::Zero, "HLAdcStdSeq32ChModes", QT_TRANSLATE_NOOP("HLAdcStdSeq32ChModes", "Zero"));
    static const QList<const MBX380ChannelMode *> list{&acDc, &acOnly, &zero};
    return list;
}

// A number that matches no listed mode gives null, which setMode() and setCurrentValue() refuse.
const MBX380ChannelMode *MBX380ChannelModes::byValue(int value)
{
    for (const MBX380ChannelMode *mode : all()) {
        if (int(mode->id()) == value)
            return mode;
    }
    return nullptr;
}

// --- row

MBX380ChannelUI::MBX380ChannelUI(HLConfigDevice *device, int index)
    : HLAdcChannelConfigRangeUI(device, index, false)
{}

// Null when the ADC configuration is missing or of another class. The getters then fall back to
// null or 0 and the setters do nothing.
Acq::MBX380AdcConfig *MBX380ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

const MBX380ChannelMode *MBX380ChannelUI::mode() const
{
    const Adc *adc = mbxAdc();
    return adc ? MBX380ChannelModes::byValue(adc->adcChMode(channelNum())) : nullptr;
}

void MBX380ChannelUI::setMode(const MBX380ChannelMode *mode)
{
    Adc *adc = mbxAdc();
    // Choosing the mode already set ends here, so configChanged is not emitted for it.
    if (!adc || !mode || adc->adcChMode(channelNum()) == mode->id())
        return;
    // Listeners to the configuration might rebuild the table and delete this row during the
    // setter. The guarded pointer then becomes null, and no signal is emitted from a destroyed
    // object.
    const QPointer<MBX380ChannelUI> self(this);
    adc->adcSetChMode(channelNum(), mode->id());
    if (self)
        emit configChanged();
}

double MBX380ChannelUI::syncThresholdHigh() const
{
    const Adc *adc = mbxAdc();
    return adc ? adc->adcChSyncThresholdHigh(channelNum()) : 0;
}

double MBX380ChannelUI::syncThresholdLow() const
{
    const Adc *adc = mbxAdc();
    return adc ? adc->adcChSyncThresholdLow(channelNum()) : 0;
}

void MBX380ChannelUI::setSyncThresholdHigh(double value)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChSyncThresholdHigh(channelNum(), value);
}

void MBX380ChannelUI::setSyncThresholdLow(double value)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChSyncThresholdLow(channelNum(), value);
}

double MBX380ChannelUI::rangeMaximum() const
{
    // No range, or one of another kind, fails the cast. The fallback of 10.0 goes with the volt in
    // rangeUnitSymbol(), so change the two together.
    const auto *range = dynamic_cast<const RangeDC *>(currentRange());
    return range ? range->maxValue() : 10.0;
}

QString MBX380ChannelUI::rangeUnitSymbol() const
{
    const auto *range = dynamic_cast<const RangeDC *>(currentRange());
    return range ? range->unit().symbol() : Acq::Units::Voltage::V().symbol();
}

void MBX380ChannelUI::adcSetChEnabled(bool en)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChEnabled(channelNum(), en);
}

void MBX380ChannelUI::writeRange(int id)
{
    Adc *adc = mbxAdc();
    if (!adc)
        return;
    // The same guard as in setMode(): updateDevConfig() runs only if the row outlived the write.
    const QPointer<MBX380ChannelUI> self(this);
    adc->adcSetChRangeNum(channelNum(), id);
    if (self)
        updateDevConfig();
}

// --- Mode column

QString MBX380ChannelParamChMode::name() const
{
    return QCoreApplication::translate("MBX380ChannelsModel", "Mode");
}

bool MBX380ChannelParamChMode::isReadOnly(HLDevChannelConfigUI *row) const
{
    const Acq::DevAdcConfig *adc = mbxRow(row) ? mbxRow(row)->adcConfig() : nullptr;
    // The order matters: row is dereferenced only after a non-null adc has shown that it is a
    // valid row. The base class can still lock a cell that passes the first two tests.
    return !adc || !adc->adcChAvailable(row->channelNum()) || HLTableParamEnum::isReadOnly(row);
}

QList<const MBX380ChannelMode *> MBX380ChannelParamChMode::values(HLDevChannelConfigUI *) const
{
    return MBX380ChannelModes::all();
}

const MBX380ChannelMode *MBX380ChannelParamChMode::currentValue(HLDevChannelConfigUI *row) const
{
    MBX380ChannelUI *mbx = mbxRow(row);
    const Acq::DevAdcConfig *adc = mbx ? mbx->adcConfig() : nullptr;
    // An unavailable channel shows no mode, even if the configuration holds one for it.
    return adc && adc->adcChAvailable(row->channelNum()) ? mbx->mode() : nullptr;
}

bool MBX380ChannelParamChMode::setCurrentValue(HLDevChannelConfigUI *row, const MBX380ChannelMode *mode)
{
    MBX380ChannelUI *mbx = mbxRow(row);
    if (!mbx || !mode)
        return false;
    // The operation takes the mode as a number, the form byValue() turns back into a mode. The
    // tracker's answer is returned, so a refused change reports false.
    return HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetChMode(mbx, int(mode->id())));
}

// --- threshold columns

bool MBX380ChannelParamSyncThreshold::isReadOnly(HLDevChannelConfigUI *row) const
{
    // A threshold can be edited exactly when it applies, so availability is the one condition;
    // whether the channel is enabled is not asked.
    return !isApplicable(row);
}

bool MBX380ChannelParamSyncThreshold::isApplicable(HLDevChannelConfigUI *row) const
{
    MBX380ChannelUI *mbx = mbxRow(row);
    const Acq::DevAdcConfig *adc = mbx ? mbx->adcConfig() : nullptr;
    return adc && adc->adcChAvailable(row->channelNum());
}

double MBX380ChannelParamSyncThreshold::maximum(HLDevChannelConfigUI *row) const
{
    MBX380ChannelUI *mbx = mbxRow(row);
    // The limit follows the row's present range: with a range maximum of 2.0 the editor's limit is
    // 2.0 as well. The fallback equals the one in rangeMaximum().
    return mbx ? mbx->rangeMaximum() : 10.0;
}

QString MBX380ChannelParamSyncThreshold::suffix(HLDevChannelConfigUI *row) const
{
    MBX380ChannelUI *mbx = mbxRow(row);
    // The space keeps number and unit apart, as in "10 V".
    return QLatin1Char(' ') + (mbx ? mbx->rangeUnitSymbol() : Acq::Units::Voltage::V().symbol());
}

QString MBX380ChannelParamThresholdLow::name() const
{
    return QCoreApplication::translate("MBX380ChannelsModel", "Low Sync Threshold");
}

double MBX380ChannelParamThresholdLow::doubleValue(HLDevChannelConfigUI *row) const
{
    MBX380ChannelUI *mbx = mbxRow(row);
    return mbx ? mbx->syncThresholdLow() : 0;
}

bool MBX380ChannelParamThresholdLow::setDoubleValue(HLDevChannelConfigUI *row, double value)
{
    MBX380ChannelUI *mbx = mbxRow(row);
    // The null test comes first, so no operation is created for a row that does not fit.
    return mbx && HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetChThresholdLow(mbx, value));
}

QString MBX380ChannelParamThresholdHigh::name() const
{
    return QCoreApplication::translate("MBX380ChannelsModel", "High Sync Threshold");
}

double MBX380ChannelParamThresholdHigh::doubleValue(HLDevChannelConfigUI *row) const
{
    MBX380ChannelUI *mbx = mbxRow(row);
    return mbx ? mbx->syncThresholdHigh() : 0;
}

bool MBX380ChannelParamThresholdHigh::setDoubleValue(HLDevChannelConfigUI *row, double value)
{
    MBX380ChannelUI *mbx = mbxRow(row);
    // Differs from the low threshold only in the operation used; limit and unit come from the
    // shared base class.
    return mbx && HLConfigModificationTracker::instance()->execute(new MBX380ConfigOpSetChThresholdHigh(mbx, value));
}

// --- model

MBX380ChannelsModel::MBX380ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
{
    // The range column is a general one. The three after it work only on MBX380ChannelUI rows,
    // which is the type setDevice() creates.
    insertParam(new HLDevChannelConfigParamRange);
    insertParam(new MBX380ChannelParamChMode);
    insertParam(new MBX380ChannelParamThresholdLow);
    insertParam(new MBX380ChannelParamThresholdHigh);
}

void MBX380ChannelsModel::setDevice(HLConfigDevice *device)
{
    // Must be paired with endRebuild(), so do not return between the two.
    beginRebuild();
    // The smaller count wins, so no row goes beyond the ADC's own channels or the device's list: a
    // device listing only 2 gets rows 0 and 1. A null device adds no rows.
    const int count = device ? qMin(int(Adc::channels), device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new MBX380ChannelUI(device, i));
    endRebuild();
}
