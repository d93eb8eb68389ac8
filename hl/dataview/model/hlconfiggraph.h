#ifndef HLCONFIGGRAPH_H
#define HLCONFIGGRAPH_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/dataview/model/hlconfigdataview.h"

class HLConfigGraph;
class HLConfigGraphAppear;
class HLConfigGraphTitle;
class HLConfigInput;
class HLConfigPen;

// What a graph kind offers; the appearance editors show their groups by it. One static object per kind.
class HLConfigGraphCapInfo
{
public:
    virtual ~HLConfigGraphCapInfo();
    virtual bool hasDataBreak() const = 0;
    virtual bool hasStorageAxisRectBackground() const = 0;
    virtual bool hasLegendValues() const = 0;
    virtual bool hasTracer() const = 0;
    virtual bool hasMarkers() const = 0;
    virtual bool hasMeasurements() const = 0;
};

// The settings of one channel in a graph: its pen (a colour of the default palette by position) and the kind's
// keys, stored in the per-channel "Config" object.
class HLConfigGraphChannel : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLConfigGraphChannel(HLConfigGraph *graph, const HLConfigChannelMappedPtr &ptr, int index, QObject *parent);
    ~HLConfigGraphChannel() override;

    // The 32 colours new channels take in turn.
    static QColor paletteColor(int index);

    HLConfigGraph *graph() const { return m_graph; }
    HLConfigPen *pen() const { return m_pen; }

    void loadMappedConfig(const QJsonObject &json, AcqError &err) final;
    void saveMappedConfig(QJsonObject &json) final;
    // The kind's own keys beside "Pen"; contract of HLConfigObject::loadConfig / saveConfig. Nothing here.
    virtual void loadGraphChConfig(const QJsonObject &json, AcqError &err);
    virtual void saveGraphChConfig(QJsonObject &json);

signals:
    void penChanged();

private:
    HLConfigGraph *m_graph;
    HLConfigPen *m_pen;
};

// The channels of a graph ("Chs": {"GraphChannels": [...]}), one settings object per channel of the reference.
class HLConfigGraphChannels : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    HLConfigGraphChannels(HLConfigGraph *graph, HLConfigInput *input);
    ~HLConfigGraphChannels() override;

    HLConfigGraph *graph() const { return m_graph; }

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) final;
    int maxInstances() const override { return 1; }
    QString listKey() const override;
    // A new channel's settings; graph kinds make their own channel class. Called in the main thread while the
    // set follows its reference or loads; index is the number of settings held at that moment.
    virtual HLConfigGraphChannel *createGraphChannel(HLConfigGraph *graph, const HLConfigChannelMappedPtr &ptr,
                                                     int index);

signals:
    void graphChannelAppend(HLConfigGraphChannel *ch);
    void graphChannelRemoved(HLConfigGraphChannel *ch);
    void graphChannelConfigChanged(HLConfigGraphChannel *ch);

public slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *chMappedCfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *chMappedCfg);

private:
    HLConfigGraph *m_graph;
};

// Base of the graph kinds' configurations: title, channels and appearance, then the kind's keys.
class HLConfigGraph : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLConfigGraph(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLConfigGraph() override;

    HLConfigGraphTitle *title() const { return m_title; }

    void loadElementConfig(const QJsonObject &json, AcqError &err) final;
    void saveElementConfig(QJsonObject &json) final;

    // Contract of the operations below: called in the main thread; the kind owns the channels and the
    // appearance (both overloads answer the same object) and must not create them on demand.
    virtual const HLConfigGraphCapInfo &capInfo() const = 0;
    virtual const HLConfigGraphChannels *channels() const = 0;
    virtual HLConfigGraphChannels *channels() = 0;
    virtual const HLConfigGraphAppear *appear() const = 0;
    virtual HLConfigGraphAppear *appear() = 0;
    // The kind's own keys; contract of HLConfigObject::loadConfig / saveConfig.
    virtual void loadGraphConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveGraphConfig(QJsonObject &json) = 0;

private:
    HLConfigGraphTitle *m_title;
};

#endif // HLCONFIGGRAPH_H
