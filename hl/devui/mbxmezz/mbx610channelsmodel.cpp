/*
 * Supplies the rows, columns and model of the input table. A cell asks its column, the column asks
 * the row, and the row reads the device's ADC configuration, so no setting is stored in the table
 * itself. A change made in a cell travels as an operation through the modification tracker, while
 * the row's setters write to the configuration directly and announce it with configChanged. The
 * columns are set up once in the model's constructor; the rows are made anew for each device.
 */
#include "hl/devui/mbxmezz/mbx610channelsmodel.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbxmezz/mbx610configadcop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableView>

using Adc = Acq::MBX610AdcConfig;

namespace {

// Both must equal the literal contexts in the QT_TRANSLATE_NOOP calls below: the texts are
// collected under the literal and looked up under these.
const char rowContext[] = "MBX610ChannelUI";
const char modelContext[] = "MBX610ChannelsModel";

// The name is kept as a function, not as text, because the instances are static: displayName
// translates at each call and so follows a change of language.
template <class E> class NamedValue final : public Acq::EnumNamedValue<E>
{
public:
    NamedValue(E id, std::function<QString()> name)
        : m_id(id)
        , m_name(std::move(name))
    {}
    E id() const override { return m_id; }
    QString displayName() const override { return m_name(); }

private:
    E m_id;
    std::function<QString()> m_name;
};

// Compares the ids as plain numbers; a value that no entry carries gives null.
template <class E> const Acq::EnumNamedValue<E> *byId(const QList<const Acq::EnumNamedValue<E> *> &list, int id)
{
    for (const Acq::EnumNamedValue<E> *v : list) {
        if (int(v->id()) == id)
            return v;
    }
    return nullptr;
}

// The ranges are symmetric about zero, so the maximum also gives the lower bound: 1.2 stands for
// -1.2 to 1.2 V.
QString rangeName(double max)
{
    return HLChannelConfigRangeUI::rangeText(max, -max, Acq::Units::Voltage::V());
}

MBX610ChannelUI *mbxRow(HLDevChannelConfigUI *row)
{
    return qobject_cast<MBX610ChannelUI *>(row);
}

// The operation is handed over: nothing here uses or deletes it afterwards. The tracker's result
// becomes the answer of the cell's setter.
bool submit(HLConfigModificationOp *op)
{
    return HLConfigModificationTracker::instance()->execute(op);
}

} // namespace

// --- row

MBX610ChannelUI::MBX610ChannelUI(HLConfigDevice *device, int index)
    : HLAdcChannelConfigUI(device, index)
    , m_counter(device->channels(HLDeviceChannelKindId::CntrIn).value(index))
{}

const MBX610EdgeMode &MBX610ChannelUI::edgeModeRise()
{
    static const NamedValue<Adc::EdgeMode> v(Adc::EdgeRise, [] {
        return QCoreApplication::translate(rowContext, QT_TRANSLATE_NOOP("MBX610ChannelUI", "Rise"));
    });
    return v;
}

const MBX610EdgeMode &MBX610ChannelUI::edgeModeFall()
{
    static const NamedValue<Adc::EdgeMode> v(Adc::EdgeFall, [] {
        return QCoreApplication::translate(rowContext, QT_TRANSLATE_NOOP("MBX610ChannelUI", "Fall"));
    });
    return v;
}

const MBX610ThresholdRange &MBX610ChannelUI::thresholdRange10V()
{
    static const NamedValue<Adc::ThresholdRange> v(Adc::RangeU10, [] { return rangeName(10); });
    return v;
}

const MBX610ThresholdRange &MBX610ChannelUI::thresholdRange1_2V()
{
    static const NamedValue<Adc::ThresholdRange> v(Adc::RangeU1_2, [] { return rangeName(1.2); });
    return v;
}

QList<const MBX610EdgeMode *> MBX610ChannelUI::edgeModes()
{
    return {&edgeModeRise(), &edgeModeFall()};
}

QList<const MBX610ThresholdRange *> MBX610ChannelUI::thresholdRanges()
{
    return {&thresholdRange10V(), &thresholdRange1_2V()};
}

// Looked up at each call, so the row keeps no pointer of its own to the configuration; null when
// the ADC item is of another class.
Adc *MBX610ChannelUI::mbxAdc() const
{
    return qobject_cast<Adc *>(adcConfig());
}

