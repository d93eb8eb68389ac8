/*
 * Checks the base classes for run-time processing: a frame selector with one channel per input, a
 * module with one instance per input, and the queue that keeps data blocks in time order. Small
 * subclasses record what the bases hand them, and the tests compare the records with the
 * configuration they were built from. Blocks are compared by their spans in milliseconds, written
 * like "0-10". The selector and module tests build their configurations from test kinds, which are
 * registered once before the first test and removed after the last; the queue tests need neither.
 */
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/exec/engine/hlchanneldatablockqueue.h"
#include "hl/exec/engine/hlframeselector.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestprockinds.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace {
// Both ends are sample times. block(0, 10) holds the two samples 0.0 and 1.0 with a step of 10 ms,
// so its first time is 0 and its last time is 10.
HLChannelDataConstPtr block(qint64 firstMs, qint64 lastMs)
{
    // Two samples at the same time would need a step of 0, so this case makes a block with a
    // single sample and a step of 1 ms.
    if (firstMs == lastMs)
        return HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(firstMs), tstMs(1), 0.0));
    return HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(firstMs), tstMs(lastMs - firstMs), {0.0, 1.0}));
}

// Reads the times back from the block itself, so block(5, 10) gives "5-10" whatever its samples
// are.
QString span(const HLChannelDataConstPtr &b)
{
    return QStringLiteral("%1-%2").arg(b->firstTime().toMs()).arg(b->lastTime().toMs());
}

QStringList spans(const HLChannelDataConstList &list)
{
    QStringList s;
    for (const HLChannelDataConstPtr &b : list)
        s << span(b);
    return s;
}

// Passes each block on unchanged as a finished frame and keeps what createChannel was given, so a
// test can see both the routing and the construction arguments.
class TstRtSelectorChannel final : public HLFrameSelectorChannel
{
public:
    void processFrameData(const HLChannelDataConstPtr &b) override
    {
        received << span(b);
        // Makes the channel emit chDataReceived, which the test counts with a signal spy.
        sendData(b, true);
    }
    // Counts the break and does not pass it on.
    void segmentBreak() override { ++breaks; }
    int input = -1;
    int frameSize = 0;
    HLConfigChannel *in = nullptr;
    HLConfigChannel *out = nullptr;
    QStringList received;
    int breaks = 0;
};

class TstRtSelector final : public HLFrameSelector
{
public:
    // createChannels calls the virtual createChannel. It has to be called from this class, because
    // during the base constructor the override would not be reached yet.
    explicit TstRtSelector(HLConfigFrameSelector *config) { createChannels(config); }
    HLFrameSelectorChannel *createChannel(int input, const HLConfigChannelDataFrameDescr &descr,
                                          HLConfigChannel *inChannel, HLConfigChannel *outChannel) override
    {
        // The selector that gets the returned channel owns it and deletes it with itself;
        // selectorHasOneChannelPerInputAndRoutesByInput checks this.
        auto *ch = new TstRtSelectorChannel;
        ch->input = input;
        ch->frameSize = descr.frameSize();
        ch->in = inChannel;
        ch->out = outChannel;
        return ch;
    }
    // The cast holds because createChannel makes no other type of channel.
    TstRtSelectorChannel *channel(int i) const { return static_cast<TstRtSelectorChannel *>(channels().at(i)); }
};

// Sends each block to every output.
class TstRtInstance final : public HLProcChModuleChInstance
{
public:
    TstRtInstance(HLConfigProcChModule *config, const QList<HLConfigChannel *> &outs)
        : HLProcChModuleChInstance(config)
        , outputs(outs)
    {}
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &b) override
    {
        keys << key.index();
        // The list has one entry for each output channel. Three copies fit the fixture, where P, Q
        // and F are enabled for each input.
        emit chDataReceived(HLChannelDataConstList() << b << b << b);
    }
    QList<HLConfigChannel *> outputs;
    // The input numbers as this instance gets them, counted within the instance and not over the
    // whole module.
    QList<int> keys;
};

class TstRtModule final : public HLProcChModuleInstPerCh
{
public:
    // As in the selector, the instances are made from this constructor so that the override of
    // createChannelInstance is the one called.
    explicit TstRtModule(HLConfigProcChModule *config) { createChInstances(config); }
    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int, HLConfigChannel *,
                                                    const QList<HLConfigChannel *> &outputs) override
    {
        // The outputs passed in are the enabled ones of this instance's input, already chosen by
        // the base class.
        return new TstRtInstance(config, outputs);
    }
    TstRtInstance *instance(int i) const { return static_cast<TstRtInstance *>(instances().at(i)); }
};

