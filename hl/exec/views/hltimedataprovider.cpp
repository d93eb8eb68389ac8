/*
 * Fetches channel values at one moment, such as the start or end of an interval, and shows them on
 * indicators. A provider holds the wanted time and requests data for it. With interpolation on and
 * stored data, blocks first pass through an interpolator that reduces each to one value at that
 * time. The indicators' provider takes the blocks as a consumer, hands them to its own thread
 * through queued signals and shows the last value of each. A proxy can stand before an indicator
 * to limit how often it is refreshed.
 */
#include "hl/exec/views/hltimedataprovider.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QMutexLocker>

HLTimeValueIndicator::~HLTimeValueIndicator() = default;

// Does nothing by default; a provider whose time depends on the session overrides it.
void HLTimeDataProvider::resetValue(HLExecSessionInfo *) {}

HLTimeDataProvider *HLTimeDataProvider::create(const HLConfigTimeDataProviderSingleValue *config, QObject *parent)
{
    // A missing configuration, plugin or hook and a factory that returns null all end in the
    // interval-end provider below, so the result is never null.
    if (config && config->plugin()) {
        const auto make = HLPluginFamily<HLTimeDataProviderPlugin>::instance().hook<HLTimeDataProviderRunTimeHook>(
            config->plugin());
        if (make) {
            if (HLTimeDataProvider *provider = make(config, parent))
                return provider;
        }
    }
    return new HLDataProviderIntervalEndValue(config, parent);
}

HLTimeDataProviderValueInterpolator::HLTimeDataProviderValueInterpolator() = default;
HLTimeDataProviderValueInterpolator::~HLTimeDataProviderValueInterpolator() = default;

HLMapIndex HLTimeDataProviderValueInterpolator::addTarget(const HLMapIndex &index, HLChannelDataConsumer *target)
{
    // The caller's index is cloned and the consumer is only pointed to, so the consumer must
    // outlive this entry. The returned index carries the entry's position, which is how incoming
    // blocks find their target; entries must therefore keep their places.
    m_targets.push_back({std::unique_ptr<HLMapIndex>(index.clone()), {}, target});
    return HLMapIndex(qint32(m_targets.size() - 1), 0, 0);
}

void HLTimeDataProviderValueInterpolator::setTargetTime(HLRelTime time)
{
    // The mutex guards the target time alone, so that it can be changed while blocks are being
    // processed.
    QMutexLocker lock(&m_mutex);
    m_targetTime = time;
}

HLTimeDataProviderValueInterpolator::Target *HLTimeDataProviderValueInterpolator::target(const HLMapIndex &key)
{
    if (key.index() < 0 || size_t(key.index()) >= m_targets.size())
        return nullptr;
    return &m_targets[size_t(key.index())];
}

