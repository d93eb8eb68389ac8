#ifndef HLTIMEDATAPROVIDER_H
#define HLTIMEDATAPROVIDER_H

#include "hl/config/values/hlreltimeinterval.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class HLConfigChannel;
class HLConfigTimeDataProviderSingleValue;
class HLExecSessionInfo;

Q_DECLARE_METATYPE(HLChannelDataConstPtr)

// One value of a channel at one time.
struct HLTimeValue
{
    HLRelTime time;
    HLChannelDataValue value;
};

// Shows one value per channel. Called on the thread of the object that feeds it (see
// HLTimeValueIndicatorsDataProvider); index is the routing index the indicator registered with.
class HLTimeValueIndicator
{
public:
    virtual ~HLTimeValueIndicator();
    virtual void updateValue(const HLMapIndex &index, const HLTimeValue &value) = 0;
    virtual void clearValue(const HLMapIndex &index) = 0;
};

// A local data provider that knows which time its value is wanted at.
class HLTimeDataProvider : public HLChannelsDataLocalProvider
{
    Q_OBJECT
public:
    using HLChannelsDataLocalProvider::HLChannelsDataLocalProvider;

    // The three below run on the provider's thread, driven by its owner.
    // A new view interval.
    virtual void setTimeInterval(const HLRelTimeInterval &interval) = 0;
    // Requests the value at the provider's time; returns the request number.
    virtual qint64 requestValue() = 0;
    // A new session; nothing by default.
    virtual void resetValue(HLExecSessionInfo *session);

    // The run-time provider of config's kind (HLTimeDataProviderRunTimeHook); without a configuration or a
    // factory, the value at the interval's end.
    static HLTimeDataProvider *create(const HLConfigTimeDataProviderSingleValue *config, QObject *parent);
};

// The run-time provider of a time-value provider kind (HLPluginFamily<HLTimeDataProviderPlugin>), attached
// by type id. Called in the thread that builds the indicator; the result is owned by parent.
struct HLTimeDataProviderRunTimeHook
{
    using Factory = std::function<HLTimeDataProvider *(const HLConfigTimeDataProviderSingleValue *config,
                                                       QObject *parent)>;
};

// Attaches the run-time providers of the three built-in kinds; called from hlExecRegister().
void hlTimeDataProvidersAttach();

// Computes, per wrapped consumer, the analog value at the target time from the last two samples it has seen.
class HLTimeDataProviderValueInterpolator : public HLChannelDataConsumer
{
public:
    HLTimeDataProviderValueInterpolator();
    ~HLTimeDataProviderValueInterpolator() override;

    // Returns the index (n, 0, 0) under which the interpolator receives target's blocks.
    HLMapIndex addTarget(const HLMapIndex &index, HLChannelDataConsumer *target);
    // Any thread.
    void setTargetTime(HLRelTime time);

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

private:
    struct Target
    {
        std::unique_ptr<HLMapIndex> index;
        HLChannelDataConstPtr lastBlock;
        HLChannelDataConsumer *consumer;
    };
    Target *target(const HLMapIndex &key);

    std::vector<Target> m_targets;
    HLRelTime m_targetTime;
    QMutex m_mutex;
};

// The value of its channels at one time, loaded from stored data when a stored experiment is shown.
class HLTimeDataProviderSingleValue : public HLTimeDataProvider
{
    Q_OBJECT
public:
    // config may be null: no interpolation.
    HLTimeDataProviderSingleValue(const HLConfigTimeDataProviderSingleValue *config, QObject *parent);
    ~HLTimeDataProviderSingleValue() override;

    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx) override;
    // Deletes the interpolator; the requests, consumers and trackers stay.
    void disconnectFromScheme() override;
    qint64 requestValue() override;

    bool interpolate() const { return m_interpolate; }
    HLRelTime time() const { return m_time; }
    const HLChannelsDataLoadOptions &loadOptions() const { return m_loadOptions; }
    HLTimeDataProviderValueInterpolator *interpolator() const { return m_interpolator.get(); }
    // Nothing when unchanged; otherwise stores time and requests the value.
    void setTime(HLRelTime time);
    // The time becomes invalid, so that the next setTime requests the value again, whatever its time.
    void forgetTime();

protected:
    void wrapConsumer(HLChannelDataConsumer *&consumer, std::unique_ptr<HLMapIndex> &index) override;
    HLChannelsDataLoadOptions &options() { return m_loadOptions; }