// A per-channel test module over inputs A and B with parameters P, R (disabled), Q and F: three enabled.
struct ModuleFixture
{
    ModuleFixture()
    {
        src = g.source(g.dev, QStringLiteral("d"), {"A", "B"});
        module = static_cast<TstModule *>(tstModuleKind().createConfig(&g.cfg));
        AcqError err;
        // The module joins the tree before its parameters are added and its inputs selected.
        HLConfigProcChModuleCtl::fromRoot(&g.cfg)->insertObject(module, err);
        module->addCalcParam(kindFixed.createParam(module), err);
        module->addCalcParam(kindR.createParam(module), err);
        // Switching R off keeps its output channel in the configuration but takes it out of the
        // run-time numbering, so the enabled outputs are P, Q and F for A, then the same for B.
        module->findCalcParam(QStringLiteral("R"))->setEnabled(false);
        // Selects both inputs, A and B, which gives the module two instances.
        module->selectAll();
    }
    // The output computed by parameter key from input.
    HLConfigChannel *output(const QString &input, const QString &key) const
    {
        // Looks through the module's output channels for the one whose first input and parameter
        // both match, and returns null if there is none. Disabled outputs are found as well, which
        // the row for R relies on.
        for (HLConfigChannel *ch : module->channelsSource()->channels()) {
            auto *pc = static_cast<HLConfigProcChannel *>(ch);
            if (pc->inputChannels().first()->idText() == input && pc->param()->key() == key)
                return ch;
        }
        return nullptr;
    }

    // Holds the configuration tree that src and module point into, so the two pointers are good
    // for as long as the fixture lives.
    TstChGraph g;
    TstChSource *src = nullptr;
    TstModule *module = nullptr;
};
} // namespace

