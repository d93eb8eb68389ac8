#ifndef MBX610CHANNELSMODEL_H
#define MBX610CHANNELSMODEL_H

#include "acq/core/acqunit.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelconfigparam.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/tables/hltableparamenum.h"
#include "hl/widgets/tables/tableparameterdouble.h"

#include <QCoreApplication>

class QTableView;

using MBX610EdgeMode = Acq::EnumNamedValue<Acq::MBX610AdcConfig::EdgeMode>;
using MBX610ThresholdRange = Acq::EnumNamedValue<Acq::MBX610AdcConfig::ThresholdRange>;

// The row of one MBX610 input: it exists when its slot (input / 2) holds a mezzanine; its counting edge, threshold
// range and thresholds are read and written in the device's ADC item, its counter channel is the device's counter
// input of the same index. The setters change nothing when the input has the value already (thresholds compared
// with the corrected ones within 1e-12 relative); else they write it and emit configChanged.
class MBX610ChannelUI : public HLAdcChannelConfigUI
{
    Q_OBJECT
public:
    MBX610ChannelUI(HLConfigDevice *device, int index);

    // The list entries, one instance each for the whole program, in list order; texts in the context
    // "MBX610ChannelUI".
    static const MBX610EdgeMode &edgeModeRise();
    static const MBX610EdgeMode &edgeModeFall();
    static const MBX610ThresholdRange &thresholdRange10V();
    static const MBX610ThresholdRange &thresholdRange1_2V();
    static QList<const MBX610EdgeMode *> edgeModes();
    static QList<const MBX610ThresholdRange *> thresholdRanges();

    // Null for a row without input or a value that is none of the entries.
    const MBX610EdgeMode *edgeMode() const;
    const MBX610ThresholdRange *thresholdRange() const;
    // The corrected thresholds, in volts.
    double thresholdHigh() const;
    double thresholdLow() const;
    // 10 on the ±10 V range, else 1.2.
    double thresholdMaximum() const;
    HLConfigDeviceChannel *counterChannel() const { return m_counter; }

    void setEdgeMode(const MBX610EdgeMode &mode);
    // The corrected thresholds are computed again for the range.
    void setThresholdRange(const MBX610ThresholdRange &range);
    void setThresholdHigh(double value);
    void setThresholdLow(double value);

protected:
    void adcSetChEnabled(bool en) override;

private:
    Acq::MBX610AdcConfig *mbxAdc() const;
    void setThreshold(double value, bool high);

    HLConfigDeviceChannel *m_counter;
};

// "Counter channel name": the counter channel's custom name; an edit renames the counter channel.
class MBX610ChannelParamCntrChCustomName : public HLDevChannelConfigParam
{
public:
    QString name() const override;
    int defaultWidth() const override { return 200; }
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
    bool setValue(HLDevChannelConfigUI *row, const QVariant &val, int role) override;
};

// A list column of an input setting: the entries offered, the row's current one (none where the input does not
// exist), and the channel edit a choice makes, submitted to the modification tracker. Header in the context
// "MBX610ChannelsModel".
template <class V> class MBX610ChannelParamEntry : public HLTableParamEnum<HLDevChannelConfigUI *, V>
{
public:
    using Current = const V *(MBX610ChannelUI::*)() const;
    using MakeOp = HLConfigModificationOp *(*)(MBX610ChannelUI *row, const V &entry);

    MBX610ChannelParamEntry(const char *header, QList<const V *> (*entries)(), Current current, MakeOp makeOp)
        : m_header(header)
        , m_entries(entries)
        , m_current(current)
        , m_makeOp(makeOp)
    {}

    QString name() const override { return QCoreApplication::translate("MBX610ChannelsModel", m_header); }
    int defaultWidth() const override { return 130; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override { return !row->canEnable(); }
    QList<const V *> values(HLDevChannelConfigUI *) const override { return m_entries(); }
    const V *currentValue(HLDevChannelConfigUI *row) const override
    {
        auto *mbx = qobject_cast<MBX610ChannelUI *>(row);
        return mbx ? (mbx->*m_current)() : nullptr;
    }
    bool setCurrentValue(HLDevChannelConfigUI *row, const V *entry) override
    {
        auto *mbx = qobject_cast<MBX610ChannelUI *>(row);
        return mbx && entry && HLConfigModificationTracker::instance()->execute(m_makeOp(mbx, *entry));
    }

private:
    const char *m_header;
    QList<const V *> (*m_entries)();
    Current m_current;
    MakeOp m_makeOp;
};

// "Counting edge": a choice makes an MBX610ConfigOpSetChEdgeMode.
class MBX610ChannelParamEdgeMode : public MBX610ChannelParamEntry<MBX610EdgeMode>
{
public:
    MBX610ChannelParamEdgeMode();
};

// "Threshold Range": a choice makes an MBX610ConfigOpSetChThresholdRange.
class MBX610ChannelParamThresholdRange : public MBX610ChannelParamEntry<MBX610ThresholdRange>
{
public:
    MBX610ChannelParamThresholdRange();
};

// A threshold column: the corrected value in volts within the input's range (3 decimals, a step of 1/128 of the
// range); a committed value makes the threshold's channel edit and the row is shown again. Empty where the input
// does not exist.
class MBX610ChannelParamThresholdValue : public TableParameterDouble<HLDevChannelConfigUI *>
{
public:
    explicit MBX610ChannelParamThresholdValue(bool high)
        : m_high(high)
    {}
    int defaultWidth() const override { return 130; }
    bool updateRowOnSet() const override { return true; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override { return !row->canEnable(); }
    bool isApplicable(HLDevChannelConfigUI *row) const override { return row->canEnable(); }
    double doubleValue(HLDevChannelConfigUI *row) const override;
    bool setDoubleValue(HLDevChannelConfigUI *row, double value) override;
    int decimals(HLDevChannelConfigUI *) const override { return 3; }
    double singleStep(HLDevChannelConfigUI *row) const override { return maximum(row) / 128; }
    double maximum(HLDevChannelConfigUI *row) const override;
    double minimum(HLDevChannelConfigUI *row) const override { return -maximum(row); }
    QString suffix(HLDevChannelConfigUI *row) const override;

private:
    bool m_high;
};

class MBX610ChannelParamThresholdLow : public MBX610ChannelParamThresholdValue
{
public:
    MBX610ChannelParamThresholdLow()
        : MBX610ChannelParamThresholdValue(false)
    {}
    QString name() const override;
};

class MBX610ChannelParamThresholdHigh : public MBX610ChannelParamThresholdValue
{
public:
    MBX610ChannelParamThresholdHigh()
        : MBX610ChannelParamThresholdValue(true)
    {}
    QString name() const override;
};

// The MBX610's channel table: En, Channel, Custom name, Counter channel name, Counting edge, Threshold Range, Low
// Threshold, High Threshold, Data conversion; one row per input (sixteen).
class MBX610ChannelsModel : public HLAdcChannelsConfigModel
{
    Q_OBJECT
public:
    explicit MBX610ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device: one model reset.
    void setAdcConfig(HLConfigDevice *device);
    int counterNameColumn() const { return m_cntrNameColumn; }

public slots:
    // Shows the "Counter channel name" column of the view only while counter channels are received.
    void updateViewColumns(QTableView *view, bool cntrsEn);

private:
    int m_cntrNameColumn;
};

#endif // MBX610CHANNELSMODEL_H