private:
    bool m_interpolate = false;
    HLRelTime m_time = HLRelTime::invalid();
    HLChannelsDataLoadOptions m_loadOptions;
    std::unique_ptr<HLTimeDataProviderValueInterpolator> m_interpolator;
};

// "Value at interval end": the value at or before the end of the view interval.
class HLDataProviderIntervalEndValue : public HLTimeDataProviderSingleValue
{
    Q_OBJECT
public:
    HLDataProviderIntervalEndValue(const HLConfigTimeDataProviderSingleValue *config, QObject *parent);
    void setTimeInterval(const HLRelTimeInterval &interval) override;
};

// "Value at interval start": the value at or after the start of the view interval.
class HLDataProviderIntervalStartValue : public HLTimeDataProviderSingleValue
{
    Q_OBJECT
public:
    HLDataProviderIntervalStartValue(const HLConfigTimeDataProviderSingleValue *config, QObject *parent);
    void setTimeInterval(const HLRelTimeInterval &interval) override;
};

// "Value at experiment end": the value at the summed length of the session's intervals; ignores the view.
class HLDataProviderSessionEndValue : public HLTimeDataProviderSingleValue
{
    Q_OBJECT
public:
    HLDataProviderSessionEndValue(const HLConfigTimeDataProviderSingleValue *config, QObject *parent);
    void setTimeInterval(const HLRelTimeInterval &interval) override;
    void resetValue(HLExecSessionInfo *session) override;
};

// Turns the last sample of each block of its channels into a value for the indicator registered for that
// channel. Blocks arrive on any thread; indicators are called on this object's thread.
class HLTimeValueIndicatorsDataProvider : public QObject, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    // The provider is made by config's kind (null: value at interval end) with this object as parent.
    explicit HLTimeValueIndicatorsDataProvider(const HLConfigTimeDataProviderSingleValue *config,
                                               QObject *parent = nullptr);
    ~HLTimeValueIndicatorsDataProvider() override;

    HLTimeDataProvider *provider() const { return m_provider; }
    int indicatorCount() const { return int(m_entries.size()); }

    // indicator (not owned) shows channel's values, with index.
    void addIndicator(const HLConfigChannel *channel, HLTimeValueIndicator *indicator, const HLMapIndex &index);
    void addIndicatorById(const QString &channelId, HLTimeValueIndicator *indicator, const HLMapIndex &index);
    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    // The provider forgets its time, so that the next interval asks for the value again; then its resetValue,
    // then every indicator is cleared.
    void reset(HLExecSessionInfo *session);
    void clearIndicators();

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

    // The last sample of block as a time value; kind None for an empty block or another data type.
    static HLTimeValue lastValue(const HLChannelData &block);

signals:
    void clearValueRequested(int ch_num);
    void updateValueRequested(int ch_num, HLChannelDataConstPtr ch_data);

public slots:
    void clearAllValues();
    void clearValue(int ch_num);
    void updateValue(int ch_num, HLChannelDataConstPtr ch_data);

private:
    struct Entry
    {
        HLTimeValueIndicator *indicator;
        std::unique_ptr<HLMapIndex> index;
    };

    std::vector<Entry> m_entries;
    HLTimeDataProvider *m_provider;
};

// Passes values on at most once per refresh interval; the newest value held back follows on the timer.
class HLRefreshedIntervalTimeValueIndicatorProxy : public QObject, public HLTimeValueIndicator
{
    Q_OBJECT
public:
    HLRefreshedIntervalTimeValueIndicatorProxy(const HLMapIndex &index, HLTimeValueIndicator *target,
                                               QObject *parent = nullptr);
    ~HLRefreshedIntervalTimeValueIndicatorProxy() override;

    void setRefreshInterval(HLRelTime interval);
    void resetUpdateTime();

    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override;
    // Passes the clear on at once and drops a value held back, so no value of before the clear follows it.
    void clearValue(const HLMapIndex &index) override;

public slots:
    void onTimerExpiration();

private:
    std::unique_ptr<HLMapIndex> m_index;
    HLTimeValueIndicator *m_target;
    HLRelTime m_refreshInterval = HLRelTime::invalid();
    QTimer m_timer;
    HLRelTime m_lastTime = HLRelTime::invalid();
    HLTimeValue m_held;
};

#endif // HLTIMEDATAPROVIDER_H
