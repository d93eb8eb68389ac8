/*
 * Checks how frame selectors turn plain channels into framed ones. The first tests cover the
 * parameter that holds a length both as points and as time, including rounding, limits and
 * storage. The others build channel graphs and check that outputs follow the inputs in order, that
 * framed channels are refused as inputs, and that signals reach only the outputs whose frames
 * changed. The last one stores and loads the selector list. The test selector kind is registered
 * for the whole class, so it is present beside the built-in kind throughout.
 */
#include "tests/common/axwtest.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestprockinds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class TestFrameSelectors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tstRegisterChTypes();
        HLPluginFamily<HLFrameSelectorPlugin>::instance().add(tstSelectorKind());
    }
    // The family outlives this class, so the kind is removed to keep it from showing up elsewhere
    // in the process.
    void cleanupTestCase() { HLPluginFamily<HLFrameSelectorPlugin>::instance().remove(tstSelectorKind()); }

    void pointsFor_data()
    {
        QTest::addColumn<bool>("pointsMode");
        QTest::addColumn<qint64>("timeTicks");
        QTest::addColumn<qint64>("stepTicks");
        QTest::addColumn<int>("expected");
        const qint64 s = HLRelTime::fractInSec;
        // 1 s over 0.3 s is 3.33, which rounds up to 4 so that the points cover the whole time.
        QTest::newRow("1 s at 0.3 s") << false << s << s * 3 / 10 << 4;
        QTest::newRow("exact") << false << s << s / 2 << 2;
        // A step of zero or below gives -1, never a division.
        QTest::newRow("step 0") << false << s << qint64(0) << -1;
        QTest::newRow("negative step") << false << s << qint64(-5) << -1;
        // One hour at 1 us would need 3600000000 points, more than an int can hold, so the answer
        // is -1 and not a wrapped number.
        QTest::newRow("1 h at 1 us") << false << 3600 * s << HLRelTime::fractInUs << -1;
        QTest::newRow("1 s at 1 us") << false << s << HLRelTime::fractInUs << 1000000;
        // In points mode the step is not used, so even a step of 0 gives a count. The test sets no
        // count; 1000 is what a new parameter starts with.
        QTest::newRow("points mode") << true << s << qint64(0) << 1000;
    }
    void pointsFor()
    {
        QFETCH(bool, pointsMode);
        QFETCH(qint64, timeTicks);
        QFETCH(qint64, stepTicks);
        QFETCH(int, expected);
        HLConfig cfg;
        HLConfigPointTimeParam p(&cfg);
        p.setCfgPointsMode(pointsMode);
        p.setCfgTime(HLRelTime(timeTicks));
        QCOMPARE(p.pointsFor(HLRelTime(stepTicks)), expected);
    }

    void pointTimeParamStoresBothValues()
    {
        HLConfig cfg;
        HLConfigPointTimeParam p(&cfg);
        QJsonObject cleared;
        p.save(cleared);
        QVERIFY(!p.isModified());
        p.setCfgPoints(50);
        // The count is not in use in time mode, so changing it does not mark the parameter
        // modified. The value is kept all the same, as the saved count of 50 shows below.
        QVERIFY(!p.isModified());
        p.setCfgTimeUnit(Acq::Units::Time::s());
        QVERIFY(p.isModified());
        QJsonObject json;
        p.save(json);
        QCOMPARE(json.value("Mode").toString(), QStringLiteral("Time"));
        QCOMPARE(json.value("Points").toObject().value("Count").toInt(), 50);
        QCOMPARE(json.value("Time").toObject().value("Unit").toObject().value("UnitID").toString(),
                 Acq::Units::Time::s().id());

        HLConfigPointTimeParam q(&cfg);
        AcqError err;
        // An unknown mode word falls back to time mode, while the other stored values are still
        // read.
        json.insert("Mode", "Weird");
        q.load(json, err);
        QVERIFY(!q.isPointsMode());
        QCOMPARE(q.points(), 50);
        QCOMPARE(&q.timeUnit(), &Acq::Units::Time::s());
        QVERIFY(!q.isDifferent(p));
        // Only the mode changes here, so isDifferent() must compare the mode as well as the
        // values.
        q.setCfgPointsMode(true);
        QVERIFY(q.isDifferent(p));
        json.insert("Mode", "Points");
        HLConfigPointTimeParam r(&cfg);
        r.load(json, err);
        QVERIFY(r.isPointsMode());
    }

    void outputsFollowInputsAndSkipFramedOnes()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B"});
        TstChannel *framed = d->add(QStringLiteral("F"));
        framed->descr.framed = true;
        TstSelector *s = addSelector(g.cfg);
        QVERIFY(s);
        // Made before the first selector has its outputs, so it is tested as a selector that meets
        // framed channels arriving later.
        TstSelector *other = addSelector(g.cfg);
        s->selectAll();
        TstChGraph::flush();
        QCOMPARE(chNames(s->input()->channels()), QStringList({"A", "B"}));
        // The output's id is "in_" followed by the input's full key, so inputs of the same name
        // from different sources stay apart.
        QCOMPARE(s->outChannel(0)->idText(), QStringLiteral("in_ch_dev_d_chinst_A"));
        QCOMPARE(s->outChannel(0)->configKey(),
                 QStringLiteral("ch_framesel_%1_chinst_in_ch_dev_d_chinst_A").arg(s->instanceKey()));
        QCOMPARE(s->outChannel(0)->fullName(),
                 s->customName() + QStringLiteral(" << ") + d->ch(0)->displayNameWithOrigin());
        QVERIFY(s->outChannel(0)->dataDescr()->isFramed());

        // C goes in between A and B. The checks come before any flush, so the new output must
        // appear at once and at index 1, not at the end.
        d->addChannel(new TstChannel(d, QStringLiteral("C")), 1);
        QCOMPARE(s->channelsSource()->channels().size(), 3);
        QCOMPARE(static_cast<HLConfigFrameSelectorChannel *>(s->outChannel(1))->input()->idText(), QStringLiteral("C"));

        // Another selector offers no framed channel, neither the first selector's outputs nor a framed input.
        other->selectAll();
        TstChGraph::flush();
        // The order A, C, B is the order of the source after the insertion, not the order in which
        // the channels were created.
        QCOMPARE(chNames(other->input()->channels()), QStringList({"A", "C", "B"}));
        // Its own outputs never come back as its candidates.
        QVERIFY(!other->input()->candidatesRef()->contains(other->outChannel(0)));

        // Removing an input must take its output away with it, leaving inputs and outputs equal in
        // number.
        d->removeChannel(d->ch(0));
        QCOMPARE(s->channelsSource()->channels().size(), 2);
        QCOMPARE(s->inChannelsCount(), 2);
        TstChGraph::flush();
    }

    void inputsBackTogetherMatchOneByOne()
    {
        // A device's channels coming back at once give the selector's outputs in one announcement, in the same
        // order and with the same inputs as the channels coming back one at a time.
        const auto run = [](bool together, int *announcements) {
            TstChGraph g;
            g.source(g.dev, QStringLiteral("e"), {"E"});
            TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C"});
            // The sources e and f stand on either side of d, so a wrong position for the returning
            // outputs shows in the final order.
            g.source(g.dev, QStringLiteral("f"), {"F"});
            TstSelector *s = addSelector(g.cfg);
            // QVERIFY cannot be used in a lambda that returns a value. The empty list fails the
            // caller's comparison instead.
            if (!s)
                return QStringList();
            s->selectAll();
            TstChGraph::flush();
            g.dev.removeChannelsSrc(d);
            // The outputs of d must be gone before the listener is connected, so that only their
            // return is heard.
            TstChGraph::flush();
            QStringList heard;
            QObject::connect(s->channelsSource(), &HLConfigChannelsSource::channelsAppend, s->channelsSource(),
                             [&](const QList<HLConfigChannel *> &chs) {
                                 // Counts signals and not channels: three channels in one signal
                                 // add 1.
                                 ++*announcements;
                                 for (HLConfigChannel *ch : chs)
                                     heard << static_cast<HLConfigFrameSelectorChannel *>(ch)->input()->idText();
                             });
            if (together) {
                g.dev.addChannelsSrc(d, 1);
            } else {
                // Works on a copy, because removeChannel() changes the source's list during the
                // loop.
                const QList<HLConfigChannel *> chs = d->channels();
                for (HLConfigChannel *ch : chs)
                    d->removeChannel(ch);
                // The source comes back empty, so each channel added below brings its own
                // announcement.
                g.dev.addChannelsSrc(d, 1);
                for (const char *id : {"A", "B", "C"})
                    d->add(QLatin1String(id));
            }
            QStringList outs;
            for (HLConfigChannel *out : s->channelsSource()->channels())
                outs << static_cast<HLConfigFrameSelectorChannel *>(out)->input()->idText();
            TstChGraph::flush();
            // The first string is the final order of the outputs, the second the order in which
            // they were announced.
            return QStringList{outs.join(','), heard.join(',')};
        };
        int together = 0;
        int oneByOne = 0;
        const QStringList expected{"E,A,B,C,F", "A,B,C"};
        QCOMPARE(run(true, &together), expected);
        QCOMPARE(run(false, &oneByOne), expected);
        QCOMPARE(together, 1);
        QCOMPARE(oneByOne, 3);
    }

    void periodChangeReachesOnlyChangedFrames()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        d->add(QStringLiteral("A"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 0.3);
        d->add(QStringLiteral("B"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 0.5);
        TstSelector *s = addSelector(g.cfg);
        s->length->setCfgTime(HLRelTime::fromMs(1000));
        s->selectAll();
        HLConfigChannelDataDescr *a = s->outChannel(0)->dataDescr();
        HLConfigChannelDataDescr *b = s->outChannel(1)->dataDescr();
        // 1000 ms over 0.3 s gives 3.33, so 4 points; over 0.5 s it gives exactly 2.
        QCOMPARE(a->frameDescr()->frameSize(), 4);
        QCOMPARE(b->frameDescr()->frameSize(), 2);
        QSignalSpy aSpy(a, &HLConfigChannelDataDescr::frameParamsChanged);
        QSignalSpy bSpy(b, &HLConfigChannelDataDescr::frameParamsChanged);
        s->length->setCfgTime(HLRelTime::fromMs(1100));
        // 1100 ms over 0.3 s is 3.67, still 4 points, while over 0.5 s it is 2.2 and becomes 3.
        QCOMPARE(a->frameDescr()->frameSize(), 4);
        QCOMPARE(b->frameDescr()->frameSize(), 3);
        // The frame length is part of the frame: A's changed too, with its size the same.
        QCOMPARE(aSpy.count(), 1);
        QCOMPARE(bSpy.count(), 1);
        s->length->setCfgPointsMode(true);
        s->length->setCfgPoints(1000);
        // The switch to points may itself send signals, so the spies are emptied before the change
        // under test.
        aSpy.clear();
        bSpy.clear();
        // With 1000 points B's frame shrinks from 500 s to 250 s. A has its own step, so it must
        // stay silent.
        static_cast<TstChannel *>(d->ch(1))->descr.setDx(0.25);
        QCOMPARE(aSpy.count(), 0);
        QCOMPARE(bSpy.count(), 1);
        TstChGraph::flush();
    }

    void listNamesAndStoredKinds()
    {
        HLConfig cfg;
        auto *ctl = HLConfigFrameSelectorsCtl::fromRoot(&cfg);
        addSelector(cfg);
        addSelector(cfg);
        // New names count on from the selectors already in the list: the second is "Frame 2" and
        // the next would be "Frame 3".
        QCOMPARE(ctl->selectors().at(1)->customName(), QStringLiteral("Frame 2"));
        QCOMPARE(ctl->newSelectorName(), QStringLiteral("Frame 3"));

        QCOMPARE(HLFrameSelectorPlugin::plugins().first()->typeId(), QStringLiteral("TimePeriodic"));
        // Times are stored as a tick count over ticks per second: 50000000 over 100000000000 is
        // 0.5 ms, and 200000000000 over the same is 2 s. The second entry has a type that no
        // plugin provides.
        const QByteArray text = R"({"FrameSelectors": [{"InstanceRef": {"ObjType": "FrameTimePeriodic",
            "InstanceID": "2", "Scope": "global_cfg"}, "CustomName": "Frame 1", "TypeKey": "TimePeriodic",
            "Input": {"Ref": {"TypeKey": "All"}}, "Params": {
            "Duration": {"Mode": "Points", "Points": {"Count": 256}, "Time": {"Value": {"FractInSec": "100000000000",
                "FractCnt": "50000000"}, "Unit": {"UnitID": "time_ms"}}},
            "Period": {"Mode": "Time", "Points": {"Count": 1000}, "Time": {"Value": {"FractInSec": "100000000000",
                "FractCnt": "200000000000"}, "Unit": {"UnitID": "time_sec"}}}},
            "Outputs": {"Channels": []}},
            {"TypeKey": "unknown"}]})";
        const QJsonObject json = QJsonDocument::fromJson(text).object();
        AcqError err;
        ctl->load(json, err);
        QVERIFY(err.isSuccess());
        // The load replaces the two selectors made above and drops the unknown entry without an
        // error.
        QCOMPARE(ctl->count(), 1);
        QJsonObject out;
        ctl->save(out);
        // The known entry must come back unchanged, including its instance number, its name and
        // the values of the mode not in use.
        QCOMPARE(out.value("FrameSelectors").toArray(), QJsonArray{json.value("FrameSelectors").toArray().first()});
        TstChGraph::flush();
    }
};

AXW_TEST_CLASS(TestFrameSelectors)
#include "tst_frameselectors.moc"
