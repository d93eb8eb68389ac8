/*
 * Tests the path of a single value in time from channel blocks to indicators: interpolation at a
 * target time, picking the last value of a block, limiting the refresh rate, and turning values
 * into event states and selections. Further tests connect the providers to live and stored schemes
 * and check when they request data. Stored reads go to TstStoredReader, whose factory is installed
 * before each test and replaced by the previous one afterwards. Its static last pointer gives
 * access to the ranges requested from the most recently made reader, so the order in which
 * providers connect matters.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/views/hltimedataprovider.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/hl/exec/tststoredreader.h"

#include <QSignalSpy>

#include <cmath>

namespace {
// Keeps the key, start time and first sample of each block it gets. Blocks are cast to analog
// without a check and must have at least one sample.
class Recorder final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        keys << key.index();
        const auto &data = static_cast<const HLChannelAnalogData &>(*block);
        times << data.firstTime();
        values << data.samples().first();
    }
    QList<int> keys;
    QList<HLRelTime> times;
    QList<double> values;
};

// Writes each call as text, so one list shows order, index, value and time together: "9:3@1000" is
// value 3 at 1000 ms for index 9, and "9:clear" is a clear.
class Indicator final : public HLTimeValueIndicator
{
public:
    void updateValue(const HLMapIndex &index, const HLTimeValue &value) override
    {
        log << QString("%1:%2@%3").arg(index.index()).arg(value.value.toDouble()).arg(value.time.toMs());
    }
    void clearValue(const HLMapIndex &index) override { log << QString("%1:clear").arg(index.index()); }
    QStringList log;
};

HLRelTime secs(double s)
{
    return HLRelTime::fromSecs(s);
}

// Times are in seconds, and sample i lies at t0 + i * dt: samples(1.0, 1.0, {10.0, 20.0}) has 10
// at 1 s and 20 at 2 s.
HLChannelDataConstPtr samples(double t0, double dt, const QVector<double> &v)
{
    return HLChannelDataConstPtr(new HLChannelAnalogData(secs(t0), secs(dt), v));
}

// Unlike samples(), this takes milliseconds. With changed set to false the event only repeats a
// state.
HLChannelDataConstPtr eventAt(qint64 ms, bool state, bool changed = true)
{
    return HLChannelDataConstPtr(new HLChannelEventData(tstMs(ms), state, changed));
}
} // namespace

class TestTimeDataProvider : public QObject
{
    Q_OBJECT
private slots:
    // The setter returns the factory it replaces. It is kept so that cleanup can put it back, as
    // the setting is static and would otherwise last beyond this class.
    void init() { m_previous = HLChannelsDataLocalProvider::setStoredReaderFactory(TstStoredReader::factory()); }
    void cleanup()
    {
        HLChannelsDataLocalProvider::setStoredReaderFactory(m_previous);
        TstChGraph::flush();
    }

    void interpolation_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("value");
        // The block has 10 at 1 s and 20 at 2 s, so 1.25 s gives 10 + 0.25 * 10 = 12.5. Outside
        // the block nothing is extrapolated: the nearest sample comes out with its own time, not
        // with the target time.
        QTest::newRow("between") << 1.25 << 1.25 << 12.5;
        QTest::newRow("after") << 3.0 << 2.0 << 20.0;
        QTest::newRow("before") << 0.5 << 1.0 << 10.0;
    }

    void interpolation()
    {
        QFETCH(double, target);
        QFETCH(double, time);
        QFETCH(double, value);
        HLTimeDataProviderValueInterpolator interp;
        Recorder rec;
        // addTarget returns the key under which the interpolator expects the blocks. The consumer
        // gets the result under the index given here, 7.
        const HLMapIndex key = interp.addTarget(HLMapIndex(7), &rec);
        interp.setTargetTime(secs(target));
        interp.processData(key, samples(1.0, 1.0, {10.0, 20.0}));
        QCOMPARE(rec.keys, QList<int>{7});
        QCOMPARE(rec.times.first(), secs(time));
        QCOMPARE(rec.values.first(), value);
    }

    void interpolationAcrossBlocks()
    {
        HLTimeDataProviderValueInterpolator interp;
        Recorder rec;
        const HLMapIndex key = interp.addTarget(HLMapIndex(0), &rec);
        // The target lies between two blocks of one sample each, so the interpolator has to
        // remember the end of the previous block: 4.0 at 1 s and 8.0 at 2 s give 6.0 at 1.5 s.
        interp.setTargetTime(secs(1.5));
        interp.processData(key, samples(1.0, 0.1, {4.0})); // first one-sample block: as it is
        interp.processData(key, samples(2.0, 0.1, {8.0}));
        interp.processData(HLMapIndex(3), samples(2.0, 0.1, {8.0})); // no such entry
        // An event block cannot be interpolated. Like the block with the unknown key before it, it
        // must add nothing to the recorder.
        interp.processData(key, HLChannelDataConstPtr(new HLChannelEventData(secs(3), true, true)));
        QCOMPARE(rec.values, (QList<double>{4.0, 6.0}));
        QCOMPARE(rec.times, (QList<HLRelTime>{secs(1.0), secs(1.5)}));
        interp.processDataFlush(key); // the previous block is dropped
        // With no previous block left, the sample passes as it is, like the very first one. Had
        // 8.0 at 2 s been kept, the target of 1.5 s would lie before both samples and the earlier
        // one would be expected instead.
        interp.processData(key, samples(3.0, 0.1, {9.0}));
        QCOMPARE(rec.values.last(), 9.0);
    }

    void lastValues()
    {
        // All other bits are zero, so a wrong offset or bit count reads false and fails the check
        // below. Bit 3 + 10 - 1 = 12 is bit 4 of byte 1.
        QByteArray bits(2, '\0');
        bits[1] = char(1 << 4); // bit 12: the last of 10 bits from offset 3
        const HLTimeValue d = HLTimeValueIndicatorsDataProvider::lastValue(
            HLChannelDiscreteData(tstMs(10), tstMs(1), bits, 10, 3));
        QCOMPARE(d.value.kind(), HLChannelDataValue::Bool);
        QVERIFY(d.value.toBool());
        // The tenth sample lies nine steps after the start: 10 ms + 9 * 1 ms = 19 ms.
        QCOMPARE(d.time, tstMs(19));
        const HLTimeValue a = HLTimeValueIndicatorsDataProvider::lastValue(*samples(1.0, 1.0, {1.0, 2.5}));
        QCOMPARE(a.value.toReal(), 2.5);
        QCOMPARE(a.time, secs(2.0));
        // A block without samples has no last value, which is reported by the kind None instead of
        // a made-up zero.
        QCOMPARE(HLTimeValueIndicatorsDataProvider::lastValue(*samples(1.0, 1.0, {})).value.kind(),
                 HLChannelDataValue::None);
        const HLTimeValue e = HLTimeValueIndicatorsDataProvider::lastValue(*eventAt(5, true));
        QVERIFY(e.value.toBool());
        QCOMPARE(e.time, tstMs(5));
    }

    void indicatorsProvider()
    {
        HLTimeValueIndicatorsDataProvider p(nullptr);
        Indicator i0, i1;
        // Blocks are addressed by the order of adding, so "a" is entry 0 and "b" entry 1. The
        // indexes 4 and 9 are what the indicators get back in their calls.
        p.addIndicatorById("a", &i0, HLMapIndex(4));
        p.addIndicatorById("b", &i1, HLMapIndex(9));
        QSignalSpy spy(&p, &HLTimeValueIndicatorsDataProvider::updateValueRequested);
        // There are only entries 0 and 1, so a block for key 5 must not even raise the signal.
        p.processData(HLMapIndex(5), samples(1.0, 1.0, {1.0}));
        QCOMPARE(spy.size(), 0);
        p.processData(HLMapIndex(1), samples(1.0, 1.0, {3.0}));
        // The value is waited for with the event loop running, since the indicator need not be
        // updated within processData itself.
        QTRY_COMPARE_WITH_TIMEOUT(i1.log, QStringList{"9:3@1000"}, 60000);
        QVERIFY(i0.log.isEmpty());
        // Clears every indicator before it returns, also i0, which has not received a value.
        p.reset(nullptr);
        QCOMPARE(i0.log, QStringList{"4:clear"});
        p.clearAllValues();
        QCOMPARE(i1.log.last(), QString("9:clear"));
    }

    void refreshProxy()
    {
        Indicator target;
        // The proxy passes its own index 2 to the target, whatever index the caller uses; hence
        // the log starts with "2:" although the calls use 0.
        HLRefreshedIntervalTimeValueIndicatorProxy proxy(HLMapIndex(2), &target);
        proxy.updateValue(HLMapIndex(0), {tstMs(0), HLChannelDataValue(1.0)}); // no interval: passed
        proxy.setRefreshInterval(tstMs(100));
        // Makes the next value pass at once, even though one with the same time has just been
        // passed.
        proxy.resetUpdateTime();
        proxy.updateValue(HLMapIndex(0), {tstMs(0), HLChannelDataValue(2.0)});
        proxy.updateValue(HLMapIndex(0), {tstMs(30), HLChannelDataValue(3.0)});
        proxy.updateValue(HLMapIndex(0), {tstMs(60), HLChannelDataValue(4.0)});
        // The values at 30 and 60 ms fall within the 100 ms interval and are held. No event loop
        // has run since, so no timer can have fired and the check is exact.
        QCOMPARE(target.log, (QStringList{"2:1@0", "2:2@0"}));
        // Only the newest held value follows when the interval is over: 4 at 60 ms has replaced 3
        // at 30 ms, which the target does not see.
        QTRY_COMPARE_WITH_TIMEOUT(target.log, (QStringList{"2:1@0", "2:2@0", "2:4@60"}), 60000);

        // A clear drops what is held: nothing of before the clear follows it.
        proxy.updateValue(HLMapIndex(0), {tstMs(70), HLChannelDataValue(5.0)});
        proxy.clearValue(HLMapIndex(0));
        proxy.updateValue(HLMapIndex(0), {tstMs(300), HLChannelDataValue(6.0)});
        QCOMPARE(target.log.mid(3), (QStringList{"2:clear", "2:6@300"}));
        proxy.updateValue(HLMapIndex(0), {tstMs(310), HLChannelDataValue(7.0)});
        proxy.clearValue(HLMapIndex(0));
        // Called directly instead of waiting for the timer. The value at 310 ms was held and then
        // dropped by the clear, so the expiry has nothing to deliver.
        proxy.onTimerExpiration();
        QCOMPARE(target.log.mid(3), (QStringList{"2:clear", "2:6@300", "2:clear"}));
    }

    void providerKinds_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("interpolate");
        // The flags stand in the order prevSample, nextSample, excludeEnd, prevSegment,
        // nextSegment. Values at an end look backwards in time, values at a start look forwards.
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("end") << HLTimeDataProviderPlugin::intervalEndValueId() << "HLDataProviderIntervalEndValue"
                             << false << QList<bool>{true, false, false, true, false};
        QTest::newRow("start") << HLTimeDataProviderPlugin::intervalStartValueId()
                               << "HLDataProviderIntervalStartValue" << false
                               << QList<bool>{false, true, false, false, true};
        QTest::newRow("session") << HLTimeDataProviderPlugin::sessionEndValueId() << "HLDataProviderSessionEndValue"
                                 << false << QList<bool>{true, false, false, true, false};
        // Interpolating at the start needs a sample on either side, so prevSample is added to
        // nextSample. The segment flags stay as they are without interpolation.
        QTest::newRow("start interpolated") << HLTimeDataProviderPlugin::intervalStartValueId()
                                            << "HLDataProviderIntervalStartValue" << true
                                            << QList<bool>{true, true, false, false, true};
    }

    void providerKinds()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, className);
        QFETCH(bool, interpolate);
        QFETCH(QList<bool>, flags);
        // Declared first and so destroyed last: the configuration and both schemes are created
        // with a pointer to it.
        HLConfig root;
        const HLTimeDataProviderPlugin *plugin = HLPluginFamily<HLTimeDataProviderPlugin>::instance().find(typeId);
        QVERIFY(plugin);
        std::unique_ptr<HLConfigTimeDataProviderSingleValue> config(plugin->createConfig(&root, nullptr));
        config->setInterpolationEn(interpolate);
        HLTimeValueIndicatorsDataProvider indicators(config.get());
        // The indicators' provider chooses the class from the configuration, and the parent check
        // below shows that it also owns the object it made.
        auto *provider = qobject_cast<HLTimeDataProviderSingleValue *>(indicators.provider());
        QVERIFY(provider);
        QCOMPARE(QString(provider->metaObject()->className()), className);
        QCOMPARE(provider->parent(), &indicators);
        const HLChannelsDataLoadOptions &o = provider->loadOptions();
        QCOMPARE((QList<bool>{o.prevSample, o.nextSample, o.excludeEnd, o.prevSegment, o.nextSegment}), flags);

        // Interpolation only for stored data.
        TstExecScheme live, stored;
        live.create(&root, HLExecModes::devAcq());
        stored.create(&root, HLExecModes::dataView());
        provider->connectToScheme(&live, QSharedPointer<HLExecSchemeCreateCtx>::create());
        QVERIFY(!provider->interpolator());
        // Connects to the second scheme without disconnecting from the first, so connecting must
        // decide on the interpolator anew each time.
        provider->connectToScheme(&stored, QSharedPointer<HLExecSchemeCreateCtx>::create());
        QCOMPARE(bool(provider->interpolator()), interpolate);
        provider->disconnectFromScheme();
        QVERIFY(!provider->interpolator());
        // The reader held the interpolator as its consumer: it goes with it.
        QVERIFY(!provider->hasStoredAccess());
    }

    void requestsFollowTheTime()
    {
        HLConfig root;
        TstExecScheme stored;
        stored.create(&root, HLExecModes::dataView());
        HLDataProviderIntervalEndValue end(nullptr, nullptr);
        HLDataProviderSessionEndValue session(nullptr, nullptr);
        // The casts give both elements of the braced list the same type, without which the loop
        // variable's type could not be deduced from it.
        for (HLTimeDataProviderSingleValue *p : {static_cast<HLTimeDataProviderSingleValue *>(&end),
                                                 static_cast<HLTimeDataProviderSingleValue *>(&session)}) {
            p->addChannelById("x");
            p->connectToScheme(&stored, QSharedPointer<HLExecSchemeCreateCtx>::create());
        }
        end.setTimeInterval(HLRelTimeInterval(secs(1), secs(5)));
        end.setTimeInterval(HLRelTimeInterval(secs(2), secs(5))); // same end: no new request
        QCOMPARE(TstStoredReader::last->ranges.size(), 0); // the session provider's reader came last
        // The first interval made request 1 and the second, with the same end, made none, so this
        // explicit request gets number 2.
        QCOMPARE(end.requestValue(), qint64(2)); // one request before this one
        QCOMPARE(end.time(), secs(5));

        // The end of a session does not depend on the interval, so the time stays invalid until
        // the session info supplies a length, here the 3 s from 10:00:00 to 10:00:03.
        session.setTimeInterval(HLRelTimeInterval(secs(1), secs(5)));
        QVERIFY(!session.time().isValid());
        HLExecSessionInfo info;
        info.timeResolver().startInterval(QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        info.timeResolver().stopIntervalAt(QDateTime(QDate(2026, 1, 1), QTime(10, 0, 3)));
        session.resetValue(&info);
        QCOMPARE(session.time(), info.timeResolver().totalLength());
        // Stops and waits for the background loads, so that none is still running when the
        // providers and the scheme are destroyed at the end of the function.
        stored.bgLauncher()->stopAll();
        stored.bgLauncher()->waitAll();
    }

    // A new session clears the indicators: the same interval, or the same experiment's end, is loaded again.
    void resetLoadsAgain_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::newRow("interval end") << HLTimeDataProviderPlugin::intervalEndValueId();
        QTest::newRow("experiment end") << HLTimeDataProviderPlugin::sessionEndValueId();
    }
    void resetLoadsAgain()
    {
        QFETCH(QString, typeId);
        HLConfig root;
        TstExecScheme stored;
        stored.create(&root, HLExecModes::dataView());
        std::unique_ptr<HLConfigTimeDataProviderSingleValue> config(
            HLPluginFamily<HLTimeDataProviderPlugin>::instance().find(typeId)->createConfig(&root, nullptr));
        HLTimeValueIndicatorsDataProvider indicators(config.get());
        Indicator shown;
        indicators.addIndicatorById("x", &shown, HLMapIndex(0));
        indicators.connectToScheme(&stored, QSharedPointer<HLExecSchemeCreateCtx>::create());
        HLExecSessionInfo info;
        info.timeResolver().startInterval(QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        info.timeResolver().stopIntervalAt(QDateTime(QDate(2026, 1, 1), QTime(10, 0, 30)));
        // The time expected in the request: the whole length of 30 s for the experiment's end, or
        // the end of the interval, 10 s, for the other provider.
        const HLRelTime at =
            typeId == HLTimeDataProviderPlugin::sessionEndValueId() ? info.timeResolver().totalLength() : secs(10);
        QCOMPARE(info.timeResolver().totalLength().toMs(), qint64(30000));
        for (int session = 1; session <= 2; ++session) {
            indicators.reset(&info);
            indicators.provider()->setTimeInterval(HLRelTimeInterval(secs(0), secs(10)));
            indicators.provider()->setTimeInterval(HLRelTimeInterval(secs(0), secs(10))); // no new load
            // Each pass must add exactly one range, although the interval is the same as before
            // and is set twice.
            QCOMPARE(TstStoredReader::last->ranges.size(), session);
            // A single value is requested as a range whose start and end are the same.
            QCOMPARE(TstStoredReader::last->ranges.last(), qMakePair(at, at));
            // The only entry added in a pass is the clear made by reset; no loaded value has
            // reached the indicator at this point.
            QCOMPARE(shown.log.size(), session);
            QCOMPARE(shown.log.last(), QString("0:clear"));
        }
        stored.bgLauncher()->stopAll();
        stored.bgLauncher()->waitAll();
    }

    void eventIndicatorLevels_data()
    {
        // The kind selects the case in the switch of the test below, and with it the type in which
        // the number is wrapped; 0 leaves the value empty.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("on");
        // Being different from zero is not enough for a real value: 0.5 is off, while -1.0 is on.
        // Times follow the same pattern in seconds, with 0.9 s off and 1 s on.
        QTest::newRow("real 0.5") << 1 << 0.5 << false;
        QTest::newRow("real -1") << 1 << -1.0 << true;
        QTest::newRow("real NaN") << 1 << std::nan("") << false;
        QTest::newRow("real inf") << 1 << HUGE_VAL << true;
        QTest::newRow("int 2") << 2 << 2.0 << true;
        QTest::newRow("bool") << 3 << 1.0 << true;
        QTest::newRow("time 0.9 s") << 4 << 0.9 << false;
        QTest::newRow("time 1 s") << 4 << 1.0 << true;
        QTest::newRow("counter") << 5 << 3.0 << true;
        QTest::newRow("none") << 0 << 1.0 << false;
    }

    void eventIndicatorLevels()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(bool, on);
        // Stays without a value for kind 0, whatever number the row holds.
        HLChannelDataValue v;
        switch (kind) {
        case 1: v = HLChannelDataValue(value); break;
        // The cast picks the integer constructor; passing the double itself would repeat case 1.
        case 2: v = HLChannelDataValue(qint32(value)); break;
        case 3: v = HLChannelDataValue(value != 0); break;
        case 4: v = HLChannelDataValue(secs(value)); break;
        case 5: v = HLChannelDataValue(Acq::DevInCntrData{quint16(value), 0}); break;
        default: break;
        }
        QCOMPARE(HLEventIndicator::level(v), on);
    }

    void eventIndicator()
    {
        HLEventIndicator indicator(nullptr);
        QSignalSpy spy(&indicator, &HLEventIndicator::stateChanged);
        indicator.updateValue(HLMapIndex(), {tstMs(1), HLChannelDataValue(true)});
        indicator.updateValue(HLMapIndex(), {tstMs(2), HLChannelDataValue(true)});
        indicator.clearValue(HLMapIndex());
        indicator.clearValue(HLMapIndex());
        // Four calls make two changes, off to on and on to off. Repeating a state or clearing an
        // indicator that is already off emits nothing.
        QCOMPARE(spy.size(), 2);
        QVERIFY(!indicator.state());
    }

    void eventSelector()
    {
        TstChGraph graph;
        TstChSource *src = graph.source(graph.event, "ev");
        QList<HLConfigChannel *> chs;
        // Owns the descriptions, while the channels hold raw pointers to them. Each is allocated
        // separately, so the pointers stay valid as the vector grows, and the vector outlives the
        // selector declared below.
        std::vector<std::unique_ptr<HLConfigEventDescr>> descrs;
        for (const auto &[name, severity] : QList<QPair<QString, int>>{{"A", 1}, {"B", 3}, {"N", -1}, {"C", 1}}) {
            TstChannel *ch = src->add(name, HLConfigChannelDirections::input(), HLChannelDataTypes::events());
            descrs.push_back(std::make_unique<HLConfigEventDescr>(&graph.cfg, tstLevelType(), severity));
            ch->descr.event = descrs.back().get();
            chs << ch;
        }
        // Added last, so leaving it out does not shift the entries of the others: A is 0, B is 1,
        // N is 2 and C is 3.
        chs << src->add("plain"); // no event description: no entry
        HLEventSelector selector(chs);
        QCOMPARE(selector.entryCount(), 4);
        QSignalSpy spy(&selector, &HLEventSelector::eventSelectionChanged);
        const auto feed = [&selector](int i, bool state, bool changed = true) {
            selector.processData(HLMapIndex(i), eventAt(10, state, changed));
        };
        const auto selections = [&spy] {
            QList<int> list;
            for (const auto &args : spy)
                list << args.at(0).toInt();
            return list;
        };
        // A is selected first, then B with its higher severity. When B turns off, A and C are both
        // on with severity 1, and A, the earlier entry, is taken.
        feed(0, true);
        feed(1, true);
        feed(3, true); // C has A's severity, below B
        feed(1, false);
        feed(3, true, false); // keep-alive: ignored
        QCOMPARE(selections(), (QList<int>{0, 1, 0}));
        feed(3, true); // same severity as the selected A: A stays
        feed(2, true);
        // With A off, the search finds C, entry 3. When C turns off as well, the result is -1,
        // meaning no selection, even though N is still on.
        feed(0, false); // C is still on
        feed(3, false); // N is on, but negative severities are never searched
        QCOMPARE(selections(), (QList<int>{0, 1, 0, 3, -1}));
        // N has to turn off first, because only turning on can select it; its earlier start came
        // while A was selected and had no effect.
        feed(2, false);
        feed(2, true); // nothing selected: N is taken when it turns on
        QCOMPARE(selections().last(), 2);
    }

private:
    // The factory that was set before the current test, from init until cleanup gives it back.
    HLChannelsDataStoredReader::Factory m_previous;
};

AXW_TEST_CLASS(TestTimeDataProvider)
#include "tst_timedataprovider.moc"