void HLTimeDataProviderValueInterpolator::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    Target *e = target(key);
    // The type test is what makes the cast below valid.
    if (!e || !block || &block->dataType() != &HLChannelDataTypes::analog())
        return;
    const auto &data = static_cast<const HLChannelAnalogData &>(*block);
    const int n = data.count();
    if (n == 0)
        return;
    struct Point
    {
        HLRelTime time;
        double value;
    };
    // Sample times are computed in whole time fractions, so no rounding error builds up along the
    // block.
    const auto sampleTime = [&data](int i) { return HLRelTime(data.firstTime().fractCnt() + qint64(i) * data.dt().fractCnt()); };
    const Point last{data.lastTime(), data.samples().at(n - 1)};
    Point result = last;
    bool havePrev = false;
    Point prev;
    // Interpolation needs two points. A block with two or more samples supplies its last two; a
    // block with one sample is paired with the last sample of the block before it, if that is
    // earlier. Without a second point the last sample is passed on as it is.
    if (n >= 2) {
        prev = {sampleTime(n - 2), data.samples().at(n - 2)};
        havePrev = true;
    } else if (e->lastBlock) {
        // Only non-empty analog blocks are ever remembered, so both the cast and the access to the
        // last sample hold.
        const auto &before = static_cast<const HLChannelAnalogData &>(*e->lastBlock);
        const HLRelTime t = before.lastTime();
        if (t < last.time) {
            prev = {t, before.samples().last()};
            havePrev = true;
        }
    }
    if (havePrev) {
        HLRelTime target;
        {
            // The time is copied once, so the comparisons and the formula below use the same value
            // even if it is changed meanwhile.
            QMutexLocker lock(&m_mutex);
            target = m_targetTime;
        }
        // A target outside the two points is clamped to the nearer one; there is no extrapolation.
        if (target >= last.time) {
            result = last;
        } else if (target > prev.time) {
            // Here the target lies strictly between the points, so the span cannot be zero. Both
            // differences have the same divisor, which cancels out. With 10 at 1 s, 20 at 3 s and
            // a target of 1.5 s, part is 0.5 and span is 2, which gives 12.5.
            const double span = double((last.time - prev.time).fractCnt()) / 1e11;
            const double part = double((target - prev.time).fractCnt()) / 1e11;
            result = {target, (last.value - prev.value) * part / span + prev.value};
        } else {
            result = prev;
        }
    }
    // Kept for a following block that has just one sample.
    e->lastBlock = block;
    // The consumer receives a block of one sample under its own index, as if no interpolator stood
    // in between.
    e->consumer->processData(*e->index,
                             HLChannelDataConstPtr(new HLChannelAnalogData(result.time, data.dt(), result.value)));
}

void HLTimeDataProviderValueInterpolator::processDataFlush(const HLMapIndex &key)
{
    if (Target *e = target(key)) {
        // Data before a flush must not be paired with a sample that comes after it.
        e->lastBlock.reset();
        e->consumer->processDataFlush(*e->index);
    }
}

void HLTimeDataProviderValueInterpolator::processSegmentBreak(const HLMapIndex &key)
{
    if (Target *e = target(key))
        e->consumer->processSegmentBreak(*e->index);
}

HLTimeDataProviderSingleValue::HLTimeDataProviderSingleValue(const HLConfigTimeDataProviderSingleValue *config,
                                                             QObject *parent)
    : HLTimeDataProvider(parent)
    , m_interpolate(config && config->interpolationEn())
{
    // Interpolating needs a sample on each side of the wanted time, so both neighbours are
    // requested.
    if (m_interpolate) {
        m_loadOptions.prevSample = true;
        m_loadOptions.nextSample = true;
    }
}

HLTimeDataProviderSingleValue::~HLTimeDataProviderSingleValue()
{
    // Named with its class because a virtual call in a destructor no longer reaches derived
    // classes.
    HLTimeDataProviderSingleValue::disconnectFromScheme();
}

void HLTimeDataProviderSingleValue::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    // Created only when the scheme's mode is not an acquisition, and before the base class
    // connects: wrapConsumer redirects consumers only if the interpolator already exists.
    if (m_interpolate && scheme->execMode() && !scheme->execMode()->isAcquisition()) {
        m_interpolator = std::make_unique<HLTimeDataProviderValueInterpolator>();
        m_interpolator->setTargetTime(m_time);
    }
    HLChannelsDataLocalProvider::connectToScheme(scheme, ctx);
}

void HLTimeDataProviderSingleValue::disconnectFromScheme()
{
    // The loads still running, the scheme's connectors and the stored reader feed the interpolator: they go first.
    abortTasks();
    dropRegistrations();
    closeStoredAccess();
    m_interpolator.reset();
}

void HLTimeDataProviderSingleValue::wrapConsumer(HLChannelDataConsumer *&consumer, std::unique_ptr<HLMapIndex> &index)
{
    if (!m_interpolator)
        return;
    // addTarget clones the old index before reset frees it. From here on blocks arrive at the
    // interpolator under its own key, and it restores the original index on delivery.
    index.reset(m_interpolator->addTarget(*index, consumer).clone());
    consumer = m_interpolator.get();
}

