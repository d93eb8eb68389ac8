#ifndef HLVISLABELCONFIG_H
#define HLVISLABELCONFIG_H

#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/dataview/model/hlconfigdataview.h"

class HLConfigAlignment;
class HLConfigTextStyle;

// One look of the label: {"TextStyle", "alignment"}, right-aligned and vertically centred in black by default.
class HLVisLabelAppearVariantConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisLabelAppearVariantConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisLabelAppearVariantConfig() override;

    HLConfigTextStyle *textStyle() const { return m_style; }
    HLConfigAlignment *alignment() const { return m_align; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextStyle *m_style;
    HLConfigAlignment *m_align;
};

// The look of the label while one event is active: {"ChRef", "Config": {"Appearance"}}.
class HLVisLabelEventAppearConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLVisLabelEventAppearConfig(const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLVisLabelEventAppearConfig() override;

    HLVisLabelAppearVariantConfig *appearance() const { return m_appear; }

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

private:
    HLVisLabelAppearVariantConfig *m_appear;
};

// The events whose looks the label takes, one look per event channel.
class HLVisLabelEventsAppearConfigSelector : public HLConfigEventsSelector
{
    Q_OBJECT
public:
    explicit HLVisLabelEventsAppearConfigSelector(HLConfig *root, QObject *parent = nullptr);
    ~HLVisLabelEventsAppearConfigSelector() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
};

// The default look (its keys directly in the owner's object) and the event looks ("EventAppearance").
class HLVisLabelAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisLabelAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisLabelAppearConfig() override;

    HLVisLabelAppearVariantConfig *defaultVariant() const { return m_default; }
    HLVisLabelEventsAppearConfigSelector *events() const { return m_events; }
    // The look of the event channel with this configuration key; the default look for an empty key; null for an
    // event without a look.
    HLVisLabelAppearVariantConfig *variant(const QString &chKey) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLVisLabelAppearVariantConfig *m_default;
    HLVisLabelEventsAppearConfigSelector *m_events;
};

// A text inside an elements group whose text and look follow active events, each through its own events:
// {"Text", "EventText", "TextStyle", "alignment", "EventAppearance"}.
class HLVisLabelConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisLabelConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLVisLabelConfig() override;

    HLConfigEventText *text() const { return m_text; }
    HLVisLabelAppearConfig *appearance() const { return m_appear; }

    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLConfigEventText *m_text;
    HLVisLabelAppearConfig *m_appear;
};

#endif // HLVISLABELCONFIG_H