class TestProcBases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tstRegisterChTypes();
        HLPluginFamily<HLFrameSelectorPlugin>::instance().add(tstSelectorKind());
        HLPluginFamily<HLProcChModulePlugin>::instance().add(tstModuleKind());
    }
    void cleanupTestCase()
    {
        HLPluginFamily<HLFrameSelectorPlugin>::instance().remove(tstSelectorKind());
        HLPluginFamily<HLProcChModulePlugin>::instance().remove(tstModuleKind());
    }

    void selectorHasOneChannelPerInputAndRoutesByInput()
    {
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d"), {"X", "Y"});
        TstSelector *config = addSelector(g.cfg);
        QVERIFY(config);
        // In points mode the length is given as a number of points, so the 10 set next is the
        // frame size that each channel reports below.
        config->length->setCfgPointsMode(true);
        config->length->setCfgPoints(10);
        config->selectAll();

        // Becomes null when the channel it points to is deleted. It is declared outside the block
        // below so that it can be checked once the selector is gone.
        QPointer<HLFrameSelectorChannel> first;
        {
            TstRtSelector selector(config);
            QCOMPARE(selector.channels().size(), 2);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(selector.channel(i)->input, i);
                QCOMPARE(selector.channel(i)->frameSize, 10);
                QCOMPARE(selector.channel(i)->in, config->inChannel(i));
                QCOMPARE(selector.channel(i)->out, config->outChannel(i));
                QCOMPARE(selector.channel(i)->channelCount(), 1);
            }
            QSignalSpy frames(selector.channel(1), &HLChannelsDataSource::chDataReceived);
            selector.processData(HLMapIndex(1), block(0, 10));
            // With two inputs the valid numbers are 0 and 1. The number 2 here and the -1 used for
            // a break below are ignored, so channel 1 has received one block and channel 0 has
            // seen one break.
            selector.processData(HLMapIndex(2), block(0, 10));
            selector.processSegmentBreak(HLMapIndex(0));
            selector.processSegmentBreak(HLMapIndex(-1));
            QCOMPARE(selector.channel(0)->received, QStringList());
            QCOMPARE(selector.channel(1)->received, QStringList({"0-10"}));
            QCOMPARE(frames.count(), 1);
            QCOMPARE(selector.channel(0)->breaks, 1);
            QCOMPARE(selector.channel(1)->breaks, 0);
            first = selector.channels().first();
        }
        // The channel went away together with the selector, which shows that the selector owns its
        // channels.
        QVERIFY(first.isNull());
    }

    void moduleOutputSource_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("param");
        QTest::addColumn<int>("instance");
        QTest::addColumn<int>("channel");
        QTest::newRow("first") << "A" << "P" << 0 << 0;
        // Each input has three enabled outputs, so output 4 is 4 / 3 = instance 1 and 4 % 3 =
        // channel 1, that is B with Q.
        QTest::newRow("output 4") << "B" << "Q" << 1 << 1;
        QTest::newRow("last") << "B" << "F" << 1 << 2;
        // The output exists in the configuration, but no instance computes it, so the expected
        // source is null.
        QTest::newRow("disabled parameter") << "A" << "R" << -1 << -1;
    }
    void moduleOutputSource()
    {
        QFETCH(QString, input);
        QFETCH(QString, param);
        QFETCH(int, instance);
        QFETCH(int, channel);
        ModuleFixture f;
        TstRtModule module(f.module);
        QCOMPARE(module.instances().size(), 2);
        HLConfigChannel *out = f.output(input, param);
        QVERIFY(out);
        int sourceChannel = -1;
        HLChannelsDataSource *source = module.outputSource(f.module, out, sourceChannel);
        QCOMPARE(source, instance < 0 ? nullptr : module.instances().at(instance));
        // The channel number means something only when a source was found, so it is not compared
        // for the disabled parameter.
        if (source)
            QCOMPARE(sourceChannel, channel);
    }

    void moduleInstancesGetTheirInputsEnabledOutputs()
    {
        ModuleFixture f;
        TstRtModule module(f.module);
        // The order is A with P, Q, F and then B with P, Q, F, so B with Q has index 4. The
        // disabled R takes no place.
        QCOMPARE(HLProcChModuleInstPerCh::enabledOutputs(f.module).indexOf(f.output("B", "Q")), 4);
        QCOMPARE(module.instance(1)->channelCount(), 3);
        QCOMPARE(module.instance(1)->outputs,
                 QList<HLConfigChannel *>({f.output("B", "P"), f.output("B", "Q"), f.output("B", "F")}));
        int sourceChannel = -1;
        // An input channel of the module is not one of its outputs, so no source is found for it.
        QVERIFY(!module.outputSource(f.module, f.src->ch(0), sourceChannel));

        // With no input selected the module is still created, but without instances.
        f.module->input()->clearSelection();
        TstRtModule empty(f.module);
        QVERIFY(empty.instances().isEmpty());
    }

    void moduleSubscribesEachInputWithItsNumber()
    {
        ModuleFixture f;
        TstRtModule module(f.module);
        TstExecScheme scheme;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        // One source carries both inputs, A on channel 0 and B on channel 1, so the module has to
        // pick the right channel for each instance.
        HLChannelsDataSource device(2);
        scheme.addChannelSource(ctx, f.src->ch(0), &device, 0);
        scheme.addChannelSource(ctx, f.src->ch(1), &device, 1);
        // Both channels have to be in the scheme by now, as the module looks its inputs up there.
        module.connectInputs(ctx, &scheme, f.module);

        QSignalSpy outA(module.instance(0), &HLChannelsDataSource::chDataReceived);
        QSignalSpy outB(module.instance(1), &HLChannelsDataSource::chDataReceived);
        QSignalSpy breakB(module.instance(1), &HLChannelsDataSource::chDataSegmentBreak);
        // One emission holds a block for each channel of the device: 0-1 has to reach the instance
        // of A and 5-6 the instance of B.
        emit device.chDataReceived({block(0, 1), block(5, 6)});
        emit device.chDataSegmentBreak();
        QCOMPARE(outA.count(), 1);
        QCOMPARE(span(outA.at(0).at(0).value<HLChannelDataConstList>().first()), QStringLiteral("0-1"));
        QCOMPARE(span(outB.at(0).at(0).value<HLChannelDataConstList>().first()), QStringLiteral("5-6"));
        // B is the second input of the module, but it is the sole input of its instance and so
        // arrives there as number 0.
        QCOMPARE(module.instance(1)->keys, QList<int>({0}));
        QCOMPARE(breakB.count(), 1);
    }

    void runTimeObjectsComeFromTheKindsHooks()
    {
        ModuleFixture f;
        TstSelector *selConfig = addSelector(f.g.cfg);
        // No run-time hook is attached to either kind yet, and without one creation gives null. A
        // null configuration gives null too.
        QVERIFY(!HLProcChModule::createModule(f.module));
        QVERIFY(!HLFrameSelector::createSelector(selConfig));
        QVERIFY(!HLProcChModule::createModule(nullptr));

        auto &modules = HLPluginFamily<HLProcChModulePlugin>::instance();
        auto &selectors = HLPluginFamily<HLFrameSelectorPlugin>::instance();
        modules.attach<HLProcChModuleRunTimeHook>(tstModuleKind().typeId(),
                                                  [](HLConfigProcChModule *c) { return new TstRtModule(c); });
        selectors.attach<HLFrameSelectorRunTimeHook>(tstSelectorKind().typeId(),
                                                     [](HLConfigFrameSelector *c) { return new TstRtSelector(c); });
        // The caller owns the created object, so it goes into a smart pointer at once.
        std::unique_ptr<HLProcChModule> module(HLProcChModule::createModule(f.module));
        std::unique_ptr<HLFrameSelector> selector(HLFrameSelector::createSelector(selConfig));
        // An empty function takes the hook away again. This is done before the checks, because a
        // failing QVERIFY returns from the test and would leave the hooks attached to kinds that
        // other tests share.
        modules.attach<HLProcChModuleRunTimeHook>(tstModuleKind().typeId(), {});
        selectors.attach<HLFrameSelectorRunTimeHook>(tstSelectorKind().typeId(), {});
        QVERIFY(dynamic_cast<TstRtModule *>(module.get()));
        QCOMPARE(static_cast<TstRtModule *>(module.get())->instances().size(), 2);
        QVERIFY(dynamic_cast<TstRtSelector *>(selector.get()));
    }
};