qint64 HLTimeDataProviderSingleValue::requestValue()
{
    // The range is a single moment; the load options decide which neighbouring samples and
    // segments come with it.
    return requestData(m_time, m_time, m_loadOptions);
}

void HLTimeDataProviderSingleValue::setTime(HLRelTime time)
{
    if (time == m_time)
        return;
    m_time = time;
    // Set before the request, so that the blocks answering it are interpolated for the new time.
    if (m_interpolator)
        m_interpolator->setTargetTime(time);
    requestValue();
}

void HLTimeDataProviderSingleValue::forgetTime()
{
    // An invalid time differs from any valid one, so the next setTime sends a request even for the
    // moment used before.
    m_time = HLRelTime::invalid();
}

HLDataProviderIntervalEndValue::HLDataProviderIntervalEndValue(const HLConfigTimeDataProviderSingleValue *config,
                                                               QObject *parent)
    : HLTimeDataProviderSingleValue(config, parent)
{
    // Added to the options the base class may have set: looks back from the interval's end, into
    // the previous segment too.
    options().prevSample = true;
    options().prevSegment = true;
}

void HLDataProviderIntervalEndValue::setTimeInterval(const HLRelTimeInterval &interval)
{
    setTime(interval.end());
}

HLDataProviderIntervalStartValue::HLDataProviderIntervalStartValue(const HLConfigTimeDataProviderSingleValue *config,
                                                                   QObject *parent)
    : HLTimeDataProviderSingleValue(config, parent)
{
    // The mirror case: looks forward from the interval's start, into the next segment too.
    options().nextSample = true;
    options().nextSegment = true;
}

void HLDataProviderIntervalStartValue::setTimeInterval(const HLRelTimeInterval &interval)
{
    setTime(interval.start());
}

HLDataProviderSessionEndValue::HLDataProviderSessionEndValue(const HLConfigTimeDataProviderSingleValue *config,
                                                             QObject *parent)
    : HLTimeDataProviderSingleValue(config, parent)
{
    options().prevSample = true;
    options().prevSegment = true;
}

// The shown interval has no influence; the time is set only by resetValue.
void HLDataProviderSessionEndValue::setTimeInterval(const HLRelTimeInterval &) {}

void HLDataProviderSessionEndValue::resetValue(HLExecSessionInfo *session)
{
    // The total length of the session serves as the execution time of its end. Without a session
    // nothing is requested.
    if (session)
        setTime(session->timeResolver().totalLength());
}

HLTimeValueIndicatorsDataProvider::HLTimeValueIndicatorsDataProvider(const HLConfigTimeDataProviderSingleValue *config,
                                                                     QObject *parent)
    : QObject(parent)
    , m_provider(HLTimeDataProvider::create(config, this))
{
    // A queued connection has to copy its arguments, so the pointer type must be known to Qt's
    // meta-type system. The static makes this happen once.
    static const int type = qRegisterMetaType<HLChannelDataConstPtr>("QSharedPointer<const HLChannelData>");
    Q_UNUSED(type)
    m_provider->addConsumer(this);
    // Queued, so that indicators are touched from this object's event loop, whichever thread
    // delivers the data.
    connect(this, &HLTimeValueIndicatorsDataProvider::clearValueRequested, this,
            &HLTimeValueIndicatorsDataProvider::clearValue, Qt::QueuedConnection);
    connect(this, &HLTimeValueIndicatorsDataProvider::updateValueRequested, this,
            &HLTimeValueIndicatorsDataProvider::updateValue, Qt::QueuedConnection);
}

HLTimeValueIndicatorsDataProvider::~HLTimeValueIndicatorsDataProvider()
{
    // The provider is a child object, deleted only after the members here are gone. It is
    // disconnected now so that no block reaches the destroyed entries.
    m_provider->disconnectFromScheme();
}

