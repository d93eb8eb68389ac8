#ifndef HLSPECTRUMGRAPHCONFIG_H
#define HLSPECTRUMGRAPHCONFIG_H

#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"

class HLSpectrumGraphConfig;

// What 0 dB is on a spectrum graph's decibel scale.
class HLSpectrumGraphDbScaleZeroPointType final : public HLConfigAppearEnumValue
{
public:
    HLSpectrumGraphDbScaleZeroPointType(const char *id, const char *name);
};

class HLSpectrumGraphDbScaleZeroPointTypes
{
public:
    // The largest amplitude of the current spectrum.
    static const HLSpectrumGraphDbScaleZeroPointType &maxSignal();
    // The width of the channel's value range.
    static const HLSpectrumGraphDbScaleZeroPointType &maxRange();
    // The channel's own level (HLSpectrumGraphChannelConfig::dbZeroValue).
    static const HLSpectrumGraphDbScaleZeroPointType &customValue();
    // In the order of the editor's list.
    static QList<const HLSpectrumGraphDbScaleZeroPointType *> types();
    // The type whose id is value read as a string, else def.
    static const HLSpectrumGraphDbScaleZeroPointType &find(const QJsonValue &value,
                                                           const HLSpectrumGraphDbScaleZeroPointType &def);
};

// The decibel scale of the value axis: {"Enabled", "ZeroType"}.
class HLSpectrumGraphValueDbScaleConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphValueDbScaleConfig(HLConfig *root, QObject *parent = nullptr);
    HLSpectrumGraphValueDbScaleConfig(const HLSpectrumGraphValueDbScaleConfig &other, QObject *parent);
    // Copies both fields; marks nothing.
    HLSpectrumGraphValueDbScaleConfig &operator=(const HLSpectrumGraphValueDbScaleConfig &other);

    bool isEnabled() const { return m_enabled; }
    const HLSpectrumGraphDbScaleZeroPointType &zeroType() const { return *m_zeroType; }
    void setEnabled(bool enabled);
    void setZeroType(const HLSpectrumGraphDbScaleZeroPointType &type);
    bool differs(const HLSpectrumGraphValueDbScaleConfig &other) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_enabled = true;
    const HLSpectrumGraphDbScaleZeroPointType *m_zeroType;
};

// The amplitude axis: -150..0, no autoscale, and its decibel scale ("dbScale").
class HLSpectrumGraphValueAxisConfig : public HLConfigGraphValueAxis
{
    Q_OBJECT
public:
    HLSpectrumGraphValueAxisConfig(HLConfig *root, QObject *parent);
    ~HLSpectrumGraphValueAxisConfig() override;

    HLSpectrumGraphValueDbScaleConfig *dbScale() const { return m_dbScale; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLSpectrumGraphValueDbScaleConfig *m_dbScale;
};

// The frequency axis: 0..10000, autoscale on.
class HLSpectrumGraphFreqAxisConfig : public HLConfigGraphValueAxis
{
    Q_OBJECT
public:
    HLSpectrumGraphFreqAxisConfig(HLConfig *root, QObject *parent);
    ~HLSpectrumGraphFreqAxisConfig() override;
};

// {"X": frequency axis, "Y": {"AxesList": [value axis]}}.
class HLSpectrumGraphAxesConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLSpectrumGraphAxesConfig(HLConfig *root, QObject *parent);
    ~HLSpectrumGraphAxesConfig() override;

    HLSpectrumGraphValueAxisConfig *valueAxis() const { return m_valueAxis; }
    HLSpectrumGraphFreqAxisConfig *freqAxis() const { return m_freqAxis; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLSpectrumGraphValueAxisConfig *m_valueAxis;
    HLSpectrumGraphFreqAxisConfig *m_freqAxis;
};

// One plotted spectrum and its decibel reference level ("DbZeroVal", default 10).
class HLSpectrumGraphChannelConfig : public HLConfigGraphChannel
{
    Q_OBJECT
public:
    HLSpectrumGraphChannelConfig(HLSpectrumGraphConfig *graph, const HLConfigChannelMappedPtr &ptr, int index,
                                 QObject *parent);
    ~HLSpectrumGraphChannelConfig() override;

    double dbZeroValue() const { return m_dbZeroValue; }
    // Nothing when value equals the current one (fuzzily).
    void setDbZeroValue(double value);

    void loadGraphChConfig(const QJsonObject &json, AcqError &err) override;
    void saveGraphChConfig(QJsonObject &json) override;

private:
    double m_dbZeroValue = 10.0;
};

class HLSpectrumGraphChannelsConfig : public HLConfigGraphChannels
{
    Q_OBJECT
public:
    HLSpectrumGraphChannelsConfig(HLSpectrumGraphConfig *graph, HLConfigInput *input);
    ~HLSpectrumGraphChannelsConfig() override;

    HLConfigGraphChannel *createGraphChannel(HLConfigGraph *graph, const HLConfigChannelMappedPtr &ptr,
                                             int index) override;
};

class HLSpectrumGraphAppearConfig : public HLConfigGraphAppear
{
    Q_OBJECT
public:
    using HLConfigGraphAppear::HLConfigGraphAppear;
};

// The configuration of a spectrum graph: input of spectrum channels, plotted channels, axes, appearance.
class HLSpectrumGraphConfig : public HLConfigGraph
{
    Q_OBJECT
public:
    HLSpectrumGraphConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLSpectrumGraphConfig() override;

    HLConfigInput *input() const { return m_input; }
    HLSpectrumGraphAxesConfig *axes() const { return m_axes; }

    const HLConfigGraphCapInfo &capInfo() const override;
    const HLConfigGraphChannels *channels() const override { return m_channels; }
    HLConfigGraphChannels *channels() override { return m_channels; }
    const HLConfigGraphAppear *appear() const override { return m_appear; }
    HLConfigGraphAppear *appear() override { return m_appear; }
    void loadGraphConfig(const QJsonObject &json, AcqError &err) override;
    void saveGraphConfig(QJsonObject &json) override;

private:
    HLConfigInput *m_input;
    HLSpectrumGraphChannelsConfig *m_channels;
    HLSpectrumGraphAxesConfig *m_axes;
    HLSpectrumGraphAppearConfig *m_appear;
};

#endif // HLSPECTRUMGRAPHCONFIG_H