const MBX610EdgeMode *MBX610ChannelUI::edgeMode() const
{
    const Adc *adc = mbxAdc();
    // With canEnable tested first, an input that does not exist shows no entry, whatever the
    // configuration holds for it.
    return adc && canEnable() ? byId(edgeModes(), adc->chEdgeMode(channelNum())) : nullptr;
}

const MBX610ThresholdRange *MBX610ChannelUI::thresholdRange() const
{
    const Adc *adc = mbxAdc();
    return adc && canEnable() ? byId(thresholdRanges(), adc->chThresholdRange(channelNum())) : nullptr;
}

// Does not ask whether the input exists, as the edge mode does; the threshold column decides that
// in isApplicable. Without an ADC configuration the result is 0.
double MBX610ChannelUI::thresholdHigh() const
{
    const Adc *adc = mbxAdc();
    return adc ? adc->chEffThresholdHigh(channelNum()) : 0;
}

double MBX610ChannelUI::thresholdLow() const
{
    const Adc *adc = mbxAdc();
    return adc ? adc->chEffThresholdLow(channelNum()) : 0;
}

double MBX610ChannelUI::thresholdMaximum() const
{
    const Adc *adc = mbxAdc();
    // Only RangeU1_2 gives 1.2; a missing configuration falls back to 10 as well.
    return adc && adc->chThresholdRange(channelNum()) == Adc::RangeU1_2 ? 1.2 : 10.0;
}

void MBX610ChannelUI::setEdgeMode(const MBX610EdgeMode &mode)
{
    Adc *adc = mbxAdc();
    if (!adc || adc->chEdgeMode(channelNum()) == mode.id())
        return;
    // The write may set off slots that delete this row, for instance by rebuilding the table. The
    // guarded pointer is null then, and the signal is not emitted from a destroyed object.
    const QPointer<MBX610ChannelUI> self(this);
    adc->adcSetChEdgeMode(channelNum(), mode.id());
    if (self)
        emit configChanged();
}

void MBX610ChannelUI::setThresholdRange(const MBX610ThresholdRange &range)
{
    Adc *adc = mbxAdc();
    if (!adc || adc->chThresholdRange(channelNum()) == range.id())
        return;
    const QPointer<MBX610ChannelUI> self(this);
    adc->adcSetChThresholdRange(channelNum(), range.id());
    // Must follow the write and precede configChanged, as whoever handles the signal reads the
    // corrected thresholds.
    adc->update();
    if (self)
        emit configChanged();
}

void MBX610ChannelUI::setThreshold(double value, bool high)
{
    Adc *adc = mbxAdc();
    // The comparison is with the corrected value, not with the number once requested: if 5 was
    // corrected to 4.96, entering 4.96 writes nothing, but entering 5 writes again.
    if (!adc || Acq::fuzzyEqual(value, high ? thresholdHigh() : thresholdLow()))
        return;
    const QPointer<MBX610ChannelUI> self(this);
    if (high)
        adc->adcSetChThresholdHigh(channelNum(), value);
    else
        adc->adcSetChThresholdLow(channelNum(), value);
    if (self)
        emit configChanged();
}

void MBX610ChannelUI::setThresholdHigh(double value)
{
    setThreshold(value, true);
}

void MBX610ChannelUI::setThresholdLow(double value)
{
    setThreshold(value, false);
}

// Writes straight through: unlike the setters above, it neither compares with the present state
// nor emits configChanged.
void MBX610ChannelUI::adcSetChEnabled(bool en)
{
    if (Adc *adc = mbxAdc())
        adc->adcSetChEnabled(channelNum(), en);
}

// --- Counter channel name

QString MBX610ChannelParamCntrChCustomName::name() const
{
    return QCoreApplication::translate("HLDevChannelsConfigModel", "Counter channel name");
}

QVariant MBX610ChannelParamCntrChCustomName::value(HLDevChannelConfigUI *row, int role) const
{
    MBX610ChannelUI *mbx = mbxRow(row);
    // An invalid variant leaves the cell blank; the display and edit roles share one text, so the
    // editor opens with what the cell shows.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !mbx || !mbx->counterChannel() || !row->canEnable())
        return QVariant();
    return mbx->counterChannel()->customName();
}

bool MBX610ChannelParamCntrChCustomName::setValue(HLDevChannelConfigUI *row, const QVariant &val, int role)
{
    MBX610ChannelUI *mbx = mbxRow(row);
    if (role != Qt::EditRole || !mbx || !mbx->counterChannel())
        return false;
    return submit(new HLDevChannelOpRename(*mbx->counterChannel(), val.toString()));
}

