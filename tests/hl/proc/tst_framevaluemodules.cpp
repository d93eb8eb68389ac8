/*
 * Tests the modules that reduce each frame of a channel to one value, the mean or the change from
 * first to last sample. FrameModuleFixture builds the module over a framed channel; the tests push
 * blocks into processData() and watch the signals of the module's single instance with QSignalSpy.
 * Checked are the value, its time stamp and interval, the cases that emit nothing, and what
 * happens to segment breaks.
 */
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/proc/hlprocchmoduleframeinst.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"

#include <QSignalSpy>

#include <memory>

namespace {
// A framed analog input F (frames of size points, period ms apart) and a module of kind typeId over it, built
// through the registry.
struct FrameModuleFixture
{
    FrameModuleFixture(const QString &typeId, int size, qint64 periodMs)
        : frame(size, HLRelTime::fromMs(size), HLRelTime::fromMs(periodMs))
    {
        TstChannel *f = g.source(g.dev, QStringLiteral("d"))->add(QStringLiteral("F"));
        // The descriptor keeps a pointer to the fixture's own frame member, so a fixture must stay
        // where it was built and not be copied. The channel is described in full before the
        // configuration and the module are made over it.
        f->descr.framed = true;
        f->descr.frame = &frame;
        config = tstFrameModule(g.cfg, typeId);
        module.reset(HLProcChModule::createModule(config));
    }
    ~FrameModuleFixture()
    {
        // Members are destroyed only after this body has run, so the module is released by hand to
        // be gone before the flush, while the graph and the frame still exist.
        module.reset();
        TstChGraph::flush();
    }
    // Unwraps the per-channel module to the instance of its first channel. A module of another
    // class, an empty instance list or an instance of another class all end in null.
    HLProcChModuleFrameInst *instance() const
    {
        auto *perCh = qobject_cast<HLProcChModuleInstPerCh *>(module.get());
        return perCh ? qobject_cast<HLProcChModuleFrameInst *>(perCh->instances().value(0)) : nullptr;
    }

    TstChGraph g;
    HLConfigChannelDataFrameDescrManual frame;
    HLConfigProcChModuleInstPerCh *config = nullptr;
    std::unique_ptr<HLProcChModule> module;
};

// With samples 1 ms apart, four values starting at 10 ms end at 14 ms.
HLChannelDataConstPtr msBlock(qint64 firstMs, const QVector<double> &values)
{
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime::fromMs(firstMs), HLRelTime::fromMs(1), values));
}
} // namespace

