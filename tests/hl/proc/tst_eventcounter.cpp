/*
 * Tests the event counter from its settings to its output samples. CounterFixture supplies one
 * channel of each counted kind and builds either the configuration alone or a single channel
 * instance; only the routing test goes through a whole module. An instance takes up to four
 * streams, numbered 0 for the counted channel, 1 for direction, 2 for reset and 3 for enable, and
 * emits the running count at a fixed interval. A sample can leave only when every assigned stream
 * has reached its time, so the tests deliver blocks in chosen orders and compare where the output
 * is cut as well as its values.
 */
#include "acq/core/acqlog.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/proc/hlprocchmoduleeventcounter.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/proc/proctestcounted.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Ticks per millisecond; the block times and spacings in the tests are multiples of it.
constexpr qint64 ms = HLRelTime::fractInMs;

struct CounterFixture : TstCountedFixture<HLProcChModuleEventCounterConfig>
{
    CounterFixture()
        : TstCountedFixture(HLProcChModulePlugin::eventCounterId())
    {}
    HLProcChModuleEventCounterChannelConfig *settings(const QString &id) const
    {
        return config->channelsConfig()->counterConfig(chs.value(id));
    }
    // Builds the instance directly on the configuration, without a module around it, so the caller
    // owns it and feeds it by itself. Set the parameters first: the update interval is already
    // judged during construction, as refusedInterval shows.
    std::unique_ptr<HLProcChModuleEventCounterChInst> instance(const QString &id) const
    {
        return std::make_unique<HLProcChModuleEventCounterChInst>(config, settings(id), chs.value(id));
    }
};

// A missing channel gives an empty key, so rows without a reset channel can be compared in the
// same way as the others.
QString channelKey(TstChannel *ch)
{
    return ch ? ch->configKey() : QString();
}
} // namespace

