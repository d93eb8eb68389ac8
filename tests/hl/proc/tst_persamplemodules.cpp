/*
 * Runs the per-sample processing modules on hand-made blocks and checks values, times, steps,
 * flags and segment breaks of what they send. Each test sets up a fixture with a small device and
 * a module configuration, builds the run-time module, connects a recorder to its channel instance
 * and then calls the module directly. The configuration has to be complete before the build, and
 * the recorder connected before the first block. Helpers turn packed bits, events and samples into
 * short texts or vectors so that whole sequences can be compared at once.
 */
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"
#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {
const qint64 ms = HLRelTime::fractInMs;

// Device "d" with an analog input A and a discrete input D (both 1 ms), and a module of kind typeId over
// every candidate; build() makes its run-time module through the registry.
struct ModuleFixture
{
    explicit ModuleFixture(const QString &typeId, const QStringList &params = {})
    {
        // Both channels have to exist before the module configuration is made, because that takes
        // its inputs from the candidates present.
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        d->add(QStringLiteral("A"));
        d->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        config = tstFrameModule(g.cfg, typeId);
        for (const QString &id : params)
            setParam(id, true);
    }
    ~ModuleFixture()
    {
        // The run-time module goes before the flush and before the graph it was built from. The
        // member order gives the same order: module is declared after g and so is destroyed
        // earlier.
        module.reset();
        TstChGraph::flush();
    }
    // Adds or enables the parameter of kind id, or disables it.
    void setParam(const QString &id, bool enabled)
    {
        // A parameter that is already there is only switched, so calling this twice does not add a
        // second one.
        if (HLConfigProcChModuleCalcParam *p = config->findCalcParam(id)) {
            p->setEnabled(enabled);
            return;
        }
        for (const HLConfigProcChModuleCalcParamPlugin *kind : config->calcParamPlugins()) {
            // Disabling an absent parameter does nothing, and an unknown id is passed over
            // silently; discreteEvent() therefore checks the number of enabled parameters.
            if (kind->paramId() != id || !enabled)
                continue;
            AcqError err;
            config->addCalcParam(kind->createParam(config), err);
            config->findCalcParam(id)->setEnabled(true);
        }
    }
    HLProcChModuleChInstance *build()
    {
        // The fixture keeps the module and the caller only borrows the instance, so a second
        // build() ends the use of the earlier pointer. Null means that the module is not a
        // per-channel one or has no instance; the module member may still be set then.
        module.reset(HLProcChModule::createModule(config));
        auto *perCh = qobject_cast<HLProcChModuleInstPerCh *>(module.get());
        return perCh ? perCh->instances().value(0) : nullptr;
    }

    TstChGraph g;
    HLConfigProcChModuleInstPerCh *config = nullptr;
    std::unique_ptr<HLProcChModule> module;
};

// Everything an instance sends, on the sending thread: one list per emission, "|" per segment break.
class Recorder : public QObject
{
public:
    explicit Recorder(HLChannelsDataSource *source)
    {
        // A direct connection fills the lists before processData() returns, so the tests can check
        // them at once without an event loop.
        connect(
            source, &HLChannelsDataSource::chDataReceived, this,
            [this](const HLChannelDataConstList &list) { lists << list; }, Qt::DirectConnection);
        connect(
            source, &HLChannelsDataSource::chDataSegmentBreak, this, [this] { ++breaks; }, Qt::DirectConnection);
    }
    // An index out of range gives a null pointer instead of an assertion, so a missing block shows
    // up in the caller's check.
    const HLChannelData *block(int list, int k = 0) const { return lists.value(list).value(k).data(); }

    QList<HLChannelDataConstList> lists;
    int breaks = 0;
};

HLChannelDataConstPtr analog(qint64 firstMs, const QVector<double> &values, qint64 stepTicks = ms, qint32 flags = 0)
{
    // The start is given in milliseconds but the step in ticks; callers write 2 * ms for a step of
    // 2 ms.
    return HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(firstMs * ms), HLRelTime(stepTicks), values, flags));
}