class TestFrameValueModules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void values_data()
    {
        // A frame size of -1 stands for no frame size. A block shorter than the frame or without
        // samples emits nothing, and value is then not looked at. A longer block is used whole:
        // {1, 2, 3, 4, 10} has the mean 20 / 5 = 4, not the 2.5 of its first four samples, and {1,
        // 9, 9, 9, 9, 7.5} changes by 7.5 - 1 = 6.5, not by 8.
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<int>("frameSize");
        QTest::addColumn<QVector<double>>("samples");
        QTest::addColumn<bool>("emits");
        QTest::addColumn<double>("value");
        const QString avg = QStringLiteral("Avg");
        const QString change = QStringLiteral("proc_value_change");
        QTest::newRow("mean of a frame") << avg << 4 << QVector<double>{1, 2, 3, 6} << true << 3.0;
        QTest::newRow("mean: short block") << avg << 4 << QVector<double>{1, 2, 3} << false << 0.0;
        QTest::newRow("mean of a longer block") << avg << 4 << QVector<double>{1, 2, 3, 4, 10} << true << 4.0;
        QTest::newRow("mean: empty block, no frame size") << avg << -1 << QVector<double>{} << false << 0.0;
        QTest::newRow("mean: empty block, frame size 0") << avg << 0 << QVector<double>{} << false << 0.0;
        QTest::newRow("mean without frame size") << avg << -1 << QVector<double>{2, 5} << true << 3.5;
        QTest::newRow("change of a frame") << change << 4 << QVector<double>{1, 5, -2, 3} << true << 2.0;
        QTest::newRow("change of a longer block") << change << 4 << QVector<double>{1, 9, 9, 9, 9, 7.5} << true << 6.5;
        QTest::newRow("change: short block") << change << 4 << QVector<double>{1, 5, -2} << false << 0.0;
        QTest::newRow("change: empty block, frame size 0") << change << 0 << QVector<double>{} << false << 0.0;
        QTest::newRow("change: empty block, no frame size") << change << -1 << QVector<double>{} << false << 0.0;
        QTest::newRow("change of one sample") << change << 1 << QVector<double>{4} << true << 0.0;
    }
    void values()
    {
        QFETCH(QString, typeId);
        QFETCH(int, frameSize);
        QFETCH(QVector<double>, samples);
        QFETCH(bool, emits);
        QFETCH(double, value);
        // The 2 ms period differs from the 1 ms between samples, so the check of dt() below can
        // tell which of the two was used.
        FrameModuleFixture f(typeId, frameSize, 2);
        HLProcChModuleFrameInst *inst = f.instance();
        QVERIFY(inst);
        QCOMPARE(inst->frameSize(), frameSize);
        QCOMPARE(inst->channelCount(), 1);
        QSignalSpy out(inst, &HLChannelsDataSource::chDataReceived);
        f.module->processData(HLMapIndex(0), msBlock(10, samples));
        QCOMPARE(out.count(), emits ? 1 : 0);
        if (!emits)
            return;
        // QSignalSpy stores signal arguments as QVariants: the first index picks the emission, the
        // second the argument.
        const HLChannelDataConstList list = out.at(0).at(0).value<HLChannelDataConstList>();
        QCOMPARE(list.size(), 1);
        const auto *b = dynamic_cast<const HLChannelAnalogData *>(list.first().data());
        QVERIFY(b);
        QCOMPARE(b->samples(), QVector<double>{value});
        // Stamped with the input block's end: first time plus n sample intervals.
        QCOMPARE(b->firstTime(), HLRelTime::fromMs(10 + samples.size()));
        // The output has one value per frame, so its interval is the frame period and not the
        // frame's length.
        QCOMPARE(b->dt(), HLRelTime::fromMs(2));
        QCOMPARE(b->flags(), 0);
    }

    void intervalWithoutPeriod()
    {
        FrameModuleFixture f(QStringLiteral("Avg"), 2, 0);
        QSignalSpy out(f.instance(), &HLChannelsDataSource::chDataReceived);
        f.module->processData(HLMapIndex(0), msBlock(0, {1, 2}));
        QCOMPARE(out.count(), 1);
        // The output's interval is -1 s when the input's frames have no period.
        QCOMPARE(f.instance()->outInterval(), HLRelTime::fromSecs(-1));
        // sampleInterval() gives seconds as a double, so the emitted block carries the same -1 s
        // as outInterval().
        QCOMPARE(out.at(0).at(0).value<HLChannelDataConstList>().first()->sampleInterval(), -1.0);
    }

    void segmentBreaks_data()
    {
        QTest::addColumn<QString>("typeId");
        // Number of break signals expected from the instance after one break on its input.
        QTest::addColumn<int>("passed");
        QTest::newRow("average passes breaks on") << "Avg" << 1;
        QTest::newRow("value change keeps them") << "proc_value_change" << 0;
    }
    void segmentBreaks()
    {
        QFETCH(QString, typeId);
        QFETCH(int, passed);
        FrameModuleFixture f(typeId, 2, 2);
        QSignalSpy data(f.instance(), &HLChannelsDataSource::chDataReceived);
        QSignalSpy breaks(f.instance(), &HLChannelsDataSource::chDataSegmentBreak);
        f.module->processData(HLMapIndex(0), msBlock(0, {1, 2}));
        f.module->processSegmentBreak(HLMapIndex(0));
        // Still the one value from before the break: the break itself emits no data.
        QCOMPARE(data.count(), 1);
        QCOMPARE(breaks.count(), passed);
        // The next frame does not depend on the one before the break.
        f.module->processData(HLMapIndex(0), msBlock(10, {5, 9}));
        QCOMPARE(data.count(), 2);
    }
};

AXW_TEST_CLASS(TestFrameValueModules)
#include "tst_framevaluemodules.moc"