AXW_TEST_CLASS(TestProcBases)

class TestBlockQueue : public QObject
{
    Q_OBJECT
private slots:
    void append_data()
    {
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("lastTime");
        // The queue holds 0-10 (or held it and was emptied by dropBefore(10)).
        QTest::newRow("newer") << false << qint64(11) << qint64(20) << false << QStringList({"0-10", "11-20"})
                               << qint64(0) << qint64(20);
        // The block 5-10 ends where the queue ends, at 10, and brings nothing newer, so it is not
        // added.
        QTest::newRow("same last") << false << qint64(5) << qint64(10) << false << QStringList({"0-10"}) << qint64(0)
                                   << qint64(10);
        // Forcing makes no difference while the queue still holds a block.
        QTest::newRow("same last forced, not empty")
            << false << qint64(5) << qint64(10) << true << QStringList({"0-10"}) << qint64(0) << qint64(10);
        // An emptied queue still remembers its last time, 10, so a block that ends at 10 is
        // refused here too.
        QTest::newRow("same last, empty") << true << qint64(5) << qint64(10) << false << QStringList() << qint64(10)
                                          << qint64(10);
        // Forcing counts once the queue is empty: the block is taken although it ends at 10, and
        // the start moves back from 10 to 5.
        QTest::newRow("same last forced into empty")
            << true << qint64(5) << qint64(10) << true << QStringList({"5-10"}) << qint64(5) << qint64(10);
        // The block ends at 15, later than 10, and is taken whole. The start remains the later of
        // the drop time 10 and the block's first time 5.
        QTest::newRow("overlapping into empty keeps start")
            << true << qint64(5) << qint64(15) << false << QStringList({"5-15"}) << qint64(10) << qint64(15);
        // Here the block begins after the drop time, so the start moves from 10 to 12.
        QTest::newRow("later into empty moves start")
            << true << qint64(12) << qint64(15) << false << QStringList({"12-15"}) << qint64(12) << qint64(15);
    }
    void append()
    {
        QFETCH(bool, emptied);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(bool, force);
        QFETCH(QStringList, held);
        QFETCH(qint64, start);
        QFETCH(qint64, lastTime);
        HLChannelDataBlockQueue q;
        // Until the first append or dropBefore the queue has no times at all, which shows as
        // invalid ones.
        QVERIFY(!q.start().isValid() && !q.last().isValid());
        q.append(block(0, 10));
        // The block 0-10 ends exactly at the drop time and is removed, which leaves the queue
        // empty with its start at 10.
        if (emptied)
            q.dropBefore(tstMs(10));
        QCOMPARE(q.isEmpty(), emptied);
        q.append(block(first, last), force);
        QCOMPARE(spans(q.blocks()), held);
        QCOMPARE(q.start(), tstMs(start));
        QCOMPARE(q.last(), tstMs(lastTime));
    }

