#ifndef HLADCCHANNELSCONFIGMODEL_H
#define HLADCCHANNELSCONFIGMODEL_H

#include "hl/devui/channels/hldevchannelconfigparam.h"
#include "hl/devui/channels/hldevchannelsconfigmodel.h"

class HLAdcChannelConfigUI;

// The base of the columns of ADC tables: their rows are ADC rows.
class HLAdcChannelConfigModelParam : public HLDevChannelConfigParam
{
protected:
    // The row as an ADC row (every row of an ADC table is one).
    static HLAdcChannelConfigUI *adcRow(HLDevChannelConfigUI *row);
};

// "Data conversion": the name of the channel's converter chain, one converter per line in the tool tip. Its editor
// is the converter chain dialog (HLAdcDataConverterConfigDelegate, the edit role holds its Params); the cell takes
// no value of its own.
class HLAdcDataConverterConfigParam : public HLAdcChannelConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLAdcDataConverterConfigParam)
public:
    QString name() const override;
    int defaultWidth() const override { return 330; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override;
    QString toolTip(HLDevChannelConfigUI *row) const override;
    QVariant value(HLDevChannelConfigUI *row, int role) const override;

private:
    static QString chainText(HLDevChannelConfigUI *row);
};

// The table of analogue inputs: En, Channel, Custom name, the columns a derived model inserts, Data conversion.
// Derived models make the rows.
class HLAdcChannelsConfigModel : public HLDevChannelsConfigModel
{
    Q_OBJECT
public:
    explicit HLAdcChannelsConfigModel(QObject *parent = nullptr);

    // Takes the column and puts it in front of "Data conversion", after the ones inserted before; returns its
    // index.
    int insertParam(Param *param);

protected:
    // Rebuilds the rows, one model reset: make(index, primary) makes the row of each of the device's first ADC
    // channels (at most max); from offset on, a row's primary is the row offset places before it, else null.
    template <class Row, class Make> void rebuildPairedRows(HLConfigDevice *device, int max, int offset, Make make)
    {
        beginRebuild();
        QList<Row *> made;
        for (int i = 0, count = adcRowCount(device, max); i < count; ++i) {
            made << make(i, i >= offset ? made.at(i - offset) : nullptr);
            appendChannelUI(made.last());
        }
        endRebuild();
    }
    // The number of the device's ADC channels, at most max; 0 without a device.
    static int adcRowCount(HLConfigDevice *device, int max);

private:
    int m_insertPos;
};

#endif // HLADCCHANNELSCONFIGMODEL_H
