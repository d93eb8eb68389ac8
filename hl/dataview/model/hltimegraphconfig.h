#ifndef HLTIMEGRAPHCONFIG_H
#define HLTIMEGRAPHCONFIG_H

#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"

class HLConfigGraphValueAxes;
class HLConfigGraphValueAxis;
class HLConfigGraphValueAxisPtr;
class HLTimeGraphConfig;

// The channels a time graph may plot: input channels of analog or discrete samples, frame-selector outputs
// left out.
class HLTimeGraphChannelsParentRef : public HLConfigChannelsRefDynamicList
{
    Q_OBJECT
public:
    explicit HLTimeGraphChannelsParentRef(HLConfigChannelsRef *source, QObject *parent = nullptr);
    ~HLTimeGraphChannelsParentRef() override;
};

// One plotted channel: its pen and custom name, and the value axis it is drawn against ("ValueAxis").
class HLTimeGraphChannelConfig : public HLConfigGraphChannel
{
    Q_OBJECT
public:
    HLTimeGraphChannelConfig(HLTimeGraphConfig *graph, const HLConfigChannelMappedPtr &ptr, int index,
                             QObject *parent);
    ~HLTimeGraphChannelConfig() override;

    HLConfigGraphValueAxisPtr *axis() const { return m_axis; }
    void setValueAxis(HLConfigGraphValueAxis *axis);

    void loadGraphChConfig(const QJsonObject &json, AcqError &err) override;
    void saveGraphChConfig(QJsonObject &json) override;

signals:
    void axisChanged();

private:
    HLConfigGraphValueAxisPtr *m_axis;
};

class HLTimeGraphChannelsConfig : public HLConfigGraphChannels
{
    Q_OBJECT
public:
    HLTimeGraphChannelsConfig(HLTimeGraphConfig *graph, HLConfigInput *input);
    ~HLTimeGraphChannelsConfig() override;

    HLConfigGraphChannel *createGraphChannel(HLConfigGraph *graph, const HLConfigChannelMappedPtr &ptr,
                                             int index) override;
};

class HLTimeGraphAppearConfig : public HLConfigGraphAppear
{
    Q_OBJECT
public:
    using HLConfigGraphAppear::HLConfigGraphAppear;
};

// A named group of time graphs whose cursors move together; one of the data view's shared objects.
class HLTimeGraphTraceGroupConfig : public HLConfigDataviewSharedObject
{
    Q_OBJECT
public:
    HLTimeGraphTraceGroupConfig(const HLDataviewSharedObjectPlugin *plugin, HLConfigDataview *dataview);
    ~HLTimeGraphTraceGroupConfig() override;

    const QString &customName() const { return m_customName; }

    void loadSharedObjConfig(const QJsonObject &json, AcqError &err) override;
    void saveSharedObjConfig(QJsonObject &json) override;

public slots:
    void setCustomName(const QString &name);

private:
    QString m_customName;
};

// The cursor tracer of a time graph: on or off, and the trace group the graph is in (none when empty).
class HLGraphTracerConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLGraphTracerConfig(HLConfigDataview *dataview, QObject *parent);
    ~HLGraphTracerConfig() override;

    bool isEnabled() const { return m_enabled; }
    HLTimeGraphTraceGroupConfig *traceGroup() const;
    HLConfigDataviewSharedObjectPointer *traceGroupPointer() const { return m_traceGroup; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    void setEnabled(bool en);
    void setTraceGroup(HLTimeGraphTraceGroupConfig *group);
    void setTraceGroupRef(const HLDataviewSharedObjectRef &ref);

private:
    bool m_enabled = true;
    HLConfigDataviewSharedObjectPointer *m_traceGroup;
};

// The configuration of a time graph: input, plotted channels, value axes ("Axes": {"Y"}), tracer, appearance.
class HLTimeGraphConfig : public HLConfigGraph
{
    Q_OBJECT
public:
    HLTimeGraphConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLTimeGraphConfig() override;

    HLConfigInput *input() const { return m_input; }
    HLConfigGraphValueAxes *valueAxes() const { return m_valueAxes; }
    HLGraphTracerConfig *tracer() const { return m_tracer; }

    const HLConfigGraphCapInfo &capInfo() const override;
    const HLConfigGraphChannels *channels() const override { return m_channels; }
    HLConfigGraphChannels *channels() override { return m_channels; }
    const HLConfigGraphAppear *appear() const override { return m_appear; }
    HLConfigGraphAppear *appear() override { return m_appear; }
    void loadGraphConfig(const QJsonObject &json, AcqError &err) override;
    void saveGraphConfig(QJsonObject &json) override;

private:
    HLConfigInput *m_input;
    HLConfigGraphValueAxes *m_valueAxes;
    HLTimeGraphChannelsConfig *m_channels;
    HLGraphTracerConfig *m_tracer;
    HLTimeGraphAppearConfig *m_appear;
};

// Name and description of one marker or measurement of a trace group: {"Name", "Description"}. root may be null
// (the items live in the data view's run-time state).
class HLGraphItemTextConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLGraphItemTextConfig(HLConfig *root, const QString &name, QObject *owner);
    HLGraphItemTextConfig(const HLGraphItemTextConfig &other, QObject *owner);
    ~HLGraphItemTextConfig() override;
    // Copies name and description as one change: a single modification notice, no displayTextChanged.
    HLGraphItemTextConfig &operator=(const HLGraphItemTextConfig &other);

    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    void setName(const QString &name);
    void setDescription(const QString &text);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void displayTextChanged();

private:
    QString m_name;
    QString m_description;
};

class HLGraphMarkerConfig : public HLGraphItemTextConfig
{
    Q_OBJECT
public:
    using HLGraphItemTextConfig::HLGraphItemTextConfig;
    HLGraphMarkerConfig &operator=(const HLGraphMarkerConfig &other)
    {
        HLGraphItemTextConfig::operator=(other);
        return *this;
    }
};

class HLGraphMeasConfig : public HLGraphItemTextConfig
{
    Q_OBJECT
public:
    using HLGraphItemTextConfig::HLGraphItemTextConfig;
    HLGraphMeasConfig &operator=(const HLGraphMeasConfig &other)
    {
        HLGraphItemTextConfig::operator=(other);
        return *this;
    }
};

#endif // HLTIMEGRAPHCONFIG_H