    void dropBefore()
    {
        HLChannelDataBlockQueue q;
        // Even a queue that never held a block takes over the time, both as its start and as its
        // last time.
        q.dropBefore(tstMs(5));
        QVERIFY(q.isEmpty());
        QCOMPARE(q.start(), tstMs(5));
        QCOMPARE(q.last(), tstMs(5));

        HLChannelDataBlockQueue r;
        for (const auto &b : {block(0, 10), block(10, 20), block(20, 30)})
            r.append(b);
        // 0-10 ends before 15 and goes. 10-20 reaches past 15 and stays whole, so the start of 15
        // lies inside the first held block.
        r.dropBefore(tstMs(15));
        QCOMPARE(spans(r.blocks()), QStringList({"10-20", "20-30"}));
        QCOMPARE(r.start(), tstMs(15));
        // A time before the present start changes nothing; the start does not go back to 12.
        r.dropBefore(tstMs(12));
        QCOMPARE(spans(r.blocks()), QStringList({"10-20", "20-30"}));
        QCOMPARE(r.start(), tstMs(15));
        // A block that ends exactly at the given time is dropped, so 10-20 goes and 20-30 stays.
        r.dropBefore(tstMs(20));
        QCOMPARE(spans(r.blocks()), QStringList({"20-30"}));
        QCOMPARE(r.start(), tstMs(20));
        QCOMPARE(r.last(), tstMs(30));
        // Past the last block the queue empties, and the last time moves on from 30 to 40 with the
        // start.
        r.dropBefore(tstMs(40));
        QVERIFY(r.isEmpty());
        QCOMPARE(r.start(), tstMs(40));
        QCOMPARE(r.last(), tstMs(40));
    }

    void intervals_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        // inInterval lists the blocks that share at least one moment with the interval.
        // forInterval may add neighbours where an end of the interval falls between blocks, as in
        // the first row, where 5000 and 6000 both lie in gaps.
        QTest::addColumn<QStringList>("inInterval");
        QTest::addColumn<QStringList>("forInterval");
        // Held: 0-4900, 5100-5900, 6100-7000.
        QTest::newRow("gap on both sides") << qint64(5000) << qint64(6000) << QStringList({"5100-5900"})
                                           << QStringList({"0-4900", "5100-5900", "6100-7000"});
        QTest::newRow("starts inside a block") << qint64(5200) << qint64(5800) << QStringList({"5100-5900"})
                                               << QStringList({"5100-5900"});
        // The end at 6000 lies between 5900 and 6100, so forInterval adds the next block,
        // 6100-7000. The start lies inside a block and adds nothing.
        QTest::newRow("ends in a gap") << qint64(5200) << qint64(6000) << QStringList({"5100-5900"})
                                       << QStringList({"5100-5900", "6100-7000"});
        // Both ends of the interval are included: 4900 is the last time of the first block and
        // 6100 the first time of the third, so all three are returned.
        QTest::newRow("touching ends") << qint64(4900) << qint64(6100)
                                       << QStringList({"0-4900", "5100-5900", "6100-7000"})
                                       << QStringList({"0-4900", "5100-5900", "6100-7000"});
        // No block lies in the interval, and forInterval returns just the one that follows it. The
        // preceding 0-4900 is not added here, unlike in the first row.
        QTest::newRow("inside a gap") << qint64(4950) << qint64(5050) << QStringList() << QStringList({"5100-5900"});
        // The interval begins after 7000, the last time held, so both lists are empty and the last
        // block is not returned as a neighbour.
        QTest::newRow("after all") << qint64(8000) << qint64(9000) << QStringList() << QStringList();
    }
    void intervals()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QStringList, inInterval);
        QFETCH(QStringList, forInterval);
        HLChannelDataBlockQueue q;
        for (const auto &b : {block(0, 4900), block(5100, 5900), block(6100, 7000)})
            q.append(b);
        QCOMPARE(spans(q.blocksInInterval(tstMs(from), tstMs(to))), inInterval);
        QCOMPARE(spans(q.blocksForInterval(tstMs(from), tstMs(to))), forInterval);
    }
};

AXW_TEST_CLASS(TestBlockQueue)

#include "tst_procbases.moc"