// Bits given as text ("0110"), packed from bit offset on, at 1 ms.
HLChannelDataConstPtr discrete(qint64 firstMs, const QString &bits, int offset = 0)
{
    // Rounded up to whole bytes, the offset included: 10 bits from offset 3 take 13 bits, so 2
    // bytes.
    QByteArray bytes((offset + bits.size() + 7) / 8, '\0');
    for (int i = 0; i < bits.size(); ++i) {
        // The lowest bit of a byte comes first. "101" at offset 3 sets bits 3 and 5 of byte 0,
        // which is 0x28.
        if (bits.at(i) == QLatin1Char('1'))
            bytes[(offset + i) / 8] = char(bytes.at((offset + i) / 8) | (1 << ((offset + i) % 8)));
    }
    return HLChannelDataConstPtr(
        new HLChannelDiscreteData(HLRelTime(firstMs * ms), HLRelTime(ms), bytes, bits.size(), offset));
}

QString bitsText(const HLChannelDiscreteData *b)
{
    QString text;
    for (int i = 0; i < b->count(); ++i)
        text += b->bit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// One emission of event blocks: "<ms>[+]:" then per output "<state><c when changed>", blank-separated; "+" for
// one tick past the millisecond.
QString eventsText(const HLChannelDataConstList &list)
{
    QString text;
    for (const HLChannelDataConstPtr &b : list) {
        const auto *e = static_cast<const HLChannelEventData *>(b.data());
        // The time is written once, from the first block of the emission; the later blocks add
        // only their state. An empty list therefore gives an empty text.
        if (text.isEmpty()) {
            const qint64 t = e->lastTime().fractCnt();
            text = QString::number(t / ms) + (t % ms ? QStringLiteral("+") : QString()) + QLatin1Char(':');
        } else {
            text += QLatin1Char(' ');
        }
        text +=
            (e->state() ? QStringLiteral("1") : QStringLiteral("0")) + (e->changed() ? QStringLiteral("c") : QString());
    }
    return text;
}

QVector<double> values(const HLChannelData *b)
{
    // A null pointer or a block of another type gives an empty vector, so a comparison with
    // expected samples fails instead of reading a wrong object.
    const auto *a = dynamic_cast<const HLChannelAnalogData *>(b);
    return a ? a->samples() : QVector<double>();
}

bool near(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const bool bothNan = std::isnan(a.at(i)) && std::isnan(b.at(i));
        // Written as "not within the limit" so that a NaN on one side only counts as a difference;
        // "greater than the limit" would be false for it. The tolerance absorbs the rounding of
        // sums such as 0.1 + 0.2.
        if (!bothNan && !(std::abs(a.at(i) - b.at(i)) <= 1e-12))
            return false;
    }
    return true;
}
} // namespace