// --- Counting edge, Threshold Range

MBX610ChannelParamEdgeMode::MBX610ChannelParamEdgeMode()
    : MBX610ChannelParamEntry(QT_TRANSLATE_NOOP("MBX610ChannelsModel", "Counting edge"), &MBX610ChannelUI::edgeModes,
                              &MBX610ChannelUI::edgeMode,
                              [](MBX610ChannelUI *row, const MBX610EdgeMode &mode) -> HLConfigModificationOp * {
                                  // The lambda captures nothing, so that it converts to the plain
                                  // function pointer MakeOp, and it names its return type because
                                  // MakeOp returns the base class.
                                  return new MBX610ConfigOpSetChEdgeMode(row, mode);
                              })
{}

MBX610ChannelParamThresholdRange::MBX610ChannelParamThresholdRange()
    : MBX610ChannelParamEntry(QT_TRANSLATE_NOOP("MBX610ChannelsModel", "Threshold Range"),
                              &MBX610ChannelUI::thresholdRanges, &MBX610ChannelUI::thresholdRange,
                              [](MBX610ChannelUI *row, const MBX610ThresholdRange &range) -> HLConfigModificationOp * {
                                  return new MBX610ConfigOpSetChThresholdRange(row, range);
                              })
{}

// --- thresholds

double MBX610ChannelParamThresholdValue::doubleValue(HLDevChannelConfigUI *row) const
{
    MBX610ChannelUI *mbx = mbxRow(row);
    if (!mbx)
        return 0;
    return m_high ? mbx->thresholdHigh() : mbx->thresholdLow();
}

bool MBX610ChannelParamThresholdValue::setDoubleValue(HLDevChannelConfigUI *row, double value)
{
    MBX610ChannelUI *mbx = mbxRow(row);
    if (!mbx)
        return false;
    // The flag given by the derived column selects the operation, so both threshold columns share
    // this code.
    if (m_high)
        return submit(new MBX610ConfigOpSetChThresholdHigh(mbx, value));
    return submit(new MBX610ConfigOpSetChThresholdLow(mbx, value));
}

// The column's minimum and step derive from this value: 10 gives -10 to 10 in steps of 0.078125,
// 1.2 gives -1.2 to 1.2 in steps of 0.009375.
double MBX610ChannelParamThresholdValue::maximum(HLDevChannelConfigUI *row) const
{
    MBX610ChannelUI *mbx = mbxRow(row);
    return mbx ? mbx->thresholdMaximum() : 10.0;
}

QString MBX610ChannelParamThresholdValue::suffix(HLDevChannelConfigUI *) const
{
    // The leading space belongs to the suffix and separates the number from the unit symbol.
    return QStringLiteral(" %1").arg(Acq::Units::Voltage::V().symbol());
}

QString MBX610ChannelParamThresholdLow::name() const
{
    return QCoreApplication::translate(modelContext, QT_TRANSLATE_NOOP("MBX610ChannelsModel", "Low Threshold"));
}

QString MBX610ChannelParamThresholdHigh::name() const
{
    return QCoreApplication::translate(modelContext, QT_TRANSLATE_NOOP("MBX610ChannelsModel", "High Threshold"));
}

// --- model

MBX610ChannelsModel::MBX610ChannelsModel(QObject *parent)
    : HLAdcChannelsConfigModel(parent)
    , m_cntrNameColumn(insertParam(new MBX610ChannelParamCntrChCustomName))
{
    // The calls set the column order. The counter name went in first, in the initialiser list, so
    // these columns land to its right and the index kept for it stays correct.
    insertParam(new MBX610ChannelParamEdgeMode);
    insertParam(new MBX610ChannelParamThresholdRange);
    insertParam(new MBX610ChannelParamThresholdLow);
    insertParam(new MBX610ChannelParamThresholdHigh);
}

void MBX610ChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    beginRebuild();
    // The rows are capped at chCnt and at the channels the device has; a null device just empties
    // the table.
    const int count = device ? qMin(int(Adc::chCnt), device->channels(HLDeviceChannelKindId::Adc).size()) : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new MBX610ChannelUI(device, i));
    endRebuild();
}

void MBX610ChannelsModel::updateViewColumns(QTableView *view, bool cntrsEn)
{
    // Hides the column in this view alone; the model keeps it, so the other column indexes do not
    // shift.
    if (view)
        view->setColumnHidden(m_cntrNameColumn, !cntrsEn);
}