void HLTimeValueIndicatorsDataProvider::addIndicator(const HLConfigChannel *channel, HLTimeValueIndicator *indicator,
                                                     const HLMapIndex &index)
{
    addIndicatorById(channel->configKey(), indicator, index);
}

void HLTimeValueIndicatorsDataProvider::addIndicatorById(const QString &channelId, HLTimeValueIndicator *indicator,
                                                         const HLMapIndex &index)
{
    // A block's key is used as a position in m_entries, so channels and entries must be added
    // together and in the same order.
    m_provider->addChannelById(channelId);
    m_entries.push_back({indicator, std::unique_ptr<HLMapIndex>(index.clone())});
}

void HLTimeValueIndicatorsDataProvider::connectToScheme(HLExecScheme *scheme,
                                                        const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    m_provider->connectToScheme(scheme, ctx);
}

void HLTimeValueIndicatorsDataProvider::reset(HLExecSessionInfo *session)
{
    // The indicators are cleared below: the same time as before must be asked for again.
    if (auto *single = qobject_cast<HLTimeDataProviderSingleValue *>(m_provider))
        single->forgetTime();
    m_provider->resetValue(session);
    // Values requested just above arrive through the queued signal, so they are shown after this
    // clearing and not wiped by it.
    for (const Entry &e : m_entries)
        e.indicator->clearValue(*e.index);
}

void HLTimeValueIndicatorsDataProvider::clearIndicators()
{
    // Disconnecting comes first to stop new blocks. An update already queued finds no entry and is
    // ignored by the range check in updateValue.
    m_provider->disconnectFromScheme();
    m_entries.clear();
}

void HLTimeValueIndicatorsDataProvider::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    if (key.index() >= 0 && size_t(key.index()) < m_entries.size())
        emit updateValueRequested(key.index(), block);
}

void HLTimeValueIndicatorsDataProvider::processDataFlush(const HLMapIndex &) {}

void HLTimeValueIndicatorsDataProvider::processSegmentBreak(const HLMapIndex &) {}

HLTimeValue HLTimeValueIndicatorsDataProvider::lastValue(const HLChannelData &block)
{
    const HLChannelDataType &type = block.dataType();
    if (&type == &HLChannelDataTypes::analog()) {
        const auto &data = static_cast<const HLChannelAnalogData &>(block);
        if (data.count() > 0)
            return {data.lastTime(), HLChannelDataValue(data.samples().last())};
    } else if (&type == &HLChannelDataTypes::discrete()) {
        const auto &data = static_cast<const HLChannelDiscreteData &>(block);
        if (data.count() > 0)
            return {data.lastTime(), HLChannelDataValue(data.bit(data.count() - 1))};
    } else if (&type == &HLChannelDataTypes::events()) {
        const auto &data = static_cast<const HLChannelEventData &>(block);
        // An event block yields its state at the block's first time, while the sampled types yield
        // their last sample.
        return {data.firstTime(), HLChannelDataValue(data.state())};
    }
    // An empty sampled block or another data type gives a value of kind None, which updateValue
    // skips.
    return {};
}

void HLTimeValueIndicatorsDataProvider::clearAllValues()
{
    // A negative number stands for all entries.
    clearValue(-1);
}

void HLTimeValueIndicatorsDataProvider::clearValue(int ch_num)
{
    if (ch_num < 0) {
        for (const Entry &e : m_entries)
            e.indicator->clearValue(*e.index);
    } else if (size_t(ch_num) < m_entries.size()) {
        m_entries[size_t(ch_num)].indicator->clearValue(*m_entries[size_t(ch_num)].index);
    }
}

void HLTimeValueIndicatorsDataProvider::updateValue(int ch_num, HLChannelDataConstPtr ch_data)
{
    // Checked again although processData did so, because the entries may have changed while the
    // call was queued.
    if (ch_num < 0 || size_t(ch_num) >= m_entries.size() || !ch_data)
        return;
    const HLTimeValue v = lastValue(*ch_data);
    if (v.value.kind() == HLChannelDataValue::None)
        return;
    m_entries[size_t(ch_num)].indicator->updateValue(*m_entries[size_t(ch_num)].index, v);
}

