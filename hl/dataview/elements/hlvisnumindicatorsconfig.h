#ifndef HLVISNUMINDICATORSCONFIG_H
#define HLVISNUMINDICATORSCONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"

class HLConfigInput;
class HLVisNumIndicatorsConfig;

// Where the panel sits in its cell ("PanelAlign") and its group box look ("Border", "Title", "Background"), all in
// one object; an older "PanelBorder" is read into the border and never written.
class HLVisNumIndicatorsPanelAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsPanelAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisNumIndicatorsPanelAppearConfig() override;

    HLConfigAlignment *alignment() const { return m_alignment; }
    HLConfigVisGroupAppear *groupAppear() const { return m_group; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigAlignment *m_alignment;
    HLConfigVisGroupAppear *m_group;
};

// The captions: text style keys directly, "AdjPos" (the side of the indicator they sit on) and "hAlignment".
class HLVisNumIndicatorsLabelAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsLabelAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisNumIndicatorsLabelAppearConfig() override;

    HLConfigTextStyle *textStyle() const { return m_text; }
    const HLConfigAdjacentPosition &adjacentPosition() const { return *m_position; }
    void setAdjacentPosition(const HLConfigAdjacentPosition &position);
    const HLConfigHorizontalAlignment &horizontalAlignment() const { return *m_alignment; }
    void setHorizontalAlignment(const HLConfigHorizontalAlignment &alignment);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextStyle *m_text;
    const HLConfigAdjacentPosition *m_position;
    const HLConfigHorizontalAlignment *m_alignment;
};

// The panel's look, stored as "GenAppereance": the panel's keys, "Labels" and "Indicators".
class HLVisNumIndicatorsAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisNumIndicatorsAppearConfig() override;

    HLVisNumIndicatorsPanelAppearConfig *panel() const { return m_panel; }
    HLVisNumIndicatorsLabelAppearConfig *labels() const { return m_labels; }
    HLConfigTextValueIndicatorAppear *indicators() const { return m_indicators; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLVisNumIndicatorsPanelAppearConfig *m_panel;
    HLVisNumIndicatorsLabelAppearConfig *m_labels;
    HLConfigTextValueIndicatorAppear *m_indicators;
};

// One indicator of the panel: {"ChRef", "Config": {"CustomName", "CellPos", "DataViewMode", "RtRefreshInterval"}}.
class HLVisNumIndicatorsChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLVisNumIndicatorsChannelConfig(HLVisNumIndicatorsConfig *owner, const HLConfigChannelMappedPtr &ptr, int row,
                                    QObject *parent = nullptr);
    ~HLVisNumIndicatorsChannelConfig() override;

    HLVisNumIndicatorsConfig *owner() const { return m_owner; }
    HLConfigCellPosition &cellPosition() { return m_cell; }
    const HLConfigCellPosition &cellPosition() const { return m_cell; }
    HLConfigTimeDataPointView *pointView() const { return m_view; }

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

private:
    HLVisNumIndicatorsConfig *m_owner;
    HLConfigCellPosition m_cell;
    HLConfigTimeDataPointView *m_view;
};

// The indicators of the panel, grouped by channel in the input's order ("VisualChannels"); any number per
// channel. A new one takes the row after all others, column 0.
class HLVisNumIndicatorsChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    HLVisNumIndicatorsChannelsConfig(HLVisNumIndicatorsConfig *owner, HLConfigInput *input);
    ~HLVisNumIndicatorsChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    QString listKey() const override;

    // The indicators of ch, in list order.
    QList<HLVisNumIndicatorsChannelConfig *> channelConfigs(const HLConfigChannel *ch) const;
    HLVisNumIndicatorsChannelConfig *channelConfig(const HLConfigChannelMappedKey &key) const;

signals:
    void visualChannelAppend(HLVisNumIndicatorsChannelConfig *cfg);
    void visualChannelRemoved(HLVisNumIndicatorsChannelConfig *cfg);
    void visualChannelConfigChanged(HLVisNumIndicatorsChannelConfig *cfg);

public slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *cfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *cfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *cfg);

private:
    HLVisNumIndicatorsConfig *m_owner;
};

// A page element: a titled grid of captioned indicators of the channels of its input.
// Stored as {"Title", "GenAppereance", "Input", "Chs": {"VisualChannels": [...]}}.
class HLVisNumIndicatorsConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisNumIndicatorsConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLVisNumIndicatorsConfig() override;

    HLConfigTitle *title() const { return m_title; }
    HLVisNumIndicatorsAppearConfig *appearance() const { return m_appear; }
    HLConfigInput *input() const { return m_input; }
    HLVisNumIndicatorsChannelsConfig *channels() const { return m_channels; }

    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLConfigTitle *m_title;
    HLVisNumIndicatorsAppearConfig *m_appear;
    HLConfigInput *m_input;
    HLVisNumIndicatorsChannelsConfig *m_channels;
};

#endif // HLVISNUMINDICATORSCONFIG_H
