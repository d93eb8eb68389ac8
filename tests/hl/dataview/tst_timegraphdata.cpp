#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/dataview/graphtestkinds.h"

#include <cmath>
#include <limits>
#include <random>

namespace {
const qint64 sec = HLRelTime::fractInSec;

// Two channels of a graph (C0 analog, C1 discrete) and a plot to draw them on.
struct ChannelFixture
{
    explicit ChannelFixture(double dx = 0.001)
        : f(2)
        , element(new HLConfigDataviewLayoutElement(f.layout, "G"))
        , graph(new TstGraph(element, f.input))
    {
        element->setElementConfig(graph);
        f.g.sources.first()->ch(0)->descr.setDx(dx);
        f.g.sources.first()->ch(1)->descr.type = &HLChannelDataTypes::discrete();
        f.g.sources.first()->ch(1)->descr.setDx(dx);
    }
    ~ChannelFixture()
    {
        delete plot;
        delete element;
    }
    HLTimeGraphPlotChannel *make(int index)
    {
        HLConfigChannel *channel = f.g.sources.first()->ch(index);
        auto *config = qobject_cast<HLConfigGraphChannel *>(graph->channels()->chConfig(channel));
        return new HLTimeGraphPlotChannel(plot, *config, channel, plot->yAxis, nullptr);
    }

    TstGraphFixture f;
    HLConfigDataviewLayoutElement *element;
    TstGraph *graph;
    TstPlot *plot = new TstPlot;
};

HLChannelDataConstPtr analog(qint64 t0, qint64 dt, const QVector<double> &v, qint32 flags = 0)
{
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(t0), HLRelTime(dt), v, flags));
}

HLChannelDataConstPtr discrete(qint64 t0, qint64 dt, const QString &states, qint32 flags = 0)
{
    QByteArray bits((states.size() + 7) / 8, 0);
    for (int i = 0; i < states.size(); ++i)
        if (states.at(i) == '1')
            bits[i / 8] = char(quint8(bits.at(i / 8)) | (1 << (i % 8)));
    return HLChannelDataConstPtr(new HLChannelDiscreteData(HLRelTime(t0), HLRelTime(dt), bits, states.size(), 0, flags));
}

// "key:value" for every point, keys in ticks (or in units of perSecond, rounded), NaN as "nan".
QStringList points(const QCPGraphDataContainer &c, double perSecond = double(sec))
{
    QStringList out;
    for (auto it = c.constBegin(); it != c.constEnd(); ++it)
        out << QString("%1:%2").arg(qRound64(it->key * perSecond)).arg(std::isnan(it->value) ? QString("nan")
                                                                                             : QString::number(it->value));
    return out;
}

QStringList curve(HLTimeGraphPlotChannel *ch)
{
    ch->processNewDataQueue();
    return points(*ch->graph()->data());
}
} // namespace

