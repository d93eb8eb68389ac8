/*
 * Follows frames from the periodic selector's parameters to the modules that consume them.
 * Duration and period, each given as time or points, combine with the input's sample step into a
 * frame size, length and period. A frame module then turns each frame into one output value, so
 * the frame period becomes the step of its output. The tests check these numbers, the signals sent
 * when a parameter changes, and that a stored selector or module loads back the same.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonObject>

class TestFrameModuleConfigs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void periodicFrameDescription_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<bool>("durationPoints");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<bool>("periodPoints");
        QTest::addColumn<qint64>("periodMs");
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("lengthTicks");
        QTest::addColumn<qint64>("periodTicks");
        // Expected lengths are in ticks, the integer unit of HLRelTime, so they can be compared
        // exactly.
        const qint64 ms = HLRelTime::fractInMs;
        // 1000 ms divided by a step of 0.1 ms gives 10000 points.
        QTest::newRow("1000 ms at 10 kHz")
            << 1e-4 << false << qint64(1000) << false << qint64(500) << 10000 << 1000 * ms << 500 * ms;
        // 0.3 ms is 29999999 whole ticks: still 3334 points.
        QTest::newRow("1000 ms at 0.3 ms")
            << 3e-4 << false << qint64(1000) << false << qint64(1000) << 3334 << 1000 * ms << 1000 * ms;
        // Both times are zero here and must be ignored: 256 points of 1 ms last 256 ms, and 100
        // points make a period of 100 ms.
        QTest::newRow("points at 1 ms") << 1e-3 << true << qint64(0) << true << qint64(0) << 256 << 256 * ms
                                        << 100 * ms;
        // Without a step no point count can be found, so the size is -1, but the length set as
        // time is still known.
        QTest::newRow("no sample rate") << 0.0 << false << qint64(1000) << false << qint64(0) << -1 << 1000 * ms
                                        << qint64(0);
    }
    void periodicFrameDescription()
    {
        QFETCH(double, dx);
        QFETCH(bool, durationPoints);
        QFETCH(qint64, durationMs);
        QFETCH(bool, periodPoints);
        QFETCH(qint64, periodMs);
        QFETCH(int, size);
        QFETCH(qint64, lengthTicks);
        QFETCH(qint64, periodTicks);
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        d->add(QStringLiteral("A"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), dx);
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(g.cfg);
        QVERIFY(s);
        s->duration()->setCfgPointsMode(durationPoints);
        // The counts of 256 and 100 are set in all rows and take effect only where the points mode
        // is on. Setting both forms shows that the mode alone picks the value.
        s->duration()->setCfgPoints(256);
        s->duration()->setCfgTime(HLRelTime::fromMs(durationMs));
        s->period()->setCfgPointsMode(periodPoints);
        s->period()->setCfgPoints(100);
        s->period()->setCfgTime(HLRelTime::fromMs(periodMs));
        const HLConfigChannelDataFrameDescr *frame = s->outChannel(0)->dataDescr()->frameDescr();
        QVERIFY(frame);
        QCOMPARE(frame->frameSize(), size);
        QCOMPARE(frame->frameLength().fractCnt(), lengthTicks);
        QCOMPARE(frame->framePeriod().fractCnt(), periodTicks);
        TstChGraph::flush();
    }

    void periodicParamsMarkModifiedAndReachOutputs()
    {
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d"), {"A"});
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(g.cfg);
        QJsonObject saved;
        s->save(saved);
        // keys() returns sorted names, so this proves that exactly these two parameters are
        // stored.
        QCOMPARE(saved.value("Params").toObject().keys(), QStringList({"Duration", "Period"}));

        // The spy sits on the output's description, since that is where users of the channel learn
        // of new frames.
        QSignalSpy frames(s->outChannel(0)->dataDescr(), &HLConfigChannelDataDescr::frameParamsChanged);
        s->period()->setCfgTime(HLRelTime::fromMs(250));
        QVERIFY(s->isModified());
        QCOMPARE(frames.count(), 1);
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->framePeriod(), HLRelTime::fromMs(250));
        s->duration()->setCfgTime(HLRelTime::fromMs(10));
        // The input's step is 1 ms, so 10 ms holds 10 points.
        QCOMPARE(s->outChannel(0)->dataDescr()->frameDescr()->frameSize(), 10);

        // A stored selector gets the frames of its stored parameters, whatever the order of loading.
        TstChGraph g2;
        // The second graph repeats the source and channel names, so the stored input reference has
        // something to match.
        g2.source(g2.dev, QStringLiteral("d"), {"A"});
        HLFrameSelectorTimePeriodicConfig *t = tstPeriodicSelector(g2.cfg);
        QJsonObject json;
        s->save(json);
        AcqError err;
        t->load(json, err);
        QVERIFY(err.isSuccess());
        // The second selector had its own frames before the load; 10 points and 250 ms can only
        // come from the stored parameters.
        QCOMPARE(t->outChannel(0)->dataDescr()->frameDescr()->frameSize(), 10);
        QCOMPARE(t->outChannel(0)->dataDescr()->frameDescr()->framePeriod(), HLRelTime::fromMs(250));
        TstChGraph::flush();
    }

    void frameModules_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("paramId");
        QTest::addColumn<QString>("paramName");
        QTest::newRow("average") << "Avg"
                                 << "avg"
                                 << "Average";
        QTest::newRow("value change") << "proc_value_change"
                                      << "change"
                                      << "Value change";
    }
    // Both module types run through the same checks and differ only in type id, parameter id and
    // display name.
    void frameModules()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, paramId);
        QFETCH(QString, paramName);
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A"});
        TstChannel *b = d->add(QStringLiteral("B"));
        b->descr.framed = true;
        // This frame has 8 points over 8 ms but an empty period, the case where the module's
        // output has no known step.
        const HLConfigChannelDataFrameDescrManual noPeriod(8, HLRelTime::fromMs(8), HLRelTime());
        b->descr.frame = &noPeriod;
        // Framed but discrete, to show that being framed is not enough for a frame module to
        // accept a channel.
        TstChannel *e = d->add(QStringLiteral("E"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        e->descr.framed = true;
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(g.cfg);
        s->period()->setCfgTime(HLRelTime::fromMs(200));
        // The selector takes only the unframed channel A, because B and E are already framed.
        QCOMPARE(chNames(s->input()->channels()), QStringList({"A"}));

        HLConfigProcChModuleInstPerCh *m = tstFrameModule(g.cfg, typeId);
        QVERIFY(m);
        QCOMPARE(m->calcParams().size(), 1);
        HLConfigProcChModuleCalcParam *param = m->firstParam();
        QCOMPARE(param->key(), paramId);
        QCOMPARE(param->plugin()->displayName(), m->plugin().displayName());
        QCOMPARE(param->plugin()->description(), m->plugin().description());
        QVERIFY(!param->plugin()->isOptional());
        // The single parameter is not optional, so switching it off has no effect.
        param->setEnabled(false);
        QVERIFY(param->isEnabled());

        // Only framed analog inputs: the selector's output and the framed device channel.
        QCOMPARE(chNames(m->input()->channels()), QStringList({s->outChannel(0)->idText(), "B"}));
        // Outputs stand in the order of the inputs: index 0 belongs to the selector's channel and
        // index 1 to B.
        const QList<HLConfigChannel *> outs = m->channelsSource()->channels();
        QCOMPARE(outs.size(), 2);
        HLConfigChannelDataDescr *fromSelector = outs.at(0)->dataDescr();
        QCOMPARE(&fromSelector->dataType(), &HLChannelDataTypes::analog());
        QCOMPARE(fromSelector->maxValue(), 10.0);
        QCOMPARE(&fromSelector->valueUnit(), &Acq::Units::Voltage::V());
        QCOMPARE(&fromSelector->dxUnit(), &Acq::Units::Time::s());
        // One value comes out per frame, so the 200 ms period becomes a step of 0.2 s, and the
        // output itself carries no frame.
        QCOMPARE(fromSelector->dx(), 0.2);
        QVERIFY(!fromSelector->frameDescr());
        // B's frame has no period, so the step is reported as -1 and not as 0.
        QCOMPARE(outs.at(1)->dataDescr()->dx(), -1.0);
        QCOMPARE(outs.at(0)->defaultName(), paramName + " (" + s->outChannel(0)->displayFullName() + ")");
        QSignalSpy dx(fromSelector, &HLConfigChannelDataDescr::dxChanged);
        s->period()->setCfgTime(HLRelTime::fromMs(100));
        // A new period must reach the module's output as one step change, from 0.2 to 0.1, with no
        // call on the module.
        QCOMPARE(dx.count(), 1);
        QCOMPARE(fromSelector->dx(), 0.1);

        // The stored module: the per-channel base's members only, and it loads back to the same text.
        QJsonObject json;
        m->save(json);
        QCOMPARE(json.value("TypeKey").toString(), typeId);
        QCOMPARE(json.value("CalcParams").toArray().size(), 1);
        AcqError err;
        // The module loads its own text over its present state, so a calculation parameter added
        // twice would make the second save differ.
        m->load(json, err);
        QVERIFY(err.isSuccess());
        QJsonObject json2;
        m->save(json2);
        QCOMPARE(json2, json);
        TstChGraph::flush();
    }
};

AXW_TEST_CLASS(TestFrameModuleConfigs)
#include "tst_framemoduleconfigs.moc"
