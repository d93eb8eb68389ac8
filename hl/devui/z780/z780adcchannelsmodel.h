#ifndef Z780ADCCHANNELSMODEL_H
#define Z780ADCCHANNELSMODEL_H

#include "acq/z780/acqz780config.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"

#include <QCoreApplication>

class QTableView;

// A row of the Z780 ADC channel table: the 32-entry row with the channel's hardware averaging count (1: none).
class Z780AdcChannelUI : public HLAdcStdSeq32ChannelUI
{
    Q_OBJECT
public:
    static constexpr int maxAvgCnt = 128;

    Z780AdcChannelUI(HLConfigDevice *device, int index, HLAdcStdSeq32ChannelUI *primary);

    int avgCnt() const;
    // Held within 1 to maxAvgCnt; a new count is written and announced.
    void setAvgCnt(int avg);
    // "Off" for 1 or less, else the count.
    static QString avgText(int avg);
    // The undo text of a count change.
    static QString avgChangeText(const QString &device, const QString &channel, int from, int to);

signals:
    void avgCntChanged(int avg);

private:
    Acq::z780AdcConfig *m_adc;
    int m_index;
};

// "HW Avg": the row's averaging count, edited in a spin box from "Off" (1) to 128; a committed edit makes a
// Z780AdcConfigOpSetChannelAvgCnt.
class Z780AdcChannelParamAvgCnt : public HLDevChannelConfigParam
{
public:
    QString name() const override;
    int defaultWidth() const override { return 100; }
    bool updateCellOnSet() const override { return true; }
    // Also on a read-only table.
    bool isReadOnly(HLDevChannelConfigUI *row) const override;
    QAbstractItemDelegate *createDelegate(QObject *parent) const override;
    QVariant value(HLDevChannelConfigUI *row, int role) const override;
    bool setValue(HLDevChannelConfigUI *row, const QVariant &val, int role) override;
};

// The Z780 ADC channel table: the 32-entry table with "HW Avg" before "Data conversion". It follows the largest
// averaging count of the enabled rows (1 on a type without averaging), on which the achievable ADC frequency
// depends: a change is announced with freqParamsChanged.
class Z780AdcChannelsModel : public HLAdcStdSeq32ChannelsModel
{
    Q_OBJECT
public:
    explicit Z780AdcChannelsModel(QObject *parent = nullptr);

    void setAdcConfig(HLConfigDevice *device) override;
    int avgColumn() const { return m_avgColumn; }
    bool avgSupported() const { return m_avgSupported; }
    int maxAvgNum() const { return m_maxAvgNum; }

signals:
    void maxAvgNumChanged(int num);

public slots:
    // Hides "HW Avg" on a type without averaging.
    void updateView(QTableView *view);
    void updateMaxAvgNum();

protected:
    HLAdcStdSeq32ChannelUI *createChannelUI(HLConfigDevice *device, int index,
                                            HLAdcStdSeq32ChannelUI *primary) override;

private:
    int computeMaxAvgNum() const;

    int m_avgColumn;
    bool m_avgSupported = true;
    int m_maxAvgNum = 1;
};

// A change made through one row of a channel table, with a value of T that Get reads and Set writes; Text gives
// the undo text from the device's and the channel's names and the two values. As HLDevChannelTypedRowOp.
template <class Row, class T, T (Row::*Get)() const, void (Row::*Set)(T),
          QString (*TextFn)(const QString &, const QString &, T, T)>
class Z780ChannelRowOp : public HLDevChannelTypedRowOp<Row>
{
public:
    Z780ChannelRowOp(Row *row, T value)
        : HLDevChannelTypedRowOp<Row>(
              row,
              [from = (row->*Get)(), value](const QString &device, const QString &channel) {
                  return TextFn(device, channel, from, value);
              },
              [value](Row *typed) {
                  (typed->*Set)(value);
                  return true;
              })
    {}
};

using Z780AdcConfigOpSetChannelAvgCnt =
    Z780ChannelRowOp<Z780AdcChannelUI, int, &Z780AdcChannelUI::avgCnt, &Z780AdcChannelUI::setAvgCnt,
                     &Z780AdcChannelUI::avgChangeText>;

#endif // Z780ADCCHANNELSMODEL_H
