/*
 * Tests the module that counts events per interval, from configuration to output. IntervalFixture
 * builds the configuration and single instances, count() feeds one instance per row and compares
 * its blocks as text. Unlike a running counter, the value starts again from zero for each
 * interval: the sample at time t holds the events after t - dt up to and including t, weighted by
 * the step and limited by the range's maximum. A sample is emitted as soon as the data show that
 * its interval is over, so the rows also fix how samples are grouped into blocks.
 */
#include "acq/core/acqlog.h"
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/proc/hlprocchmoduleeventsperinterval.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/proc/proctestcounted.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {
constexpr qint64 ms = HLRelTime::fractInMs;

struct IntervalFixture : TstCountedFixture<HLProcChModuleEventsPerIntervalConfig>
{
    IntervalFixture()
        : TstCountedFixture(HLProcChModulePlugin::eventsPerIntervalId())
    {}
    HLProcChModuleEventsPerIntervalChannelConfig *settings(const QString &id) const
    {
        return config->channelsConfig()->intervalConfig(chs.value(id));
    }
    // Builds an instance without a module, owned by the caller. Settings and interval must be in
    // place before, since the interval is judged during construction.
    std::unique_ptr<HLProcChModuleEventsPerIntervalChInst> instance(const QString &id) const
    {
        return std::make_unique<HLProcChModuleEventsPerIntervalChInst>(config, settings(id), chs.value(id));
    }
};
} // namespace