class TestEventCounter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void newModuleDefaults()
    {
        CounterFixture f;
        HLProcChModuleEventCounterParamConfig *p = f.config->counterParam();
        QVERIFY(p);
        QCOMPARE(f.config->calcParams().size(), 1);
        QCOMPARE(p->plugin()->paramId(), QStringLiteral("Counter"));
        QCOMPARE(p->valueStep(), 1.0);
        QCOMPARE(p->dt(), 0.1);
        QCOMPARE(p->manualRange()->minValue(), -1000.0);
        QCOMPARE(p->manualRange()->maxValue(), 1000.0);
        // Every counted kind is an input; each has settings with the defaults.
        QCOMPARE(f.config->input()->channels().size(), 5);
        HLProcChModuleEventCounterChannelConfig *s = f.settings("D");
        QVERIFY(s);
        QCOMPARE(s->initValue(), 0.0);
        // Edge types are shared objects, so the addresses are compared: it has to be the very same
        // entry.
        QCOMPARE(&s->edgeType(), &HLConfigEdgeTypes::rise());
        // A new counter has no sub-inputs and therefore counts up, without reset and without being
        // gated.
        QVERIFY(!s->dirChannel()->channel() && !s->resetChannel()->channel() && !s->enableChannel()->channel());
        QVERIFY(s->isCountedChannelDiscrete());
        QVERIFY(!f.settings("C")->isCountedChannelDiscrete());

        // The output: analog, the range's bounds and unit, one sample per update interval.
        HLConfigChannel *out = f.config->channelsSource()->channels().first();
        HLConfigChannelDataDescr *descr = out->dataDescr();
        QCOMPARE(&descr->dataType(), &HLChannelDataTypes::analog());
        QCOMPARE(descr->maxValue(), 1000.0);
        QCOMPARE(descr->dx(), 0.1);
        // The spy has to exist before setDt. The output channel's spacing must follow the
        // parameter and announce the change exactly once.
        QSignalSpy dx(descr, &HLConfigChannelDataDescr::dxChanged);
        p->setDt(0.2);
        QCOMPARE(dx.size(), 1);
        QCOMPARE(descr->dx(), 0.2);
    }

    void setters()
    {
        CounterFixture f;
        HLProcChModuleEventCounterParamConfig *p = f.config->counterParam();
        QSignalSpy changed(p, &HLConfigProcIntervalParam::dtChanged);
        // Zero, a negative value and NaN are refused. The last value is a different double than
        // 0.1 but too close to count as a change, so no signal may come for it either.
        for (double dt : {0.0, -1.0, std::nan(""), 0.1 + 1e-15})
            p->setDt(dt);
        QCOMPARE(p->dt(), 0.1);
        QCOMPARE(changed.size(), 0);
        // The step has to be positive; counting down is the job of the direction input, not of a
        // negative step.
        p->setValueStep(-2);
        p->setValueStep(0);
        QCOMPARE(p->valueStep(), 1.0);
        HLProcChModuleEventCounterChannelConfig *s = f.settings("D");
        // 1e-13 is too close to the present 0 to be taken as a new value. A negative start such as
        // -5 is allowed, unlike a negative step.
        s->setInitValue(1e-13);
        QCOMPARE(s->initValue(), 0.0);
        s->setInitValue(-5);
        QCOMPARE(s->initValue(), -5.0);
    }

    // A channel is never its own direction, reset or enable channel; level events may direct and enable,
    // momentary events only reset.
    void subInputCandidates()
    {
        CounterFixture f;
        HLProcChModuleEventCounterChannelConfig *s = f.settings("D");
        const QList<HLConfigChannel *> dir = s->dirChannel()->channelsRef()->channels();
        const QList<HLConfigChannel *> reset = s->resetChannel()->channelsRef()->channels();
        const QList<HLConfigChannel *> enable = s->enableChannel()->channelsRef()->channels();
        QVERIFY(!dir.contains(f.chs["D"]) && !reset.contains(f.chs["D"]) && !enable.contains(f.chs["D"]));
        // The offer depends on the kind of event: a direction needs a level that lasts, which a
        // momentary event does not have.
        QVERIFY(dir.contains(f.chs["R"]) && dir.contains(f.chs["L"]) && !dir.contains(f.chs["M"]));
        QVERIFY(enable.contains(f.chs["L"]) && !enable.contains(f.chs["M"]));
        QVERIFY(reset.contains(f.chs["R"]) && reset.contains(f.chs["L"]) && reset.contains(f.chs["M"]));
        // Counter data carry numbers instead of a level, and are offered neither as direction nor
        // as reset.
        QVERIFY(!dir.contains(f.chs["C"]) && !reset.contains(f.chs["C"]));
        // Makes sure that first() below has an element and that the check is not passed by an
        // empty list.
        QVERIFY(!f.config->channelsSource()->channels().isEmpty());
        // The module's own output must not be offered as its input, or it could be made to count
        // itself.
        QVERIFY(!f.config->input()->candidatesRef()->channels().contains(f.config->channelsSource()->channels().first()));
    }

    // Loading: garbage "Edge" gives rise, loaded values are kept unchecked; a document saved again is the same.
    void roundTrip()
    {
        CounterFixture f;
        HLProcChModuleEventCounterChannelConfig *s = f.settings("D");
        // Each value set here differs from its default, so one lost in saving or loading cannot go
        // unnoticed.
        s->setInitValue(2.5);
        s->setEdgeType(HLConfigEdgeTypes::both());
        s->dirChannel()->setChannel(f.chs["R"]);
        s->resetChannel()->setChannel(f.chs["M"]);
        f.config->counterParam()->setValueStep(0.5);
        QJsonObject first;
        f.config->save(first);
        QCOMPARE(first.value("Channels").toObject().value("ChannelsMappedCfg").toArray().size(), 5);

        // Saved, loaded into a new module, saved again: the same text, also for Python's json reader.
        auto *copy = qobject_cast<HLProcChModuleEventCounterConfig *>(
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::eventCounterId())->createConfig(&f.g.cfg));
        // owner deletes the new module; copy is just the typed view of it and is invalid once
        // owner is reset.
        std::unique_ptr<HLConfigProcChModule> owner(copy);
        AcqError err;
        copy->load(first, err);
        QVERIFY(err.isSuccess());
        QJsonObject second;
        copy->save(second);
        const QByteArray text = QJsonDocument(first).toJson(QJsonDocument::Compact);
        // Comparing compact text also catches keys that are added, dropped or written with another
        // number format.
        QCOMPARE(QJsonDocument(second).toJson(QJsonDocument::Compact), text);
        QString pyError;
        QCOMPARE(AxwTest::pythonJson(text, &pyError), text);
        QVERIFY2(pyError.isEmpty(), qPrintable(pyError));
        HLProcChModuleEventCounterChannelConfig *c = copy->channelsConfig()->counterConfig(f.chs["D"]);
        QVERIFY(c);
        // The loaded settings still never offer the counted channel.
        for (HLConfigChannelPtr *p : {c->dirChannel(), c->resetChannel(), c->enableChannel()}) {
            // The lists may be filled later through the event loop, so these checks poll while it
            // runs. Waiting for a channel that must be offered comes first, because an empty list
            // would pass the second check at once.
            QTRY_VERIFY_WITH_TIMEOUT(p->channelsRef()->channels().contains(f.chs["L"]), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(!p->channelsRef()->channels().contains(f.chs["D"]), 30000);
        }
        QCOMPARE(c->initValue(), 2.5);
        QCOMPARE(&c->edgeType(), &HLConfigEdgeTypes::both());
        QCOMPARE(c->dirChannel()->channel(), f.chs["R"]);
        QCOMPARE(c->resetChannel()->channel(), f.chs["M"]);
        QCOMPARE(copy->counterParam()->valueStep(), 0.5);

        // Garbage and a refused interval as stored.
        QJsonObject doc = first;
        // Qt's JSON getters return copies, so each changed element has to be written back level by
        // level, up to doc.
        QJsonArray params = doc["CalcParams"].toArray();
        QJsonObject param = params[0].toObject();
        param["dt"] = 0.0;
        params[0] = param;
        doc["CalcParams"] = params;
        QJsonObject chans = doc["Channels"].toObject();
        QJsonArray list = chans["ChannelsMappedCfg"].toArray();
        for (int i = 0; i < list.size(); ++i) {
            QJsonObject el = list[i].toObject();
            QJsonObject cfg = el["Config"].toObject();
            cfg["Edge"] = "edge_type_sideways";
            el["Config"] = cfg;
            list[i] = el;
        }
        chans["ChannelsMappedCfg"] = list;
        doc["Channels"] = chans;
        copy->load(doc, err);
        // Loading keeps the 0 that setDt would refuse. The instance has to deal with such an
        // interval, which refusedInterval checks.
        QCOMPARE(copy->counterParam()->dt(), 0.0);
        // The edge type was "both" before this load, so rise shows that the unknown text is
        // replaced by the default and the old value is not kept. The settings are looked up again
        // because the load may have replaced them.
        QCOMPARE(&copy->channelsConfig()->counterConfig(f.chs["D"])->edgeType(), &HLConfigEdgeTypes::rise());
        owner.reset();
    }

    // dt 1 ms unless said otherwise; counted channel, sub-input channels by id; output "<first ms>:v,v,..".
    void count_data()
    {
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<double>("init");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("dt");
        QTest::addColumn<TstFeed>("feed");
        QTest::addColumn<QString>("out");

        auto disc = [](qint64 t0, qint64 dt, const QString &bits) { return tstDiscrete(t0, dt, bits); };
        // Rises at 2 ms and 5 ms take 5 to 7. The second block ends at 98 ms, so the sample at 100
        // ms has to wait for the third block, which reaches it.
        QTest::newRow("rise, dt 0.1 s: emitted once data reach the sample")
            << "D" << "" << "" << "" << "edge_type_rise" << 5.0 << 1.0 << 0.1
            << TstFeed()
                   .add(0, 0, tstDiscrete(0, ms, "0 0 1 1 0 1"))
                   .add(0, 0, tstDiscrete(6 * ms, ms, QString("0 ").repeated(93)))
                   .add(0, 0, tstDiscrete(99 * ms, ms, "0 0"))
            << "0:5 100:7";
        // The first level is 1 but is no edge, as nothing came before it; the changes at 1, 3 and
        // 5 ms count.
        QTest::newRow("both edges")
            << "D" << "" << "" << "" << "edge_type_both" << 0.0 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstDiscrete(0, ms, "1 0 0 1 1 0")) << "0:0,1,1,2,2,3";
        // The last level must be carried from block to block: nothing changes at the cuts before 2
        // ms and 4 ms, so only the falls at 1 ms and 5 ms count.
        QTest::newRow("fall edge, blocks of two")
            << "D" << "" << "" << "" << "edge_type_fall" << 0.0 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstSplit(0, ms, "1 0 0 1 1 0", 2, disc)) << "0:0,1 2:1,1 4:1,2";
        // Neither the deactivation at 1 ms nor the event at 2 ms with its last argument false
        // counts. The second event at 3 ms has a stamp already taken and is dropped.
        QTest::newRow("events: activations only")
            << "L" << "" << "" << "" << "edge_type_rise" << 0.0 << 1.0 << 0.001
            << TstFeed()
                   .add(0, 0, tstEvent(0, true))
                   .add(0, 0, tstEvent(ms, false))
                   .add(0, 0, tstEvent(2 * ms, true, false))
                   .add(0, 0, tstEvent(3 * ms, true))
                   .add(0, 0, tstEvent(3 * ms, true))
            << "0:1 1:1 2:1 3:2";
        // Counter data add their number times the step: 3 * 0.5 = 1.5, then nothing, then 2 * 0.5
        // more.
        QTest::newRow("counter 3 0 2, step 0.5")
            << "C" << "" << "" << "" << "edge_type_rise" << 0.0 << 0.5 << 0.001
            << TstFeed().add(0, 0, tstCounter(0, ms, "3 0 2")) << "0:1.5,1.5,2.5";
        // Direction 0 counts down: -999.5 - 1 would be -1000.5 and is held at the range's minimum,
        // -1000, where the next edge leaves it.
        QTest::newRow("down from -999.5 stops at the minimum")
            << "D" << "R" << "" << "" << "edge_type_rise" << -999.5 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstDiscrete(0, ms, "0 1 0 1")).add(0, 1, tstDiscrete(0, ms, "0 0 0 0"))
            << "0:-999.5,-1000,-1000,-1000";
        // 990 + 6 = 996, and the next 6 would give 1002, which is cut to 1000.
        QTest::newRow("up stops at the maximum")
            << "C" << "" << "" << "" << "edge_type_rise" << 990.0 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstCounter(0, ms, "6 6")) << "0:996,1000";
        // The edges at 1 ms and 2 ms are lost. Enable rises at 3 ms together with an edge and is
        // applied first, so that edge already counts.
        QTest::newRow("enable at 0 until it rises")
            << "D" << "" << "" << "R" << "edge_type_both" << 0.0 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstDiscrete(0, ms, "0 1 0 1 0")).add(0, 3, tstDiscrete(0, ms, "0 0 0 1 1"))
            << "0:0,0,0,1,2";
        // The edge at 1 ms gives 11, the reset at 2 ms sets 10 and suppresses the edges at 2 and 3
        // ms. At 4 ms the falling reset sets 10 again before the edge of the same tick makes it
        // 11.
        QTest::newRow("level reset holds the initial value, sets it again on its fall")
            << "D" << "" << "R" << "" << "edge_type_both" << 10.0 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstDiscrete(0, ms, "0 1 0 1 0 1")).add(0, 2, tstDiscrete(0, ms, "0 0 1 1 0 0"))
            << "0:10,11,10,10,11,12";
        // The other order would leave 10. A momentary reset has no level and so does not suppress
        // the count that follows it.
        QTest::newRow("count and momentary reset at one tick: reset first")
            << "L" << "" << "M" << "" << "edge_type_rise" << 10.0 << 1.0 << 0.001
            << TstFeed().add(0, 0, tstEvent(0, true)).add(0, 2, tstEvent(0, true))
            << "0:11";
        // In contrast to the momentary reset, the level is already 1 when the event at 1 ms is
        // judged, so the value stays 10.
        QTest::newRow("count and level reset rising at one tick: suppressed")
            << "L" << "" << "R" << "" << "edge_type_rise" << 10.0 << 1.0 << 0.001
            << TstFeed()
                   .add(0, 0, tstEvent(0, true))
                   .add(0, 2, tstDiscrete(0, ms, "0"))
                   .add(0, 0, tstEvent(ms, true))
                   .add(0, 2, tstDiscrete(ms, ms, "1"))
            << "0:11 1:10";
        // The first counted block waits for the direction, which then reaches 105 ms and releases
        // the samples at 0 and 100 ms together; the edge at 100 ms belongs to the latter. The
        // sample at 200 ms waits again until the direction has passed it.
        QTest::newRow("edge at the end of a pass counts in that sample")
            << "D" << "R" << "" << "" << "edge_type_rise" << 0.0 << 1.0 << 0.1
            << TstFeed()
                   .add(0, 0, tstDiscrete(0, 10 * ms, "0 0 0 0 0 0 0 0 0 0 1"))
                   .add(0, 1, tstDiscrete(0, ms, QString("1 ").repeated(106)))
                   .add(0, 0, tstDiscrete(110 * ms, 10 * ms, "1 1 1 1 1 1 1 1 1 1"))
                   .add(0, 1, tstDiscrete(106 * ms, ms, QString("1 ").repeated(100)))
            << "0:0,1 200:1";
        // The repeated samples at 0 and 1 ms are dropped and the empty block changes nothing. The
        // value 1 is held over the gap from 2 to 5 ms, and the rise at 6 ms makes 2. The break
        // neither resets the count nor cuts the output.
        QTest::newRow("late, duplicate and empty blocks, a break, a gap")
            << "D" << "" << "" << "" << "edge_type_rise" << 0.0 << 1.0 << 0.001
            << TstFeed()
                   .add(0, 0, tstDiscrete(0, ms, "0 1"))
                   .add(0, 0, tstDiscrete(0, ms, "0 1"))
                   .add(0, 0, tstDiscrete(ms, ms, "1"))
                   .add(0, 0, tstDiscrete(2 * ms, ms, ""))
                   .addBreak(0)
                   .add(0, 0, tstDiscrete(5 * ms, ms, "0 1"))
            << "0:0,1 2:1,1,1,1,2";
    }
    void count()
    {
        QFETCH(QString, counted);
        QFETCH(QString, dir);
        QFETCH(QString, reset);
        QFETCH(QString, enable);
        QFETCH(QString, edge);
        QFETCH(double, init);
        QFETCH(double, step);
        QFETCH(double, dt);
        QFETCH(TstFeed, feed);
        QFETCH(QString, out);

        CounterFixture f;
        HLProcChModuleEventCounterChannelConfig *s = f.settings(counted);
        s->setEdgeType(*findEnumValue(edge, HLConfigEdgeTypes::all()));
        s->setInitValue(init);
        s->dirChannel()->setChannel(f.chs.value(dir));
        s->resetChannel()->setChannel(f.chs.value(reset));
        s->enableChannel()->setChannel(f.chs.value(enable));
        // Shows that the assignment was accepted; a channel that was refused would otherwise run
        // the row without its reset.
        QCOMPARE(channelKey(f.chs.value(reset)), s->resetChannel()->channelKey());
        f.config->counterParam()->setValueStep(step);
        f.config->counterParam()->setDt(dt);

        auto inst = f.instance(counted);
        TstFrameLog log(inst.get(), ms);
        int breaks = 0;
        connect(inst.get(), &HLChannelsDataSource::chDataSegmentBreak, [&breaks] { ++breaks; });
        tstDeliver(feed, inst.get());
        QStringList blocks;
        for (const HLChannelDataConstPtr &b : log.blocks)
            blocks << TstFrameLog::blockText(b, ms);
        QCOMPARE(blocks.join(' '), out);
        // A step without a block is a segment break, and each one on the counted input has to be
        // passed on exactly once.
        int expectedBreaks = 0;
        for (const TstFeedStep &st : feed.steps())
            expectedBreaks += st.block ? 0 : 1;
        QCOMPARE(breaks, expectedBreaks);
    }

    // Random discrete levels on all four sub-inputs, each cut into blocks of its own random sizes and
    // delivered interleaved, against a plain loop over the samples: the same value at every 10 ms. Counted
    // edges between other inputs' changes are taken in runs; ties keep the order reset, direction, enable,
    // count.
    void matchesPlainLoop()
    {
        constexpr int n = 3000;
        quint32 seed = 11;
        // A fixed seed and unsigned wraparound give the same data in each run. The low 8 bits are
        // dropped because in such a generator they repeat after short periods.
        const auto random = [&seed](int below) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % quint32(below));
        };
        // Chance in percent that a level flips at a sample, in stream order. The counted input
        // changes often and the others rarely, which gives long runs of edges between their
        // changes.
        const int percents[4] = {30, 3, 1, 2};
        std::vector<QString> bits(4);
        for (int sub = 0; sub < 4; ++sub) {
            bool level = random(2) != 0;
            for (int i = 0; i < n; ++i) {
                level ^= random(100) < percents[sub];
                bits[std::size_t(sub)] += level ? "1 " : "0 ";
            }
            // Each sample takes two characters, so sample i stands at 2 * i; only the final blank
            // is removed.
            bits[std::size_t(sub)].chop(1);
        }

        CounterFixture f;
        HLProcChModuleEventCounterChannelConfig *s = f.settings("D");
        s->setEdgeType(HLConfigEdgeTypes::both());
        s->setInitValue(3.0);
        // One channel serves all three roles. That is enough here, since processData is told the
        // stream by its number, and each number gets its own bits below.
        s->dirChannel()->setChannel(f.chs.value("R"));
        s->resetChannel()->setChannel(f.chs.value("R"));
        s->enableChannel()->setChannel(f.chs.value("R"));
        f.config->counterParam()->setValueStep(0.5);
        f.config->counterParam()->setDt(0.01);
        auto inst = f.instance("D");
        for (int sub = 0; sub < 4; ++sub)
            QVERIFY(inst->inputChannel(sub));
        QVector<double> out;
        connect(inst.get(), &HLChannelsDataSource::chDataReceived, [&out](const HLChannelDataConstList &list) {
            out += static_cast<const HLChannelAnalogData *>(list.first().data())->samples();
        });
        std::vector<int> at(4, 0);
        // Takes the streams in turn, with 1 to 300 samples per block, until all are used up.
        // Streams therefore run ahead of each other by varying amounts, and the instance has to
        // hold data back.
        for (int sub = 0; std::any_of(at.begin(), at.end(), [](int a) { return a < n; }); sub = (sub + 1) % 4) {
            int &a = at[std::size_t(sub)];
            if (a >= n)
                continue;
            const int size = std::min(n - a, 1 + random(300));
            // size samples take 2 * size - 1 characters: a = 3 and size = 2 read 3 characters from
            // position 6.
            inst->processData(HLMapIndex(0, sub),
                              tstDiscrete(a * ms, ms, bits[std::size_t(sub)].mid(2 * a, 2 * size - 1)));
            a += size;
        }

        QVector<double> expected;
        const auto bit = [&bits](int sub, int i) { return bits[std::size_t(sub)].at(2 * i) == '1'; };
        // Starting from the first sample's own level keeps it from being counted as an edge.
        bool counted = bit(0, 0);
        bool up = true;
        bool reset = false;
        bool enabled = false;
        double value = 3.0;
        for (int i = 0; i < n; ++i) {
            // Both the rise and the fall of the reset set the initial value, and this must come
            // before the count at the same sample.
            if (bit(2, i) != reset) {
                reset = !reset;
                value = 3.0;
            }
            up = bit(1, i);
            enabled = bit(3, i);
            if (bit(0, i) != counted) {
                counted = !counted;
                if (!reset && enabled)
                    value = std::clamp(value + (up ? 0.5 : -0.5), -1000.0, 1000.0);
            }
            // Samples are 1 ms apart and the interval is 10 ms, so the value is taken at every
            // tenth sample, after that sample's own changes.
            if (i % 10 == 0)
                expected << value;
        }
        // Exact comparison is right here: 3.0, the steps of 0.5 and the limits have exact binary
        // values.
        QCOMPARE(out, expected);
    }

    // An update interval below one tick: the instance takes nothing and sends nothing; one log line names the
    // module and the channel.
    void refusedInterval_data()
    {
        QTest::addColumn<double>("dt");
        QTest::newRow("0") << 0.0;
        QTest::newRow("1e-12") << 1e-12;
        QTest::newRow("-1") << -1.0;
        QTest::newRow("NaN") << std::nan("");
    }
    void refusedInterval()
    {
        QFETCH(double, dt);
        CounterFixture f;
        // setDt refuses such values, so the interval gets in through a stored document, which is
        // loaded unchecked.
        const QJsonObject doc = tstWithStoredDt(f.config, dt);
        AcqError err;
        f.config->load(doc, err);

        // Placed after the load and before the instance, so it sees just the line written during
        // construction.
        QSignalSpy log(Acq::Log::instance(), &Acq::Log::message);
        auto inst = f.instance("D");
        QCOMPARE(log.size(), 1);
        const QString text = log.at(0).at(0).value<QSharedPointer<Acq::LogMessage>>()->text();
        QVERIFY2(text.contains(f.config->displayName()) && text.contains(f.chs["D"]->displayFullName()),
                 qPrintable(text));
        QVERIFY(inst->isRefused());
        // A refused instance does not even ask for its counted channel.
        QVERIFY(!inst->inputChannel(0));
        TstFrameLog out(inst.get(), ms);
        inst->processData(HLMapIndex(0, 0), tstDiscrete(0, ms, "0 1 0 1"));
        // More than a second of data, far beyond one ordinary interval, must still give no output.
        inst->processData(HLMapIndex(0, 0), tstDiscrete(4 * ms, ms, QString("1 ").repeated(1000)));
        QVERIFY(out.blocks.isEmpty());
    }

    // The module routes by input number and sub-input; an input without a counted kind takes no sub-inputs.
    void moduleRoutes()
    {
        CounterFixture f;
        f.config->counterParam()->setDt(0.001);
        f.settings("D")->dirChannel()->setChannel(f.chs["R"]);
        std::unique_ptr<HLProcChModule> module(HLProcChModule::createModule(f.config));
        auto *m = qobject_cast<HLProcChModuleInstPerCh *>(module.get());
        QVERIFY(m);
        QCOMPARE(m->instances().size(), 5);
        // The position among the inputs is looked up, since it is what the first part of
        // HLMapIndex addresses.
        const int d = f.config->input()->channels().indexOf(f.chs["D"]);
        auto *inst = qobject_cast<HLProcChModuleEventCounterChInst *>(m->instances().at(d));
        QCOMPARE(inst->inputChannel(1), f.chs["R"]);
        TstFrameLog log(inst, ms);
        module->processData(HLMapIndex(d, 0), tstDiscrete(0, ms, "0 1 1"));
        // The counted data alone give nothing, as the assigned direction has not yet reached 0 ms;
        // its block then releases all three samples.
        QVERIFY(log.blocks.isEmpty());
        module->processData(HLMapIndex(d, 1), tstDiscrete(0, ms, "1 1 1"));
        QCOMPARE(log.text, QStringLiteral("0:0,1,1"));

        // Without a counted channel (or settings) nothing is taken, the assigned sub-inputs neither.
        HLProcChModuleEventCounterChInst orphan(f.config, f.settings("D"), nullptr);
        for (int sub = 0; sub < HLProcChModuleEventCounterChInst::SubInputCount; ++sub)
            QVERIFY(!orphan.inputChannel(sub));
        TstFrameLog none(&orphan, ms);
        orphan.processData(HLMapIndex(0, 1), tstDiscrete(0, ms, "1 0 1"));
        QVERIFY(none.blocks.isEmpty());
        // With null settings the counted channel is still taken; only the sub-inputs are missing.
        HLProcChModuleEventCounterChInst defaults(f.config, nullptr, f.chs["D"]);
        QCOMPARE(defaults.inputChannel(0), f.chs["D"]);
        QVERIFY(!defaults.inputChannel(1));
    }
};

AXW_TEST_CLASS(TestEventCounter)
#include "tst_eventcounter.moc"
