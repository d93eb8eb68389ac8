#ifndef HLCONFIGEVENTSSELECTOR_H
#define HLCONFIGEVENTSSELECTOR_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"

#include <QList>

class HLConfigChannelsRef;
class HLConfigTextValue;

// An input of event channels with one setting per event channel. Stored as {"Input", "Channels"}.
class HLConfigEventsSelector : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    HLConfigEventsSelector(HLConfig *root, HLConfigChannelsRef *candidates, QObject *parent = nullptr);
    // Over the enabled input event channels of stateful events.
    explicit HLConfigEventsSelector(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigEventsSelector() override;

    HLConfigInput *selectorInput() const { return m_selInput; }
    int maxInstances() const override;
    QString listKey() const override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigInput *m_selInput;
};

// A text for one event channel. Stored as {"ChRef", "Config": {"CustomName", "Text": {"Text"}}}.
class HLConfigEventTextVariant : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLConfigEventTextVariant(const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLConfigEventTextVariant() override;

    HLConfigTextValue *text() const { return m_text; }

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

private:
    HLConfigTextValue *m_text;
};

class HLConfigEventTextSelector : public HLConfigEventsSelector
{
    Q_OBJECT
public:
    explicit HLConfigEventTextSelector(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigEventTextSelector() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
};

// A default text and a text per event channel. Stored as {"Text", "EventText"}.
class HLConfigEventText : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigEventText(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigEventText() override;

    HLConfigTextValue *defaultText() const { return m_defaultText; }
    HLConfigEventTextSelector *selector() const { return m_selector; }
    // The channel's text; the default text without a channel (or for a channel without a setting).
    HLConfigTextValue *eventText(const HLConfigChannel *ch) const;
    HLConfigTextValue *textVariant(const QString &chKey) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextValue *m_defaultText;
    HLConfigEventTextSelector *m_selector;
};

#endif // HLCONFIGEVENTSSELECTOR_H