class TestEventsPerInterval : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Defaults, the setters' refusals, garbage on load, and a document saved again unchanged.
    void configuration()
    {
        IntervalFixture f;
        HLProcChModuleEventsPerIntervalParamConfig *p = f.config->counterParam();
        QVERIFY(p);
        QCOMPARE(p->plugin()->paramId(), QStringLiteral("counter"));
        QCOMPARE(p->dt(), 0.1);
        QCOMPARE(p->manualRange()->minValue(), 0.0);
        QCOMPARE(p->manualRange()->maxValue(), 1000.0);
        HLProcChModuleEventsPerIntervalChannelConfig *s = f.settings("D");
        QCOMPARE(s->valueStep(), 1.0);
        QCOMPARE(&s->edgeType(), &HLConfigEdgeTypes::rise());
        // Zero is refused, and 1 + 1e-15, though a different double, is too close to 1 to be taken
        // as a change.
        s->setValueStep(0);
        s->setValueStep(1.0 + 1e-15);
        QCOMPARE(s->valueStep(), 1.0);
        // Step and edge are moved off their defaults so that the comparison after loading proves
        // something.
        s->setValueStep(2.5);
        s->setEdgeType(HLConfigEdgeTypes::fall());
        QCOMPARE(&f.config->channelsSource()->channels().first()->dataDescr()->dataType(), &HLChannelDataTypes::analog());

        QJsonObject first;
        f.config->save(first);
        std::unique_ptr<HLConfigProcChModule> copy(
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::eventsPerIntervalId())->createConfig(&f.g.cfg));
        AcqError err;
        copy->load(first, err);
        QVERIFY(err.isSuccess());
        QJsonObject second;
        copy->save(second);
        const QByteArray text = QJsonDocument(first).toJson(QJsonDocument::Compact);
        // Saving the loaded copy must give the same text, so no key may be lost, added or
        // formatted differently.
        QCOMPARE(QJsonDocument(second).toJson(QJsonDocument::Compact), text);
        QString pyError;
        QCOMPARE(AxwTest::pythonJson(text, &pyError), text);
        auto *c = qobject_cast<HLProcChModuleEventsPerIntervalConfig *>(copy.get());
        QCOMPARE(c->channelsConfig()->intervalConfig(f.chs["D"])->valueStep(), 2.5);
        QCOMPARE(&c->channelsConfig()->intervalConfig(f.chs["D"])->edgeType(), &HLConfigEdgeTypes::fall());

        QJsonObject doc = first;
        QJsonObject chans = doc["Channels"].toObject();
        QJsonArray list = chans["ChannelsMappedCfg"].toArray();
        // This has to be the entry of "D", the channel checked below; with another entry changed,
        // the load would bring back its 2.5 and fall.
        QJsonObject el = list[0].toObject();
        QJsonObject cfg = el["Config"].toObject();
        // A number in place of the text, and a missing step, must both lead to the defaults. The
        // copy held fall and 2.5 until now, so values left from the first load would show.
        cfg["Edge"] = 7;
        cfg.remove("ValueStep");
        el["Config"] = cfg;
        list[0] = el;
        chans["ChannelsMappedCfg"] = list;
        doc["Channels"] = chans;
        // The getters above return copies, so only the doc written back level by level carries the
        // changes.
        copy->load(doc, err);
        HLProcChModuleEventsPerIntervalChannelConfig *d = c->channelsConfig()->intervalConfig(f.chs["D"]);
        QCOMPARE(&d->edgeType(), &HLConfigEdgeTypes::rise());
        QCOMPARE(d->valueStep(), 1.0);
        // Destroys the loaded module while the fixture's graph, on which it was created, still
        // exists; c and d are invalid from here.
        copy.reset();
    }

    // Output "<first ms>:v,v,..." per block.
    void count_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("dt");
        QTest::addColumn<double>("max");
        QTest::addColumn<TstFeed>("feed");
        QTest::addColumn<QString>("out");

        // Rises at 50 and 150 ms give 1 at 100 and 200 ms, and the third interval has none. Those
        // at 320 and 340 ms belong to the sample at 400 ms, which must wait for the second block
        // to reach that time.
        QTest::newRow("first block ends at 0.35 s: samples up to 0.3 s, the rest at 0.4 s")
            << "D" << "edge_type_rise" << 1.0 << 0.1 << 1000.0
            << TstFeed()
                   .add(0, 0,
                        tstDiscrete(0, 10 * ms,
                                    "0 0 0 0 0 1 1 1 1 1 0 0 0 0 0 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 1"))
                   .add(0, 0, tstDiscrete(360 * ms, 10 * ms, "0 0 0 0 0"))
            << "0:0,1,1,0 400:2";
        // The block starts at 1 ms, which already settles the sample at 0. All 25 events fall in
        // the interval up to 100 ms, and their sum is cut to 10.
        QTest::newRow("25 events, maximum 10")
            << "C" << "edge_type_rise" << 1.0 << 0.1 << 10.0
            << TstFeed()
                   .add(0, 0, tstCounter(ms, ms, QString("1 ").repeated(25)))
                   .add(0, 0, tstCounter(26 * ms, ms, QString("0 ").repeated(75)))
            << "0:0 100:10";
        // The event at 450 ms closes four intervals at once: the first holds the event from 50 ms,
        // the other three are empty. It is itself counted at 500 ms, once the event at 520 ms has
        // shown that this interval is over.
        QTest::newRow("a gap: zero samples in one block")
            << "L" << "edge_type_rise" << 1.0 << 0.1 << 1000.0
            << TstFeed().add(0, 0, tstEvent(50 * ms, true)).add(0, 0, tstEvent(450 * ms, true)).add(0, 0, tstEvent(520 * ms, true))
            << "0:0 100:1,0,0,0 500:1";
        // The second event at 50 ms is dropped. The one at exactly 200 ms still belongs to the
        // sample at 200 ms, together with 120 ms.
        QTest::newRow("a repeated event stamp is not counted")
            << "L" << "edge_type_rise" << 1.0 << 0.1 << 1000.0
            << TstFeed()
                   .add(0, 0, tstEvent(50 * ms, true))
                   .add(0, 0, tstEvent(50 * ms, true))
                   .add(0, 0, tstEvent(120 * ms, true))
                   .add(0, 0, tstEvent(200 * ms, true))
            << "0:0 100:1 200:2";
        // The deactivation and the event with its last argument false add nothing, but their times
        // still move the output forward.
        QTest::newRow("momentary events: activations only")
            << "M" << "edge_type_rise" << 2.0 << 0.001 << 1000.0
            << TstFeed().add(0, 0, tstEvent(0, true)).add(0, 0, tstEvent(ms, false)).add(0, 0, tstEvent(2 * ms, true, false))
            << "0:2 1:0 2:0";
        // The leading 1 is no edge, as no level came before it; changes at 1, 3 and 5 ms give 0.5
        // each.
        QTest::newRow("both edges")
            << "D" << "edge_type_both" << 0.5 << 0.001 << 1000.0
            << TstFeed().add(0, 0, tstDiscrete(0, ms, "1 0 0 1 1 0")) << "0:0,0.5,0,0.5,0,0.5";
        QTest::newRow("fall edge")
            << "D" << "edge_type_fall" << 0.5 << 0.001 << 1000.0
            << TstFeed().add(0, 0, tstDiscrete(0, ms, "1 0 0 1 1 0")) << "0:0,0.5,0,0,0,0.5";
        // Each number is multiplied by the step: 3 * 0.5 = 1.5 and 2 * 0.5 = 1, with no carry from
        // one sample to the next.
        QTest::newRow("counter weights")
            << "C" << "edge_type_rise" << 0.5 << 0.001 << 1000.0 << TstFeed().add(0, 0, tstCounter(0, ms, "3 0 2"))
            << "0:1.5,0,1";
    }
    void count()
    {
        QFETCH(QString, channel);
        QFETCH(QString, edge);
        QFETCH(double, step);
        QFETCH(double, dt);
        QFETCH(double, max);
        QFETCH(TstFeed, feed);
        QFETCH(QString, out);

        IntervalFixture f;
        HLProcChModuleEventsPerIntervalChannelConfig *s = f.settings(channel);
        s->setEdgeType(*findEnumValue(edge, HLConfigEdgeTypes::all()));
        s->setValueStep(step);
        f.config->counterParam()->setDt(dt);
        // The range's maximum acts as a limit on the value itself, so it has to be set before the
        // instance runs.
        f.config->counterParam()->manualRange()->setMaxValue(max);
        auto inst = f.instance(channel);
        TstFrameLog log(inst.get(), ms);
        tstDeliver(feed, inst.get());
        QStringList blocks;
        for (const HLChannelDataConstPtr &b : log.blocks)
            blocks << TstFrameLog::blockText(b, ms);
        QCOMPARE(blocks.join(' '), out);
    }

    // An interval of zero or below one tick could never advance the output time. The instance has
    // to say so once in the log and then ignore its data.
    void refusedInterval()
    {
        for (double dt : {0.0, 1e-12}) {
            IntervalFixture f;
            AcqError err;
            // The value goes in through a stored document, because loading keeps an interval as it
            // stands.
            f.config->load(tstWithStoredDt(f.config, dt), err);
            QSignalSpy log(Acq::Log::instance(), &Acq::Log::message);
            auto inst = f.instance("D");
            QCOMPARE(log.size(), 1);
            QVERIFY(inst->isRefused());
            TstFrameLog out(inst.get(), ms);
            // A whole second of data with 500 rises, which must all be ignored.
            inst->processData(HLMapIndex(), tstDiscrete(0, ms, QString("0 1 ").repeated(500)));
            QVERIFY(out.blocks.isEmpty());
        }
    }
};

AXW_TEST_CLASS(TestEventsPerInterval)
#include "tst_eventsperinterval.moc"
