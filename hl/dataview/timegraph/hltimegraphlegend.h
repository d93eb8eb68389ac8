#ifndef HLTIMEGRAPHLEGEND_H
#define HLTIMEGRAPHLEGEND_H

#include "hl/dataview/plot/hlgraphlayout.h"
#include "hl/exec/views/hltimedataprovider.h"

#include <QPointer>

#include <memory>

class HLDataDisplayFormat;
class HLTimeGraphPlotChannel;

// A channel's current value beside its legend entry, in the curve's colour; "---" without a value.
class HLTimeGraphValueIndicator : public HLTimeValueIndicator
{
public:
    // The text element goes into plot; formatter (may be null) belongs to the plot channel.
    HLTimeGraphValueIndicator(QCustomPlot *plot, const QColor &color, const QFont &font,
                              const HLDataDisplayFormat *formatter);
    ~HLTimeGraphValueIndicator() override;

    QCPTextElement *element() const { return m_element.data(); }
    // Drops the element without deleting it (the legend that holds it deletes it).
    QCPTextElement *takeElement();
    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override;
    void clearValue(const HLMapIndex &index) override;

private:
    QPointer<QCPTextElement> m_element;
    const HLDataDisplayFormat *m_formatter;
};

class HLTimeGraphLegend;

// A channel's legend entry with, when the legend shows values, its value indicator.
class HLTimeGraphChannelLegend : public HLGraphChannelLegend
{
public:
    HLTimeGraphChannelLegend(const HLConfigGraphLegendAppear &appear, HLTimeGraphLegend *legend,
                             const HLConfigGraphChannel &config, HLTimeGraphPlotChannel *plotChannel, bool withValue);
    ~HLTimeGraphChannelLegend() override;

    HLTimeGraphValueIndicator *indicator() const { return m_indicator.get(); }

private:
    std::unique_ptr<HLTimeGraphValueIndicator> m_indicator;
};

// The legend of a time graph: with values shown, a value provider (value at the view's end, interpolated) feeds
// one indicator per channel.
class HLTimeGraphLegend : public HLGraphLegend
{
    Q_OBJECT
public:
    HLTimeGraphLegend(const HLConfigGraphLegendAppear &appear, const HLConfigGraphCapInfo &caps);
    ~HLTimeGraphLegend() override;

    HLTimeValueIndicatorsDataProvider *valueProvider() const { return m_valueProvider; }

    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx) override;
    void reset(const HLExecSessionInfo *session) override;
    void refresh() override;
    HLGraphChannelLegend *createChannelLegend(HLGraphPlotChannel *plotChannel,
                                              const HLConfigGraphChannel &config) override;
    void setupChannelLegend(int row, int column, HLGraphChannelLegend *entry,
                            const HLConfigGraphChannel &config) override;

private:
    HLTimeValueIndicatorsDataProvider *m_valueProvider = nullptr;
};

#endif // HLTIMEGRAPHLEGEND_H