class TestTimeGraphData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // 100 kHz in a 1 s view: m = 25, one (min, max) pair per 50 samples in time order, as numpy finds them.
    void analogAgainstNumpy()
    {
        ChannelFixture fx(1e-5);
        HLTimeGraphPlotChannel *ch = fx.make(0);
        QVERIFY(ch->setTimeSpan(HLRelTime(sec)));
        QCOMPARE(ch->m(), 25);
        const qint64 dt = ch->dt().fractCnt();
        QCOMPARE(dt, sec / 100000);

        std::mt19937 gen(61);
        std::normal_distribution<double> noise;
        QVector<double> x(100000);
        for (double &v : x)
            v = noise(gen);
        const qint64 t0 = 5 * sec;
        for (int i = 0; i < x.size(); i += 777) {
            const QVector<double> part = x.mid(i, 777);
            ch->addData(*analog(t0 + i * dt, dt, part, i + 777 >= x.size() ? 0 : 1));
        }
        ch->processNewDataQueue();
        const QCPGraphDataContainer &c = *ch->graph()->data();
        QCOMPARE(c.size(), 4000);

        QString error;
        const QVector<double> ref = AxwTest::python(
            "x = inp.reshape(-1, 50)\n"
            "a = x.argmin(axis=1); b = x.argmax(axis=1)\n"
            "first = np.minimum(a, b); second = np.maximum(a, b)\n"
            "rows = np.arange(len(x))\n"
            "res = np.stack([rows * 50 + first, x[rows, first], rows * 50 + second, x[rows, second]], axis=1)\n"
            "out(res.ravel())\n",
            {}, x, &error);
        QVERIFY2(!ref.isEmpty(), qPrintable(error));
        QCOMPARE(ref.size(), 4000 * 2);
        int i = 0;
        for (auto it = c.constBegin(); it != c.constEnd(); ++it, i += 2) {
            const qint64 t = t0 + qint64(ref.at(i)) * dt;
            QCOMPARE(qRound64(it->key * double(sec)), t);
            QCOMPARE(it->value, ref.at(i + 1));
        }
    }

    // Decimation factor by view span: about 8000 points per view; a channel without sample interval has none.
    void timeSpan_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<qint64>("span");
        QTest::addColumn<int>("m");
        QTest::addColumn<bool>("changed");
        QTest::newRow("under 4000 dt") << 1e-5 << qint64(3999) * sec / 100000 << 1 << false;
        QTest::newRow("8000 dt") << 1e-5 << qint64(8000) * sec / 100000 << 2 << true;
        QTest::newRow("10 s at 10 kHz") << 1e-4 << 10 * sec << 25 << true;
        QTest::newRow("dx 0") << 0.0 << 10 * sec << 1 << false;
        QTest::newRow("dx under a tick") << 1e-12 << 10 * sec << 1 << false;
    }
    void timeSpan()
    {
        QFETCH(double, dx);
        QFETCH(qint64, span);
        QFETCH(int, m);
        QFETCH(bool, changed);
        ChannelFixture fx(dx);
        HLTimeGraphPlotChannel *ch = fx.make(0);
        QCOMPARE(ch->setTimeSpan(HLRelTime(span)), changed);
        QCOMPARE(ch->m(), m);
        if (dx < 1e-11) {
            // No processor: blocks leave the curve empty.
            QVERIFY(!ch->hasProcessor());
            QVERIFY(!ch->addData(*analog(sec, 0, {1, 2, 3})));
            ch->segmentBreak();
            ch->flush();
            QVERIFY(curve(ch).isEmpty());
        }
    }

    // m = 3: 14 samples give two groups (four points) and hold 2 back, which a flush emits as one pair; a block
    // within dt/2 of the held samples completes their group, one beyond drops them.
    void analogGroups()
    {
        HLPlotTimeKeyProducer keys;
        const qint64 dt = 1000;
        HLTimeGraphPlotChDataProcAnalog p(HLRelTime(dt), &keys);
        p.setM(3);
        QCPGraphDataContainer c;
        const QVector<double> x{5, 1, 2, 3, 4, 0, 2, 2, 9, 2, 2, 2, 7, 8};
        p.process(static_cast<const HLChannelTimeData &>(*analog(0, dt, x)), HLRelTime(), 0, x.size(), c);
        QCOMPARE(points(c), (QStringList{"0:5", "5000:0", "6000:2", "8000:9"}));
        QCOMPARE(p.restSize(), 2);
        p.flushRest(c);
        QCOMPARE(points(c).mid(4), (QStringList{"12000:7", "13000:8"}));

        for (const qint64 offset : {dt / 2, dt / 2 + 1}) {
            QCPGraphDataContainer d;
            p.reset();
            p.process(static_cast<const HLChannelTimeData &>(*analog(0, dt, {1, 4, 3, 2})), HLRelTime(), 0, 4, d);
            QVERIFY(d.isEmpty());
            const qint64 t = 4 * dt + offset;
            p.process(static_cast<const HLChannelTimeData &>(*analog(t, dt, {6, 0})), HLRelTime(t), 0, 2, d);
            if (offset == dt / 2) {
                // The group starts where the held samples did.
                QCOMPARE(points(d), (QStringList{"4500:6", "5500:0"}));
            } else {
                QVERIFY(d.isEmpty());
                QCOMPARE(p.restSize(), 2);
            }
        }
    }

    // A sample no axis can hold is a gap in the curve: an autoscaled value axis follows the other samples,
    // decimated or not.
    void analogUnplottableAutoscale_data()
    {
        QTest::addColumn<double>("bad");
        QTest::addColumn<qint64>("span");
        const double inf = std::numeric_limits<double>::infinity();
        for (const qint64 span : {sec, 8 * sec}) {
            const QByteArray m = span == sec ? " m 1" : " m 2";
            QTest::newRow("+inf" + m) << inf << span;
            QTest::newRow("-inf" + m) << -inf << span;
            QTest::newRow("1e300" + m) << 1e300 << span;
        }
    }
    void analogUnplottableAutoscale()
    {
        QFETCH(double, bad);
        QFETCH(qint64, span);
        ChannelFixture fx(0.001);
        HLTimeGraphPlotChannel *ch = fx.make(0);
        ch->setTimeSpan(HLRelTime(span));
        fx.plot->yAxis->setRange(-10, 10);
        ch->addData(*analog(sec, ch->dt().fractCnt(), {1, 2, bad, 3, 50}));
        const QStringList c = curve(ch);
        QVERIFY2(c.size() == (span == sec ? 5 : 4), qPrintable(c.join(' ')));
        fx.plot->yAxis->rescale(true);
        QCOMPARE(fx.plot->yAxis->range().lower, 1.0);
        QCOMPARE(fx.plot->yAxis->range().upper, 50.0);
        if (span == sec)
            QCOMPARE(c.at(2).section(':', 1), QString("nan"));
    }

    // m = 2: a group's extremes are those of its valid samples wherever a NaN or an infinity stands in it, held
    // back between blocks or not; a group of nothing else stays a gap.
    void analogGroupsSkipGaps()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const QVector<QVector<double>> blocks{{nan, 5, 1, 3, nan, inf}, {nan, -inf, 4, inf, -inf, 2}};
        HLPlotTimeKeyProducer keys;
        HLTimeGraphPlotChDataProcAnalog p(HLRelTime(1000), &keys);
        p.setM(2);
        QCPGraphDataContainer c;
        for (int b = 0; b < blocks.size(); ++b)
            p.process(static_cast<const HLChannelTimeData &>(*analog(b * 6000, 1000, blocks.at(b))),
                      HLRelTime(b * 6000), 0, 6, c);
        QCOMPARE(points(c), (QStringList{"1000:5", "2000:1", "4000:nan", "4000:nan", "8000:4", "11000:2"}));
    }

    // A change at t gives (t - 1e-12 s, old) and (t, new); at m = 4 the 4 samples after a drawn change are not
    // looked at. Keys in tenths of a tick (1e-12 s).
    void discreteSteps_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("m 1") << 1 << "0011" << QStringList{"1000:0", "2999:0", "3000:1", "4000:1"};
        QTest::newRow("m 1 constant") << 1 << "111" << QStringList{"1000:1", "3000:1"};
        QTest::newRow("m 4 fast changes")
            << 4 << "000001000000" << QStringList{"1000:0", "5999:0", "6000:1", "10999:1", "11000:0", "12000:0"};
    }
    void discreteSteps()
    {
        QFETCH(int, m);
        QFETCH(QString, states);
        QFETCH(QStringList, expected);
        HLPlotTimeKeyProducer keys;
        HLTimeGraphPlotChDataProcDiscrete p(HLRelTime(100), &keys);
        p.setM(m);
        QCPGraphDataContainer c;
        p.process(static_cast<const HLChannelTimeData &>(*discrete(100, 100, states)), HLRelTime(100), 0,
                  states.size(), c);
        p.flushRest(c);
        QCOMPARE(points(c, 10.0 * double(sec)), expected);
    }

    // Keys past 16384 s are too coarse for a 1e-12 s offset: every change must still draw (old, new) at strictly
    // rising keys, so the curve is flat between changes and the cursor reads the held state there.
    void discreteStepsFarKeys_data()
    {
        QTest::addColumn<qint64>("t0");
        QTest::newRow("100 s") << qint64(100);
        QTest::newRow("20000 s") << qint64(20000);
        QTest::newRow("6 h") << qint64(6 * 3600);
    }
    void discreteStepsFarKeys()
    {
        QFETCH(qint64, t0);
        ChannelFixture fx(1.0);
        HLTimeGraphPlotChannel *ch = fx.make(1);
        QString states;
        for (int i = 0; i < 400; ++i)
            states += (i / 2) % 2 ? '1' : '0';
        QVERIFY(ch->addData(*discrete(t0 * sec, sec, states)));
        ch->processNewDataQueue();
        const QCPGraphDataContainer &c = *ch->graph()->data();
        QCOMPARE(c.size(), 2 + 2 * 199);
        for (auto it = c.constBegin() + 1; it != c.constEnd(); ++it) {
            const auto prev = it - 1;
            if (prev->value == it->value)
                continue;
            // A change: the old state just before the new one, nothing sloped across the interval.
            const QString pair =
                QString("%1:%2 %3:%4").arg(prev->key, 0, 'f', 13).arg(prev->value).arg(it->key, 0, 'f', 13);
            QVERIFY2(prev->key < it->key && it->key - prev->key < 1e-6, qPrintable(pair.arg(it->value)));
        }
        auto *tracer = new QCPItemTracer(fx.plot);
        tracer->setGraph(ch->graph());
        tracer->setInterpolating(true);
        for (int i = 0; i < states.size() - 1; ++i) {
            tracer->setGraphKey(double(t0 + i) + 0.5);
            tracer->updatePosition();
            QCOMPARE(tracer->position->value(), states.at(i) == '1' ? 1.0 : 0.0);
        }
    }

    // Blocks against the range already held: one inside adds nothing, one running past it adds only its new
    // samples, one covering it replaces the curve; a segment break leaves a gap.
    void blocksAgainstRange()
    {
        ChannelFixture fx(0.001);
        HLTimeGraphPlotChannel *ch = fx.make(0);
        const qint64 dt = ch->dt().fractCnt();
        const qint64 t0 = sec;
        ch->segmentBreak(); // before any block: nothing
        QVERIFY(ch->addData(*analog(t0, dt, {0, 1, 2, 3, 4})));
        QCOMPARE(ch->queuedEntries(), 1);
        QCOMPARE(ch->rangeFrom().fractCnt(), t0);
        QCOMPARE(ch->rangeTo().fractCnt(), t0 + 4 * dt);

        QVERIFY(!ch->addData(*analog(t0 + dt, dt, {9, 9})));
        HLRelTime last;
        QVERIFY(ch->addData(*analog(t0 + 3 * dt, dt, {3, 4, 5, 6}), &last));
        QCOMPARE(last.fractCnt(), t0 + 7 * dt);
        QStringList c = curve(ch);
        QCOMPARE(c.size(), 7);
        QCOMPARE(c.last(), QString("%1:6").arg(t0 + 6 * dt));

        QVERIFY(ch->addData(*analog(t0 - dt, dt, {7, 7, 7, 7, 7, 7, 7, 7, 7})));
        c = curve(ch);
        QCOMPARE(c.size(), 9);
        QCOMPARE(c.first(), QString("%1:7").arg(t0 - dt));

        ch->segmentBreak();
        ch->flush();
        c = curve(ch);
        QVERIFY(c.contains(QString("%1:nan").arg(t0 + 7 * dt)));
    }

    // Reset drops the queued batches as well: after a change of m nothing of before comes back.
    void resetDropsQueue()
    {
        ChannelFixture fx(0.001);
        HLTimeGraphPlotChannel *ch = fx.make(0);
        QVERIFY(ch->addData(*analog(sec, ch->dt().fractCnt(), {1, 2, 3})));
        QCOMPARE(ch->queuedEntries(), 1);
        QVERIFY(ch->setTimeSpan(HLRelTime(100 * sec)));
        QCOMPARE(ch->queuedEntries(), 0);
        QVERIFY(curve(ch).isEmpty());
        QCOMPARE(ch->rangeTo(), ch->rangeFrom());
    }

    // Trimming to a view keeps m samples beyond each end; a base shift keeps points at their times; a discrete
    // curve cut before its first change keeps its state at the cut.
    void trimAndShift()
    {
        ChannelFixture fx(0.001);
        HLTimeGraphPlotChannel *a = fx.make(0);
        HLTimeGraphPlotChannel *d = fx.make(1);
        const qint64 dt = a->dt().fractCnt();
        QVector<double> x;
        for (int i = 0; i < 20; ++i)
            x << i;
        a->addData(*analog(sec, dt, x));
        d->addData(*discrete(sec, dt, "00000000001111111111"));
        a->trimBefore(HLRelTime(sec + 5 * dt));
        a->trimAfter(HLRelTime(sec + 10 * dt));
        QStringList c = curve(a);
        QCOMPARE(c.first(), QString("%1:4").arg(sec + 4 * dt));
        QCOMPARE(c.last(), QString("%1:11").arg(sec + 11 * dt));
        QCOMPARE(a->rangeFrom().fractCnt(), sec + 4 * dt);

        d->trimBefore(HLRelTime(sec + 6 * dt));
        c = curve(d);
        QCOMPARE(c.first(), QString("%1:0").arg(sec + 5 * dt));
        QCOMPARE(points(*d->graph()->data(), 10.0 * double(sec)).at(1), QString("%1:0").arg(10 * (sec + 10 * dt) - 1));

        a->shiftKeys(HLRelTime(sec));
        QCOMPARE(a->graph()->data()->constBegin()->key, 4 * 0.001);
    }

    // A live view moving past every point of a discrete curve empties it; the next block, continuing the last one,
    // then starts a new run drawn from its first sample, constant or not.
    void discreteAfterEmptyingTrim_data()
    {
        QTest::addColumn<QString>("states");
        QTest::addColumn<QStringList>("expected"); // keys in ms from the block's start
        QTest::newRow("constant") << QString(100, '1') << QStringList{"0:1", "99:1"};
        QTest::newRow("change") << QString(50, '1') + QString(50, '0') << QStringList{"0:1", "50:1", "50:0", "99:0"};
    }
    void discreteAfterEmptyingTrim()
    {
        QFETCH(QString, states);
        QFETCH(QStringList, expected);
        ChannelFixture fx(0.001);
        HLTimeGraphPlotChannel *d = fx.make(1);
        const qint64 dt = d->dt().fractCnt();
        d->addData(*discrete(sec, dt, QString(100, '1')));
        QCOMPARE(curve(d).size(), 2);
        const qint64 t1 = sec + 100 * dt;
        d->trimBefore(HLRelTime(t1 + dt));
        QVERIFY(curve(d).isEmpty());

        d->addData(*discrete(t1, dt, states));
        QStringList got;
        for (const QString &p : curve(d))
            got << QString("%1:%2").arg((p.section(':', 0, 0).toLongLong() - t1 + dt / 2) / dt).arg(p.section(':', 1));
        QCOMPARE(got, expected);

        // The view [150, 200] ms still holds the state at its left edge.
        d->trimBefore(HLRelTime(t1 + 50 * dt));
        QCOMPARE(curve(d).size(), expected.size());
        QCOMPARE(curve(d).first(), QString("%1:1").arg(t1 + 49 * dt));
    }
};

AXW_TEST_CLASS(TestTimeGraphData)
#include "tst_timegraphdata.moc"