class TestPerSampleModules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void analogToDiscrete_data()
    {
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("lower");
        QTest::addColumn<bool>("init");
        QTest::addColumn<QVector<double>>("samples");
        QTest::addColumn<QString>("bits");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Both comparisons are strict. From low, 3 stays low and 3.5 switches on; 2 lies between
        // the thresholds and holds the level, 1 still holds it, and 0.5 switches off.
        QTest::newRow("defaults") << 3.0 << 1.0 << false << QVector<double>{0, 2, 3, 3.5, 2, 1, 0.5} << "0001110";
        QTest::newRow("on a threshold: no switch") << 3.0 << 1.0 << true << QVector<double>{1, 3, 0.99} << "110";
        QTest::newRow("starting high") << 3.0 << 1.0 << true << QVector<double>{2, 1.5, 3, 9} << "1111";
        // A NaN is neither above nor below a threshold, so the sample repeats the level before it:
        // low for the first, high for the third.
        QTest::newRow("NaN never switches") << 3.0 << 1.0 << false << QVector<double>{nan, 4, nan, 0} << "0110";
        // From high only the lower threshold counts, from low only the upper one.
        QTest::newRow("lower above upper") << 1.0 << 3.0 << false << QVector<double>{2, 0.5, 2, 2.5, 4} << "10101";
    }
    void analogToDiscrete()
    {
        QFETCH(double, upper);
        QFETCH(double, lower);
        QFETCH(bool, init);
        QFETCH(QVector<double>, samples);
        QFETCH(QString, bits);
        ModuleFixture f(HLProcChModulePlugin::analogToDiscreteId());
        auto *settings = static_cast<HLProcChModuleAnalogToDiscreteConfig *>(f.config)->channelsConfig()->channelConfig(
            f.config->input()->channels().value(0));
        QVERIFY(settings);
        settings->setUpperThreshold(upper);
        settings->setLowerThreshold(lower);
        settings->setInitValue(init);
        Recorder out(f.build());
        // Later edits do not reach the built module.
        settings->setUpperThreshold(100);
        f.module->processData(HLMapIndex(0), analog(5, samples, 2 * ms));
        QCOMPARE(out.lists.size(), 1);
        // The cast also checks the output type: analog samples in, a discrete block out.
        const auto *b = dynamic_cast<const HLChannelDiscreteData *>(out.block(0));
        QVERIFY(b);
        QCOMPARE(bitsText(b), bits);
        QCOMPARE(b->bitOffset(), 0);
        QCOMPARE(b->firstTime(), HLRelTime(5 * ms));
        QCOMPARE(b->dt(), HLRelTime(2 * ms));
    }

    void analogToDiscretePacksAndKeepsItsLevel()
    {
        ModuleFixture f(HLProcChModulePlugin::analogToDiscreteId());
        Recorder out(f.build());
        // 13 samples: the second byte holds samples 8..12 in bits 0..4, nothing above.
        QVector<double> v(13, 0.0);
        for (int i : {0, 8, 12})
            v[i] = 5;
        for (int i : {1, 9})
            v[i] = 0;
        // Samples 0, 8 and 12 are high: bit 0 of the first byte gives 0x01, bits 0 and 4 of the
        // second give 0x11. The block ends high.
        f.module->processData(HLMapIndex(0), analog(0, v));
        f.module->processSegmentBreak(HLMapIndex(0));
        // The level goes on over the block's end and the break.
        f.module->processData(HLMapIndex(0), analog(13, {2, 2, 0}));
        // An empty block is passed on as an empty one with its own start time, not dropped.
        f.module->processData(HLMapIndex(0), analog(16, {}));
        QCOMPARE(out.lists.size(), 3);
        QCOMPARE(out.breaks, 1);
        const auto *first = static_cast<const HLChannelDiscreteData *>(out.block(0));
        QCOMPARE(first->bits(), QByteArray("\x01\x11", 2));
        QCOMPARE(bitsText(static_cast<const HLChannelDiscreteData *>(out.block(1))), QStringLiteral("110"));
        const auto *empty = static_cast<const HLChannelDiscreteData *>(out.block(2));
        QCOMPARE(empty->count(), 0);
        QVERIFY(empty->bits().isEmpty());
        QCOMPARE(empty->firstTime(), HLRelTime(16 * ms));
    }

    void discreteEvent_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("bits");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("events");
        // Samples at 10, 11, ... ms.
        QTest::newRow("rise") << QStringList{"Rise"} << "00110" << 0 << QStringList{"12:1c", "12+:0c"};
        // The outputs stand in the order of the parameters, Rise then Fall. An edge is a pulse of
        // one tick: at 12 ms Rise goes to 1, one tick later back to 0, and Fall reports its
        // unchanged 0 in both emissions.
        QTest::newRow("rise and fall") << QStringList{"Rise", "Fall"} << "00110" << 0
                                       << QStringList{"12:1c 0", "12+:0c 0", "14:0 1c", "14+:0 0c"};
        QTest::newRow("both edges") << QStringList{"BothEdges"} << "0110" << 0
                                    << QStringList{"11:1c", "11+:0c", "13:1c", "13+:0c"};
        // Levels have no pulse end: they change only when the signal does. The first sample has
        // nothing before it and still counts as a change when its level is met, here at 10 ms.
        QTest::newRow("high level") << QStringList{"High"} << "110" << 0 << QStringList{"10:1c", "12:0c"};
        // Low is on from the first sample. At 12 ms Rise goes on and Low goes off in the same
        // emission; the tick after ends only Rise.
        QTest::newRow("low level and rise")
            << QStringList{"Rise", "Low"} << "001" << 0 << QStringList{"10:0 1c", "12:1c 0c", "12+:0c 0"};
        QTest::newRow("bit offset 3") << QStringList{"High"} << "101" << 3 << QStringList{"10:1c", "11:0c", "12:1c"};
        // Whole bytes at the previous level are passed over; a byte holding a change is not.
        QTest::newRow("long level, bit offset 5")
            << QStringList{"High"} << QString(19, QLatin1Char('1')) + "0" << 5 << QStringList{"10:1c", "29:0c"};
        // The only 1 is sample 12, bit 4 of the second byte, so the edge lies at 10 + 12 = 22 ms.
        // The fall after it gives nothing, as only Rise is asked for.
        QTest::newRow("change inside a byte")
            << QStringList{"Rise"} << QString(12, QLatin1Char('0')) + "1" + QString(7, QLatin1Char('0')) << 0
            << QStringList{"22:1c", "22+:0c"};
        // A low first sample is not a falling edge. A block without a change sends one emission at
        // its last sample, 12 ms, with no change mark.
        QTest::newRow("first sample low, no edge") << QStringList{"Fall"} << "000" << 0 << QStringList{"12:0"};
        // Without outputs: one empty list per block.
        QTest::newRow("no parameter") << QStringList{} << "0110" << 0 << QStringList{""};
    }
    void discreteEvent()
    {
        QFETCH(QStringList, params);
        QFETCH(QString, bits);
        QFETCH(int, offset);
        QFETCH(QStringList, events);
        ModuleFixture f(HLProcChModulePlugin::discreteEventId(), params);
        // Catches an id that the fixture did not find; the events would otherwise be compared for
        // too few outputs.
        QCOMPARE(f.config->enabledCalcParamsCount(), params.size());
        HLProcChModuleChInstance *inst = f.build();
        // There is an instance even without parameters, unlike in
        // totalCurrentValuesWithoutStatistics().
        QVERIFY(inst);
        Recorder out(inst);
        f.module->processData(HLMapIndex(0), discrete(10, bits, offset));
        QStringList texts;
        for (const HLChannelDataConstList &list : qAsConst(out.lists))
            texts << eventsText(list);
        QCOMPARE(texts, events);
    }

    void discreteEventAcrossBlocksAndBreaks()
    {
        ModuleFixture f(HLProcChModulePlugin::discreteEventId(), {"Rise", "High"});
        Recorder out(f.build());
        f.module->processData(HLMapIndex(0), discrete(0, QStringLiteral("00")));
        // Nothing changes: one keep-alive emission at the last sample.
        f.module->processData(HLMapIndex(0), discrete(2, QStringLiteral("000")));
        f.module->processSegmentBreak(HLMapIndex(0));
        // The sample after the break still compares with the one before it.
        f.module->processData(HLMapIndex(0), discrete(5, QStringLiteral("1")));
        // An empty block also sends the unchanged states. Its last sample is counted as one step
        // before its start, 6 - 1 = 5 ms, which gives the final "5:0 1". The analog block after it
        // sends nothing.
        f.module->processData(HLMapIndex(0), discrete(6, QString()));
        f.module->processData(HLMapIndex(0), analog(7, {1, 0}));
        QStringList texts;
        for (const HLChannelDataConstList &list : qAsConst(out.lists))
            texts << eventsText(list);
        QCOMPARE(texts, QStringList({"1:0 0", "4:0 0", "5:1c 1c", "5+:0c 1", "5:0 1"}));
        QCOMPARE(out.breaks, 1);
    }

    void logicalNotInvertsBits_data()
    {
        QTest::addColumn<QString>("bits");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // Inverted, the bits are 0011010001. Samples 2, 3 and 5 give 4 + 8 + 32 = 0x2C and sample
        // 9 gives 0x02. The output starts at bit 0 whatever the input offset, and the bits above
        // the last sample stay 0.
        QTest::newRow("offset 3") << "1100101110" << 3 << QByteArray("\x2C\x02", 2);
        // The length is given because a byte array made from text alone would end at the zero byte
        // and be empty.
        QTest::newRow("eight ones") << "11111111" << 0 << QByteArray("\x00", 1);
        QTest::newRow("sixteen zeros") << QString(16, QLatin1Char('0')) << 0 << QByteArray("\xFF\xFF", 2);
        // Offset 7 and 10 bits touch three input bytes, but the realigned result needs only two.
        QTest::newRow("offset 7 over three bytes") << "0101010101" << 7 << QByteArray("\x55\x01", 2);
        QTest::newRow("empty") << QString() << 5 << QByteArray();
    }
    void logicalNotInvertsBits()
    {
        QFETCH(QString, bits);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        ModuleFixture f(HLProcChModulePlugin::logicalNotId());
        // The analog input A is no candidate for this module, so input 0 is the discrete channel
        // D.
        QCOMPARE(chNames(f.config->input()->channels()), QStringList({"D"}));
        Recorder out(f.build());
        f.module->processData(HLMapIndex(0), discrete(4, bits, offset));
        QCOMPARE(out.lists.size(), 1);
        const auto *b = dynamic_cast<const HLChannelDiscreteData *>(out.block(0));
        QVERIFY(b);
        QCOMPARE(b->bits(), bytes);
        QCOMPARE(b->count(), bits.size());
        QCOMPARE(b->bitOffset(), 0);
        QCOMPARE(b->firstTime(), HLRelTime(4 * ms));
        QCOMPARE(b->dt(), HLRelTime(ms));
    }

    void logicalNotInvertsEvents()
    {
        ModuleFixture f(HLProcChModulePlugin::logicalNotId());
        Recorder out(f.build());
        // The times here are plain ticks. Only the state is inverted; the time and the change mark
        // are kept, so an event without a change stays one.
        f.module->processData(HLMapIndex(0), HLChannelDataConstPtr(new HLChannelEventData(HLRelTime(7), true, true)));
        f.module->processData(HLMapIndex(0), HLChannelDataConstPtr(new HLChannelEventData(HLRelTime(9), false, false)));
        f.module->processSegmentBreak(HLMapIndex(0));
        QCOMPARE(out.lists.size(), 2);
        const auto *a = static_cast<const HLChannelEventData *>(out.block(0));
        QCOMPARE(a->lastTime(), HLRelTime(7));
        QVERIFY(!a->state());
        QVERIFY(a->changed());
        const auto *b = static_cast<const HLChannelEventData *>(out.block(1));
        QVERIFY(b->state());
        QVERIFY(!b->changed());
        QCOMPARE(out.breaks, 1);
    }

    void linearTransformation_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("bToIn");
        QTest::addColumn<bool>("kDiv");
        QTest::addColumn<QVector<double>>("in");
        QTest::addColumn<QVector<double>>("out");
        QTest::newRow("defaults") << 1.0 << 0.0 << true << false << QVector<double>{3, -2} << QVector<double>{3, -2};
        // The offset is added to the product, 2 * 3 + 1 = 7; in the next row it is added to the
        // sample first, 2 * (3 + 1) = 8.
        QTest::newRow("b to result") << 2.0 << 1.0 << false << false << QVector<double>{3} << QVector<double>{7};
        QTest::newRow("b to input") << 2.0 << 1.0 << true << false << QVector<double>{3} << QVector<double>{8};
        // With k as divisor: (6 + 2) / 4 = 2 here, and 6 / 4 + 2 = 3.5 in the next row.
        QTest::newRow("divisor, b to input") << 4.0 << 2.0 << true << true << QVector<double>{6} << QVector<double>{2};
        QTest::newRow("divisor, b to result")
            << 4.0 << 2.0 << false << true << QVector<double>{6} << QVector<double>{3.5};
        // A divisor of 0 makes the quotient 0 instead of infinity. An offset on the input side is
        // lost with it, giving 0; one on the result side remains, giving 5.
        QTest::newRow("divisor 0, b to input")
            << 0.0 << 5.0 << true << true << QVector<double>{6, -1} << QVector<double>{0, 0};
        QTest::newRow("divisor 0, b to result")
            << 0.0 << 5.0 << false << true << QVector<double>{6, -1} << QVector<double>{5, 5};
        QTest::newRow("empty block") << 2.0 << 1.0 << false << false << QVector<double>{} << QVector<double>{};
    }
    void linearTransformation()
    {
        QFETCH(double, k);
        QFETCH(double, b);
        QFETCH(bool, bToIn);
        QFETCH(bool, kDiv);
        QFETCH(QVector<double>, in);
        QFETCH(QVector<double>, out);
        ModuleFixture f(HLProcChModulePlugin::linearTransfId());
        auto *config = static_cast<HLProcChModuleLinearTransfConfig *>(f.config);
        config->setManualK(k);
        config->setManualB(b);
        config->setManualBToIn(bToIn);
        config->setManualKDivMode(kDiv);
        Recorder rec(f.build());
        // Changed after the build on purpose: the expected values hold only if the module took its
        // own copy of k.
        config->setManualK(k + 10);
        // The step of 2 ms and the flags 0x40 differ from the defaults of analog(), so the checks
        // below show that both are taken over from the input block.
        f.module->processData(HLMapIndex(0), analog(3, in, 2 * ms, 0x40));
        f.module->processSegmentBreak(HLMapIndex(0));
        QCOMPARE(rec.lists.size(), 1);
        QCOMPARE(values(rec.block(0)), out);
        QCOMPARE(rec.block(0)->firstTime(), HLRelTime(3 * ms));
        QCOMPARE(static_cast<const HLChannelAnalogData *>(rec.block(0))->dt(), HLRelTime(2 * ms));
        QCOMPARE(rec.block(0)->flags(), 0x40);
        QCOMPARE(rec.breaks, 1);
    }

    void timeIntegration()
    {
        ModuleFixture f(HLProcChModulePlugin::timeIntegrationId());
        Recorder out(f.build());
        const qint64 tenth = HLRelTime::fractInSec / 10;
        // Each sample adds its value times the step, except the very first, which only starts the
        // total: 0, 0.1, 0.2, 0.3.
        f.module->processData(HLMapIndex(0), analog(0, {1, 1, 1, 1}, tenth));
        // The first sample of a following block does count: 0.3 + 2 * 0.1 = 0.5, then 0.7.
        f.module->processData(HLMapIndex(0), analog(400, {2, 2}, tenth));
        f.module->processData(HLMapIndex(0), analog(600, {}, tenth));
        // Not reset by a break, not passed on; the first sample after it adds nothing.
        f.module->processSegmentBreak(HLMapIndex(0));
        // The total restarts from 0.7, unchanged by the break and the time gap, and the second
        // sample brings it to 0.7 + 5 * 0.1 = 1.2.
        f.module->processData(HLMapIndex(0), analog(900, {5, 5}, tenth));
        // A negative sample takes the total down, at its own block's step.
        f.module->processData(HLMapIndex(0), analog(1100, {-4}, 2 * tenth));
        QCOMPARE(out.breaks, 0);
        // Five blocks went in and four came out, as the empty one sends nothing. List 2 is
        // therefore the block at 900 ms.
        QCOMPARE(out.lists.size(), 4);
        const QList<QVector<double>> expected{{0, 0.1, 0.2, 0.3}, {0.5, 0.7}, {0.7, 1.2}, {0.4}};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(near(values(out.block(i)), expected.at(i)), qPrintable(QString::number(i)));
        QCOMPARE(out.block(2)->firstTime(), HLRelTime(900 * ms));
        QCOMPARE(static_cast<const HLChannelAnalogData *>(out.block(3))->dt(), HLRelTime(2 * tenth));
    }

    void totalCurrentValues_data()
    {
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QList<QVector<double>>>("blocks");
        QTest::addColumn<QList<QVector<double>>>("outputs");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        using Blocks = QList<QVector<double>>;
        // The outputs are average, maximum and minimum, each running over all samples so far: the
        // averages are 2, 6 / 2 = 3 and 6 / 3 = 2.
        QTest::newRow("one block") << QStringList() << Blocks{{2, 4, 0}} << Blocks{{2, 3, 2}, {2, 4, 4}, {2, 2, 0}};
        // An empty entry stands for a segment break. The results equal those of the single block,
        // so neither the block end nor the break resets the statistics.
        QTest::newRow("two blocks and a break")
            << QStringList() << Blocks{{2, 4}, {}, {0}} << Blocks{{2, 3, 2}, {2, 4, 4}, {2, 2, 0}};
        // The first sample is the starting value of all three outputs. No later comparison with a
        // NaN holds, so the maximum and minimum stay NaN as well.
        QTest::newRow("first NaN") << QStringList() << Blocks{{nan, 1}, {5}}
                                   << Blocks{{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}};
        // A NaN after the start spoils the sum, and with it the average, for good. The maximum and
        // minimum pass over it and go on: the maximum still reaches 3.
        QTest::newRow("later NaN") << QStringList() << Blocks{{1, nan, 3}}
                                   << Blocks{{1, nan, nan}, {1, 1, 3}, {1, 1, 1}};
        // The maximum starts at -1, the first sample, and not at 0. A disabled output leaves no
        // gap: the maximum becomes output 0.
        QTest::newRow("average off") << QStringList{"totalavg"} << Blocks{{-1, 4}} << Blocks{{-1, 4}, {-1, -1}};
        QTest::newRow("minimum only") << QStringList{"totalavg", "totalmax"} << Blocks{{3, 5, 1}} << Blocks{{3, 3, 1}};
    }
    void totalCurrentValues()
    {
        QFETCH(QStringList, disabled);
        QFETCH(QList<QVector<double>>, blocks);
        QFETCH(QList<QVector<double>>, outputs);
        // The average is not listed because the configuration already has it; the rows with three
        // outputs rely on that.
        ModuleFixture f(HLProcChModulePlugin::totalCurParamsId(), {"totalmax", "totalmin"});
        for (const QString &id : disabled)
            f.setParam(id, false);
        Recorder out(f.build());
        qint64 first = 0;
        for (const QVector<double> &block : blocks) {
            if (block.isEmpty()) {
                f.module->processSegmentBreak(HLMapIndex(0));
                continue;
            }
            f.module->processData(HLMapIndex(0), analog(first, block));
            // Moves on by the samples sent, at 1 ms each. A break takes no time, so the next block
            // joins directly.
            first += block.size();
        }
        QList<QVector<double>> got;
        for (int k = 0; k < outputs.size(); ++k) {
            QVector<double> all;
            for (const HLChannelDataConstList &list : qAsConst(out.lists)) {
                // Has to come before the access by k below: each emission carries one block per
                // enabled output.
                QCOMPARE(list.size(), outputs.size());
                all += values(list.at(k).data());
            }
            got << all;
        }
        for (int k = 0; k < outputs.size(); ++k)
            QVERIFY2(near(got.at(k), outputs.at(k)), qPrintable(QString::number(k)));
        // Each block keeps its first time, at the output's step (the input's 1 ms).
        const auto *last = static_cast<const HLChannelAnalogData *>(out.lists.last().first().data());
        // The start of the last block is the end minus its length, 3 - 1 = 2 ms in the row with a
        // break. This needs rows whose last entry is a block and not a break.
        QCOMPARE(last->firstTime(), HLRelTime((first - blocks.last().size()) * ms));
        QCOMPARE(last->dt(), HLRelTime(ms));
    }

    void totalCurrentValuesWithoutStatistics()
    {
        ModuleFixture f(HLProcChModulePlugin::totalCurParamsId());
        f.setParam(QStringLiteral("totalavg"), false);
        QCOMPARE(f.config->enabledCalcParamsCount(), 0);
        QVERIFY(HLProcChModuleInstPerCh::enabledOutputs(f.config).isEmpty());
        // With no output there is no channel instance, but the module itself is still made and has
        // to accept blocks and breaks for its input.
        QVERIFY(!f.build());
        QVERIFY(f.module);
        // Blocks for the input go nowhere.
        f.module->processData(HLMapIndex(0), analog(0, {1, 2}));
        f.module->processSegmentBreak(HLMapIndex(0));
    }
};

AXW_TEST_CLASS(TestPerSampleModules)
#include "tst_persamplemodules.moc"