HLRefreshedIntervalTimeValueIndicatorProxy::HLRefreshedIntervalTimeValueIndicatorProxy(const HLMapIndex &index,
                                                                                       HLTimeValueIndicator *target,
                                                                                       QObject *parent)
    : QObject(parent)
    , m_index(index.clone())
    , m_target(target)
    , m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HLRefreshedIntervalTimeValueIndicatorProxy::onTimerExpiration);
}

HLRefreshedIntervalTimeValueIndicatorProxy::~HLRefreshedIntervalTimeValueIndicatorProxy() = default;

void HLRefreshedIntervalTimeValueIndicatorProxy::setRefreshInterval(HLRelTime interval)
{
    m_refreshInterval = interval;
    // An invalid interval switches the limit off, and updateValue then forwards everything at
    // once.
    if (interval.isValid())
        m_timer.setInterval(int(interval.toMs()));
}

void HLRefreshedIntervalTimeValueIndicatorProxy::resetUpdateTime()
{
    // With no last time, the next value is forwarded without waiting.
    m_lastTime = HLRelTime::invalid();
}

void HLRefreshedIntervalTimeValueIndicatorProxy::updateValue(const HLMapIndex &, const HLTimeValue &value)
{
    if (!m_refreshInterval.isValid()) {
        m_target->updateValue(*m_index, value);
        return;
    }
    m_timer.stop();
    // The limit compares the values' own times, while the timer runs in real time. With 500 ms and
    // values at 0, 200 and 400 ms, the first is shown, the second is held, and the third replaces
    // it and restarts the timer. If nothing follows, the timer shows the third; a value at 600 ms
    // is shown directly and discards it.
    if (m_lastTime.isValid() && value.time - m_lastTime < m_refreshInterval) {
        m_held = value;
        m_timer.start();
        return;
    }
    m_held = HLTimeValue();
    m_lastTime = value.time;
    m_target->updateValue(*m_index, value);
}

void HLRefreshedIntervalTimeValueIndicatorProxy::clearValue(const HLMapIndex &)
{
    // The timer and the held value go first, or an old value would reappear after the clearing.
    m_timer.stop();
    m_held = HLTimeValue();
    m_target->clearValue(*m_index);
}

void HLRefreshedIntervalTimeValueIndicatorProxy::onTimerExpiration()
{
    if (m_held.value.kind() == HLChannelDataValue::None)
        return;
    // The held value is copied and cleared before the call, so a new value held during the call is
    // not lost.
    const HLTimeValue held = m_held;
    m_held = HLTimeValue();
    m_target->updateValue(*m_index, held);
}

namespace {
template <class Provider> HLTimeDataProviderRunTimeHook::Factory providerFactory()
{
    // The lambda captures nothing and the new provider belongs to the given parent.
    return [](const HLConfigTimeDataProviderSingleValue *config, QObject *parent) -> HLTimeDataProvider * {
        return new Provider(config, parent);
    };
}
} // namespace

void hlTimeDataProvidersAttach()
{
    // Has to run before providers are created: without an attached hook, create falls back to the
    // interval-end provider for every plugin.
    auto &family = HLPluginFamily<HLTimeDataProviderPlugin>::instance();
    family.attach<HLTimeDataProviderRunTimeHook>(HLTimeDataProviderPlugin::intervalEndValueId(),
                                                 providerFactory<HLDataProviderIntervalEndValue>());
    family.attach<HLTimeDataProviderRunTimeHook>(HLTimeDataProviderPlugin::intervalStartValueId(),
                                                 providerFactory<HLDataProviderIntervalStartValue>());
    family.attach<HLTimeDataProviderRunTimeHook>(HLTimeDataProviderPlugin::sessionEndValueId(),
                                                 providerFactory<HLDataProviderSessionEndValue>());
}
