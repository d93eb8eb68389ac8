#ifndef HLEVENTINDICATOR_H
#define HLEVENTINDICATOR_H

#include "hl/exec/views/hltimedataprovider.h"

#include <QObject>

class HLConfigChannelsRef;
class HLConfigEventsSelector;

// The on/off state of an event channel, for LED-like display. Lives in the GUI thread.
class HLEventIndicator : public QObject, public HLTimeValueIndicator
{
    Q_OBJECT
public:
    // Shows the first channel ref yields (none: stays off).
    explicit HLEventIndicator(const HLConfigChannelsRef *ref, QObject *parent = nullptr);
    ~HLEventIndicator() override;

    bool state() const { return m_state; }
    HLTimeValueIndicatorsDataProvider *provider() const { return m_provider.get(); }
    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    void reset(HLExecSessionInfo *session);

    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override;
    void clearValue(const HLMapIndex &index) override;

    // A value read as on/off: a real or a time is on when its whole part is not 0 (NaN is off), an integer
    // when not 0, a boolean as it is, a counter when its first field is not 0.
    static bool level(const HLChannelDataValue &value);

signals:
    void stateChanged(bool state);

private:
    bool m_state = false;
    std::unique_ptr<HLTimeValueIndicatorsDataProvider> m_provider;
};

// Among several event channels, the active one with the highest severity. processData runs on the
// producer's thread and emits eventSelectionChanged from there.
class HLEventSelector : public QObject, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    explicit HLEventSelector(const HLConfigEventsSelector *config, QObject *parent = nullptr);
    // Over channels directly (those without an event description get no entry).
    explicit HLEventSelector(const QList<HLConfigChannel *> &channels, QObject *parent = nullptr);
    ~HLEventSelector() override;

    int selected() const { return m_selected; }
    int entryCount() const { return m_entries.size(); }
    HLDataProviderIntervalEndValue *provider() const { return m_provider.get(); }
    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    void updateTime(const HLRelTimeInterval &interval);

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

signals:
    void eventSelectionChanged(int idx);

private:
    struct Entry
    {
        bool active;
        qint32 severity;
    };
    void init(const QList<HLConfigChannel *> &channels);

    qint32 m_selected = -1;
    QList<Entry> m_entries;
    std::unique_ptr<HLDataProviderIntervalEndValue> m_provider;
};

#endif // HLEVENTINDICATOR_H
