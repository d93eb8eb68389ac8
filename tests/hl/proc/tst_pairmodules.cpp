/*
 * Checks two processing modules that combine a first and a second channel, one with and/or/xor and
 * one with arithmetic. The configuration tests work on the module's settings: which second
 * channels it offers, how settings survive a save and load, and how output ranges follow the
 * inputs. The data tests build an instance from a fixture's config, feed it blocks tagged 0 for
 * the first channel or 1 for the second, and collect what it emits. Hand-written rows compare
 * emissions as text, while the random feeds compare every output sample with a value computed in
 * the test. Enabled operations are read from the config, so the fixture must exist before the
 * instance.
 */
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/proc/hlprocchmodulepairlogicalopconfig.h"
#include "hl/config/proc/hlprocchmodulepairmathopconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/proc/hlprocchmodulepairlogicalop.h"
#include "hl/proc/hlprocchmodulepairmathop.h"
#include "tests/common/axwtest.h"
#include "tests/hl/proc/proctestcounted.h"

#include <QJsonDocument>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {
// Ticks in one millisecond. Block and event times in the tests are tick counts, so 10 * ms + 1 is
// one tick after 10 ms.
constexpr qint64 ms = HLRelTime::fractInMs;

// Device channels A, B (analog), D, E (discrete), L, K (level events) in the input of one pair module with the
// given operations enabled.
template <class Config> struct PairFixture
{
    // Adds the channels to the graph before creating the module, then enables the operations in
    // the order of the list. The tests index parameters and outputs by that order.
    PairFixture(const QString &typeId, const QList<const HLConfigProcChModuleCalcParamPlugin *> &ops)
    {
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        const auto &in = HLConfigChannelDirections::input();
        for (const char *id : {"A", "B"})
            chs[id] = d->add(id, in, HLChannelDataTypes::analog());
        for (const char *id : {"D", "E"})
            chs[id] = d->add(id, in, HLChannelDataTypes::discrete());
        for (const char *id : {"L", "K"}) {
            chs[id] = d->add(id, in, HLChannelDataTypes::events(), -1);
            // The event channels share one descriptor, owned by the fixture and not by the
            // channels.
            chs[id]->descr.event = &level;
        }
        config = qobject_cast<Config *>(tstFrameModule(g.cfg, typeId));
        for (const HLConfigProcChModuleCalcParamPlugin *op : ops) {
            AcqError err;
            config->addCalcParam(op->createParam(config), err);
        }
    }
    // Runs before the members are destroyed, so the flush still finds the graph and the module in
    // place.
    ~PairFixture() { TstChGraph::flush(); }
    void pair(const char *first, const char *second)
    {
        // An unknown id gives a null channel from the hash, so both names must be among those
        // added in the constructor.
        config->secondChannelPtr(chs.value(first))->setChannel(chs.value(second));
    }

    // Must stay declared above level, whose initializer takes the address of g.cfg.
    TstChGraph g;
    HLConfigEventDescr level{&g.cfg, tstLevelType()};
    QHash<QString, TstChannel *> chs;
    Config *config = nullptr;
};

using LogicalFixture = PairFixture<HLProcChModulePairLogicalOpConfig>;
using MathFixture = PairFixture<HLProcChModulePairMathOpConfig>;

// The order fixes the order of the output blocks: expected strings read and|or|xor, and the random
// test indexes its results the same way.
QList<const HLConfigProcChModuleCalcParamPlugin *> logicalOps()
{
    return {&HLProcChModulePairLogicalOpConfig::andPlugin(), &HLProcChModulePairLogicalOpConfig::orPlugin(),
            &HLProcChModulePairLogicalOpConfig::xorPlugin()};
}

// Each emission as "<first ms>/<step ms>:bits" per discrete block or "<ms>:state[*]" per event (* changed),
// outputs joined by "|", emissions by " ".
class EmissionLog : public QObject
{
public:
    // The log must be attached before data is delivered, since it records emissions as they
    // happen. Passing this as context drops the connection when the log is destroyed.
    explicit EmissionLog(HLChannelsDataSource *src)
    {
        connect(src, &HLChannelsDataSource::chDataReceived, this, [this](const HLChannelDataConstList &list) {
            QStringList parts;
            for (const HLChannelDataConstPtr &b : list) {
                if (auto *e = dynamic_cast<const HLChannelEventData *>(b.data())) {
                    // The division drops whole ticks below a millisecond, so an event at 10 ms
                    // plus one tick prints as 10, just like one at exactly 10 ms.
                    parts << QString::number(e->firstTime().fractCnt() / ms) + ':' + QString::number(e->state()) +
                                 (e->changed() ? "*" : "");
                } else if (auto *d = dynamic_cast<const HLChannelDiscreteData *>(b.data())) {
                    QString bits;
                    for (int i = 0; i < d->count(); ++i)
                        bits += d->bit(i) ? '1' : '0';
                    parts << QString::number(d->firstTime().fractCnt() / ms) + '/' +
                                 QString::number(d->dt().fractCnt() / ms) + ':' + bits;
                } else if (auto *a = dynamic_cast<const HLChannelAnalogData *>(b.data())) {
                    // Values become text with six significant digits, so 1/6 reads 0.166667. Text
                    // also lets an expected nan match, which a comparison of doubles would not.
                    QStringList v;
                    for (double x : a->samples())
                        v << QString::number(x);
                    parts << QString::number(a->firstTime().fractCnt() / ms) + ':' + v.join(',');
                }
            }
            // One string per signal, so a test sees how the output was cut into emissions as well
            // as its values.
            emissions << parts.join('|');
        });
    }
    QStringList emissions;
};
} // namespace

// Qt Test runs each slot here as a test. Where a slot has a partner with the suffix _data, that
// one fills a table first and the slot then runs once per row, reading its columns with QFETCH.
class TestPairModules : public QObject
{
    Q_OBJECT
private slots:
    // Runs once ahead of the other slots, so the channel types are registered before a fixture
    // creates channels of them.
    void initTestCase() { tstRegisterChTypes(); }

    // Second channel candidates, settings stored and loaded back byte-equal, outputs per pair and operation.
    void configuration()
    {
        // Starts with no operations, so the checks on inputs and candidates do not depend on
        // outputs.
        LogicalFixture f(HLProcChModulePlugin::pairLogicalOpId(), {});
        QVERIFY(f.config->calcParams().isEmpty());
        const QList<HLConfigChannel *> inputs = f.config->input()->channels();
        // The analog channels A and B are left out of a logical module's input.
        QCOMPARE(inputs.size(), 4); // D, E, L, K
        HLProcChModulePairChannelConfig *s = f.config->channelsConfig()->pairConfig(f.chs["D"]);
        QVERIFY(s);
        const QList<HLConfigChannel *> candidates = s->secondChannelsRef()->channels();
        // A channel is not offered as its own partner. A discrete channel may be paired with
        // another discrete one or with an event channel, but not with an analog one.
        QVERIFY(!candidates.contains(f.chs["D"]));
        QVERIFY(candidates.contains(f.chs["E"]) && candidates.contains(f.chs["L"]));
        QVERIFY(!candidates.contains(f.chs["A"]));
        f.pair("D", "L");
        AcqError err;
        f.config->addCalcParam(HLProcChModulePairLogicalOpConfig::xorPlugin().createParam(f.config), err);
        // One operation on four input channels gives four outputs, whether or not an input has a
        // second channel: here just D is paired.
        QCOMPARE(f.config->channelsSource()->channels().size(), 4);

        QJsonObject first;
        f.config->save(first);
        // This is the same object under its base type, not a second module, so the load replaces
        // the settings of f.config in place.
        HLConfigProcChModule *copy = f.config;
        copy->load(first, err);
        QVERIFY(err.isSuccess());
        QJsonObject second;
        copy->save(second);
        // QJsonObject keeps its keys sorted, so the texts differ just where a value or the order
        // of an array differs.
        QCOMPARE(QJsonDocument(second).toJson(QJsonDocument::Compact),
                 QJsonDocument(first).toJson(QJsonDocument::Compact));
        // Back to the pair interface, to look up the partner that the load restored from the file
        // form.
        auto *c = qobject_cast<HLProcChModulePairConfig *>(copy);
        QCOMPARE(c->secondChannel(f.chs["D"]), f.chs["L"]);
        // The loaded settings still leave their own channel out of the candidates.
        HLProcChModulePairChannelConfig *ls = c->channelsConfig()->pairConfig(f.chs["D"]);
        // Fetched again after the load: s was obtained from the settings as they were before it.
        QVERIFY(ls);
        // The candidate list may settle after load returns, so these two checks keep processing
        // events and retry for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(ls->secondChannelsRef()->channels().contains(f.chs["E"]), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!ls->secondChannelsRef()->channels().contains(f.chs["D"]), 30000);
        // The loaded outputs follow the loaded settings.
        auto *out = qobject_cast<HLConfigProcChannelPairIn *>(c->channelsSource()->channels().first());
        QVERIFY(out && out->secondChannelPtr());
        // The first channel comes before its partner. The order matters because a difference or a
        // quotient changes when the inputs are swapped.
        QCOMPARE(out->inputChannels(), (QList<HLConfigChannel *>{f.chs["D"], f.chs["L"]}));

        MathFixture m(HLProcChModulePlugin::pairMathOpId(),
                      {&HLProcChModulePairMathOpConfig::addPlugin(), &HLProcChModulePairMathOpConfig::divPlugin()});
        // Only the analog channels A and B qualify as inputs of the math module.
        QCOMPARE(m.config->input()->channels().size(), 2);
        m.pair("A", "B");
        // Outputs of operations enabled after the input come after the earlier ones until a load sorts them
        // by input: compare the stored forms after one load.
        QJsonObject mfirst;
        m.config->save(mfirst);
        m.config->load(mfirst, err);
        // Writes over the form saved before the load, so the comparison below starts from outputs
        // that are already sorted.
        m.config->save(mfirst);
        HLConfigProcChModule *mcopy = m.config;
        mcopy->load(mfirst, err);
        QVERIFY(err.isSuccess());
        QJsonObject msecond;
        mcopy->save(msecond);
        QCOMPARE(QJsonDocument(msecond).toJson(QJsonDocument::Compact),
                 QJsonDocument(mfirst).toJson(QJsonDocument::Compact));
        QCOMPARE(m.config->secondChannel(m.chs["A"]), m.chs["B"]);
    }

    // Output ranges of a sum and a difference: automatic from the inputs, else the manual range.
    void mathRanges()
    {
        MathFixture f(HLProcChModulePlugin::pairMathOpId(),
                      {&HLProcChModulePairMathOpConfig::addPlugin(), &HLProcChModulePairMathOpConfig::subPlugin(),
                       &HLProcChModulePairMathOpConfig::mulPlugin()});
        const QList<HLConfigChannel *> outs = f.config->channelsSource()->channels();
        // A's outputs: sum, difference, product.
        HLConfigChannelDataDescr *sum = outs.at(0)->dataDescr();
        HLConfigChannelDataDescr *diff = outs.at(1)->dataDescr();
        HLConfigChannelDataDescr *prod = outs.at(2)->dataDescr();
        QCOMPARE(sum->minValue(), -10.0); // without a second channel: the first channel's range
        QCOMPARE(sum->maxValue(), 10.0);
        // With B at -1...1, the sum's limits are -10 + -1 = -11 and 10 + 1 = 11.
        f.chs["B"]->descr.setRange(-1, 1);
        f.pair("A", "B");
        QCOMPARE(sum->minValue(), -11.0);
        QCOMPARE(sum->maxValue(), 11.0);
        // No new pairing is needed: the outputs follow a change of the partner's range. The
        // difference subtracts the opposite ends, so its minimum is -10 - 5 = -15 and its maximum
        // 10 - 0 = 10, while the sum reaches 10 + 5 = 15.
        f.chs["B"]->descr.setRange(0, 5);
        QCOMPARE(diff->minValue(), -15.0);
        QCOMPARE(diff->maxValue(), 10.0);
        QCOMPARE(sum->maxValue(), 15.0);
        QCOMPARE(&sum->valueUnit(), &Acq::Units::Voltage::V());

        // Parameter 0 is the sum, the first operation handed to the fixture. The range set here
        // therefore leaves the difference and the product alone.
        auto *p = qobject_cast<HLProcChModulePairMathOpParamOptRange *>(f.config->calcParams().at(0));
        QCOMPARE(p->displayText(), QStringLiteral("autorange"));
        p->manualRange()->setMinValue(-2);
        p->manualRange()->setMaxValue(3);
        p->manualRange()->setUnit(&Acq::Units::Resistance::ohm());
        // The limits and the unit set above take effect on the output through this switch.
        // Afterwards they replace both the computed range and the volts taken from the inputs.
        p->setManualRangeEnabled(true);
        QCOMPARE(sum->minValue(), -2.0);
        QCOMPARE(sum->maxValue(), 3.0);
        QCOMPARE(&sum->valueUnit(), &Acq::Units::Resistance::ohm());
        QCOMPARE(p->displayText(), p->manualRange()->displayText());
        // A reload (as an undoable change makes it) is followed at once.
        QJsonObject doc;
        p->save(doc);
        // Replaces the whole stored range object, leaving just the switch turned off. After the
        // load the sum is automatic again, 10 + 5 = 15.
        doc["ManualRange"] = QJsonObject{{"Enabled", false}};
        AcqError err;
        p->load(doc, err);
        QCOMPARE(sum->maxValue(), 15.0);
        // The product has its manual range whatever the inputs: by default -10...10, unitless.
        QCOMPARE(prod->minValue(), -10.0);
        // The inputs at this point, -10...10 and 0...5, would span -50...50 if the product were
        // computed from them.
        QCOMPARE(prod->maxValue(), 10.0);
        QCOMPARE(&prod->valueUnit(), &Acq::Units::Special::unitless());
    }

    void logical_data()
    {
        // The ids pick the input kinds, and the expected list holds one string per emission, each
        // with the and, or and xor parts in that order.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<TstFeed>("feed");
        QTest::addColumn<QStringList>("out");

        QTest::newRow("identical timing: one block per operation per first block, contiguous")
            << "D" << "E"
            << TstFeed()
                   .add(0, 0, tstDiscrete(0, ms, "0 1 1 0"))
                   .add(0, 1, tstDiscrete(0, ms, "0 0 1 1"))
                   .add(0, 0, tstDiscrete(4 * ms, ms, "1 1"))
                   .add(0, 1, tstDiscrete(4 * ms, ms, "0 1"))
            << QStringList{"0/1:0010|0/1:0111|0/1:0101", "4/1:01|4/1:11|4/1:10"};
        // After the second channel's first block both channels reach 2 ms, yet the first emission
        // stops at 1 ms. The sample at 2 ms is output with the next block: E is 1 0 0 1 from 2 ms
        // on, so and gives 1001 and xor 0110.
        QTest::newRow("lagging second: split, each sample once")
            << "D" << "E"
            << TstFeed()
                   .add(0, 0, tstDiscrete(0, ms, "1 1 1 1 1 1"))
                   .add(0, 1, tstDiscrete(0, ms, "1 0 1"))
                   .add(0, 1, tstDiscrete(3 * ms, ms, "0 0 1"))
            << QStringList{"0/1:10|0/1:11|0/1:01", "2/1:1001|2/1:1111|2/1:0110"};
        // Guards against output computed from one channel with an assumed state for the other.
        QTest::newRow("nothing before both channels delivered")
            << "D" << "E" << TstFeed().add(0, 0, tstDiscrete(0, ms, "1 1")) << QStringList{};
        // With both states at 1, xor stays 0 and carries no change mark. Handling the two events
        // one after the other would show a passing xor of 1.
        QTest::newRow("events at one time: one emission with both states")
            << "L" << "K"
            << TstFeed().add(0, 0, tstEvent(5 * ms, true)).add(0, 1, tstEvent(5 * ms, true))
            << QStringList{"5:1*|5:1*|5:0"};
        // L goes low at 10 ms and high one tick later. The first emission has L = 0 and K = 1, the
        // second L = 1 and K = 1, printed as 10 again because the tick is cut off. The event at 20
        // ms lies beyond L's last event, so nothing is output for it.
        QTest::newRow("an event one tick after the common time comes in the next output")
            << "L" << "K"
            << TstFeed()
                   .add(0, 1, tstEvent(10 * ms, true))
                   .add(0, 0, tstEvent(10 * ms, false))
                   .add(0, 0, tstEvent(10 * ms + 1, true))
                   .add(0, 1, tstEvent(20 * ms, true))
            << QStringList{"10:0|10:1*|10:1*", "10:1*|10:1|10:0*"};
        // D starts at 0 ms but L has no state until 1 ms, so output starts there. D changes at 2
        // ms and 4 ms, and its unchanged sample at 3 ms gives nothing. The event at 5 ms lies
        // after D's last sample and is not output.
        QTest::newRow("event first, discrete second: at every event and every change")
            << "L" << "D"
            << TstFeed()
                   .add(0, 0, tstEvent(ms, true))
                   .add(0, 1, tstDiscrete(0, ms, "0 0 1 1 0"))
                   .add(0, 0, tstEvent(5 * ms, false))
            << QStringList{"1:0|1:1*|1:1*", "2:1*|2:1|2:0*", "4:0*|4:1|4:1*"};
        // L drops one tick after D's block ends at 2 ms. That event cannot be output until D's
        // next block arrives, and it must not be lost in between: it is the emission printed at 2,
        // with and falling to 0. D then falls at 4 ms, which clears or and xor.
        QTest::newRow("event first: an event one tick after the last sample is applied in a later pass")
            << "L" << "D"
            << TstFeed()
                   .add(0, 0, tstEvent(0, true))
                   .add(0, 1, tstDiscrete(0, ms, "0 1 1"))
                   .add(0, 0, tstEvent(2 * ms + 1, false))
                   .add(0, 1, tstDiscrete(3 * ms, ms, "1 0"))
                   .add(0, 0, tstEvent(10 * ms, true))
            << QStringList{"0:0|0:1*|0:1*", "1:1*|1:1|1:0*", "2:0*|2:1|2:1*", "4:0|4:0*|4:0*"};
    }
    void logical()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(TstFeed, feed);
        QFETCH(QStringList, out);

        // No pair() call is needed here: the instance tells its inputs apart by the index given
        // with each block.
        LogicalFixture f(HLProcChModulePlugin::pairLogicalOpId(), logicalOps());
        HLProcChModulePairLogicalOpChInst inst(f.config);
        auto isEvents = [&](const QString &id) { return id == "L" || id == "K"; };
        // Tells the instance which inputs carry events and which carry samples, so it has to come
        // before the first block.
        inst.setInputKinds(isEvents(first), isEvents(second));
        EmissionLog log(&inst);
        tstDeliver(feed, &inst);
        QCOMPARE(log.emissions, out);
    }

    // Two discrete channels at mixed rates and phases, cut into blocks of random sizes and bit offsets and
    // delivered in a random interleaving: each first sample is output once, in order, with every operation of
    // its bit and the second channel's first sample at or after its time.
    void logicalDiscreteRule_data()
    {
        // Steps are in milliseconds, and phase2 is the second channel's start in milliseconds
        // relative to the first. A phase of -2 with a step of 2 starts it one sample earlier.
        QTest::addColumn<int>("step1");
        QTest::addColumn<int>("step2");
        QTest::addColumn<int>("phase2");
        QTest::newRow("identical timing") << 2 << 2 << 0;
        QTest::newRow("same rate, second half a step later") << 2 << 2 << 1;
        QTest::newRow("same rate, second a step earlier") << 2 << 2 << -2;
        QTest::newRow("second slower") << 2 << 6 << 0;
        QTest::newRow("second faster, shifted") << 6 << 2 << 1;
        QTest::newRow("rates 2:3") << 2 << 3 << 0;
    }
    void logicalDiscreteRule()
    {
        QFETCH(int, step1);
        QFETCH(int, step2);
        QFETCH(int, phase2);
        // The seed depends on the row alone, so a failing row fails again with the same bits,
        // blocks and interleaving.
        QRandomGenerator rng(quint32(step1 * 100 + step2 * 10 + phase2 + 50));
        constexpr int n1 = 300;
        // The three extra samples make the second channel outlast the first in each row. With
        // steps 2 and 6 it has 103 samples ending at 612 ms, against 598 ms for the first.
        const int n2 = n1 * step1 / step2 + 3;
        std::vector<bool> a(n1);
        std::vector<bool> b(static_cast<size_t>(n2));
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = rng.bounded(2);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = rng.bounded(2);
        // Blocks of 1 to 40 samples, each with a random bit offset.
        auto split = [&](const std::vector<bool> &bits, qint64 t0, qint64 dt) {
            HLChannelDataConstList blocks;
            for (int i = 0; i < int(bits.size());) {
                const int count = std::min(int(bits.size()) - i, 1 + int(rng.bounded(40)));
                const int offset = int(rng.bounded(8));
                // Rounds up to whole bytes: offset 3 with 6 samples needs 9 bits, so (3 + 6 + 7) /
                // 8 = 2 bytes.
                QByteArray bytes((offset + count + 7) / 8, '\0');
                for (int k = 0; k < offset + count; ++k) {
                    // The bits before the offset are random, so code that ignores the offset
                    // yields wrong results instead of passing by luck. Bits are packed from the
                    // lowest up: at offset 5, sample 4 is bit 9, which is bit 1 of byte 1.
                    if (k < offset ? rng.bounded(2) : bits[size_t(i + k - offset)])
                        bytes[k / 8] = char(quint8(bytes.at(k / 8)) | (1u << (k % 8)));
                }
                blocks << HLChannelDataConstPtr(
                    new HLChannelDiscreteData(HLRelTime(t0 + i * dt), HLRelTime(dt), bytes, count, offset));
                i += count;
            }
            return blocks;
        };
        const qint64 t2 = phase2 * ms;
        const HLChannelDataConstList first = split(a, 0, step1 * ms);
        const HLChannelDataConstList second = split(b, t2, step2 * ms);

        LogicalFixture f(HLProcChModulePlugin::pairLogicalOpId(), logicalOps());
        HLProcChModulePairLogicalOpChInst inst(f.config);
        inst.setInputKinds(false, false);
        std::vector<qint64> times;
        std::vector<std::array<bool, 3>> outs;
        QObject::connect(&inst, &HLChannelsDataSource::chDataReceived, [&](const HLChannelDataConstList &list) {
            // A failed check in here returns from the lambda alone. The test is marked as failed,
            // but delivery goes on.
            QCOMPARE(list.size(), 3);
            auto *d0 = dynamic_cast<const HLChannelDiscreteData *>(list.at(0).data());
            QVERIFY(d0);
            for (int i = 0; i < d0->count(); ++i) {
                times.push_back((d0->firstTime() + HLRelTime(d0->dt().fractCnt() * i)).fractCnt());
                std::array<bool, 3> r{};
                for (int j = 0; j < 3; ++j) {
                    auto *d = dynamic_cast<const HLChannelDiscreteData *>(list.at(j).data());
                    // The three operations have to cover the same samples, since the times are
                    // recorded from the first block alone.
                    QVERIFY(d && d->firstTime() == d0->firstTime() && d->count() == d0->count());
                    r[size_t(j)] = d->bit(i);
                }
                outs.push_back(r);
            }
        });
        // Picks a channel at random while both have blocks left, then drains the other. Blocks of
        // one channel stay in time order.
        for (int i = 0, k = 0; i < first.size() || k < second.size();) {
            if (k == second.size() || (i < first.size() && rng.bounded(2)))
                inst.processData(HLMapIndex(0, 0), first.at(i++));
            else
                inst.processData(HLMapIndex(0, 1), second.at(k++));
        }

        const qint64 common = std::min(first.last()->lastTime().fractCnt(), second.last()->lastTime().fractCnt());
        QVERIFY(!times.empty());
        // The last sample may stay held back, as no later data follows to release it. With a step
        // of 2 and a common end of 598 ms, the last output must be at 596 or 598 ms.
        QVERIFY(times.back() <= common && times.back() + step1 * ms > common - step1 * ms);
        for (size_t i = 0; i < times.size(); ++i) {
            const qint64 t = qint64(i) * step1 * ms;
            QCOMPARE(times[i], t);
            // Before the second channel starts, its first sample stands in, hence the clamp to
            // zero.
            const qint64 ahead = std::max<qint64>(0, t - t2);
            // Rounds up to the sample at or after t. With t = 4, t2 = 1 and step 2, ahead is 3 and
            // (3 + 2 - 1) / 2 = 2, which is the sample at 5 ms.
            const bool y = b[size_t((ahead + step2 * ms - 1) / (step2 * ms))];
            const std::array<bool, 3> want{a[i] && y, a[i] || y, a[i] != y};
            if (outs[i] != want)
                QFAIL(qPrintable(QStringLiteral("sample %1 at %2 ms").arg(i).arg(t / ms)));
        }
    }

    void math_data()
    {
        QTest::addColumn<TstFeed>("feed");
        QTest::addColumn<QStringList>("out");

        // The four parts of each expected string are sum, difference, product and quotient, the
        // order in which math() enables them.
        QTest::newRow("identical timing: the second channel's own samples")
            << TstFeed().add(0, 0, tstAnalog(0, ms, {1, 2, 3})).add(0, 1, tstAnalog(0, ms, {10, 20, 30}))
            << QStringList{"0:11,22,33|0:-9,-18,-27|0:10,40,90|0:0.1,0.1,0.1"};
        QTest::newRow("second at half rate: midpoints are means")
            << TstFeed().add(0, 0, tstAnalog(0, ms, {0, 0, 0, 0, 0})).add(0, 1, tstAnalog(0, 2 * ms, {2, 4, 8}))
            << QStringList{"0:2,3,4,6,8|0:-2,-3,-4,-6,-8|0:0,0,0,0,0|0:0,0,0,0,0"};
        // The partner has no value before 2 ms, so its first value 5 is held backwards: 1 + 5 = 6
        // at 0, 1 and 2 ms, then 1 + 6 = 7.
        QTest::newRow("second starts later: its first value before it")
            << TstFeed().add(0, 0, tstAnalog(0, ms, {1, 1, 1, 1})).add(0, 1, tstAnalog(2 * ms, ms, {5, 6}))
            << QStringList{"0:6,6,6,7|0:-4,-4,-4,-5|0:5,5,5,6|0:0.2,0.2,0.2,0.166667"};
        // The quotient follows floating-point rules and is not replaced by a substitute value: 1/0
        // is inf, -1/0 is -inf and 0/0 is nan.
        QTest::newRow("division by zero")
            << TstFeed().add(0, 0, tstAnalog(0, ms, {1, -1, 0})).add(0, 1, tstAnalog(0, ms, {0, 0, 0}))
            << QStringList{"0:1,-1,0|0:1,-1,0|0:0,0,0|0:inf,-inf,nan"};
        // The sample at 2 ms waits for the second block, as in the logical case. The value at 3 ms
        // lies between 2 at 2 ms, from one block, and 4 at 4 ms, from the next, so it is 3.
        QTest::newRow("a lagging second: the first block in parts, across blocks interpolated")
            << TstFeed()
                   .add(0, 0, tstAnalog(0, ms, {0, 0, 0, 0, 0}))
                   .add(0, 1, tstAnalog(0, 2 * ms, {0, 2}))
                   .add(0, 1, tstAnalog(4 * ms, 2 * ms, {4}))
            << QStringList{"0:0,1|0:0,-1|0:0,0|0:nan,0", "2:2,3,4|2:-2,-3,-4|2:0,0,0|2:0,0,0"};
        // The pass over [3 ms, 3 ms] meets no second block: the sample at 2 ms, held from an earlier call, is
        // the previous one, whichever input's blocks come first.
        const QStringList across{"3:3|3:-3|3:0|3:0", "4:4,5|4:-4,-5|4:0,0|4:0,0"};
        // The point at 3 ms needs 2 at 2 ms and 4 at 4 ms, which arrive in separate calls: 2 + (4
        // - 2) * 1 / 2 = 3.
        QTest::newRow("second first: interpolated across calls")
            << TstFeed()
                   .add(0, 1, tstAnalog(2 * ms, ms, {2}))
                   .add(0, 0, tstAnalog(3 * ms, ms, {0}))
                   .add(0, 1, tstAnalog(4 * ms, 2 * ms, {4, 6}))
                   .add(0, 0, tstAnalog(4 * ms, ms, {0, 0}))
            << across;
        QTest::newRow("first first: interpolated across calls")
            << TstFeed()
                   .add(0, 0, tstAnalog(3 * ms, ms, {0}))
                   .add(0, 1, tstAnalog(2 * ms, ms, {2}))
                   .add(0, 1, tstAnalog(4 * ms, 2 * ms, {4, 6}))
                   .add(0, 0, tstAnalog(4 * ms, ms, {0, 0}))
            << across;
        // The first pass ends inside the second channel's gap 4..10 ms: its sample at 4 ms stays the previous
        // one for the points at 8 and 9 ms of the next pass.
        QTest::newRow("a gap wider than a step, a pass ending in it: interpolated across calls")
            << TstFeed()
                   .add(0, 1, tstAnalog(0, 2 * ms, {0, 2, 4}))
                   .add(0, 1, tstAnalog(10 * ms, 2 * ms, {10, 12, 14}))
                   .add(0, 0, tstAnalog(0, ms, {0, 0, 0, 0, 0, 0, 0, 0}))
                   .add(0, 0, tstAnalog(8 * ms, ms, {0, 0, 0, 0}))
            << QStringList{"0:0,1,2,3,4,5,6,7|0:0,-1,-2,-3,-4,-5,-6,-7|0:0,0,0,0,0,0,0,0|0:nan,0,0,0,0,0,0,0",
                           "8:8,9,10,11|8:-8,-9,-10,-11|8:0,0,0,0|8:0,0,0,0"};
    }
    void math()
    {
        QFETCH(TstFeed, feed);
        QFETCH(QStringList, out);

        MathFixture f(HLProcChModulePlugin::pairMathOpId(),
                      {&HLProcChModulePairMathOpConfig::addPlugin(), &HLProcChModulePairMathOpConfig::subPlugin(),
                       &HLProcChModulePairMathOpConfig::mulPlugin(), &HLProcChModulePairMathOpConfig::divPlugin()});
        HLProcChModulePairMathOpChInst inst(f.config);
        EmissionLog log(&inst);
        tstDeliver(feed, &inst);
        QCOMPARE(log.emissions, out);
    }

    // Two analog channels at mixed rates and phases, cut into blocks of random sizes and delivered in a random
    // interleaving: each first sample is output once, in order, with the second channel's value at its time
    // (its own sample, linear between its neighbours, its first sample before it starts), also across gaps in
    // the second channel wherever the passes end.
    void mathRandomFeeds_data()
    {
        QTest::addColumn<int>("step1");
        QTest::addColumn<int>("step2");
        QTest::addColumn<int>("phase2");
        // Rows with gaps repeat the timing of earlier rows, but leave out some of the second
        // channel's blocks.
        QTest::addColumn<bool>("gaps");
        QTest::newRow("identical timing") << 2 << 2 << 0 << false;
        QTest::newRow("same rate, second half a step later") << 2 << 2 << 1 << false;
        QTest::newRow("second slower") << 2 << 6 << 0 << false;
        QTest::newRow("second slower, shifted") << 1 << 5 << 3 << false;
        QTest::newRow("second faster, shifted") << 6 << 2 << 1 << false;
        QTest::newRow("rates 2:3") << 2 << 3 << 0 << false;
        QTest::newRow("identical timing, second with gaps") << 2 << 2 << 0 << true;
        QTest::newRow("second slower, shifted, with gaps") << 1 << 5 << 3 << true;
        QTest::newRow("second faster, shifted, with gaps") << 6 << 2 << 1 << true;
        QTest::newRow("rates 2:3, second with gaps") << 2 << 3 << 0 << true;
    }
    void mathRandomFeeds()
    {
        QFETCH(int, step1);
        QFETCH(int, step2);
        QFETCH(int, phase2);
        QFETCH(bool, gaps);
        const qint64 dt1 = step1 * ms;
        const qint64 dt2 = step2 * ms;
        const qint64 t2 = phase2 * ms;
        // Takes the generator as an argument because a new one is made for each seed. Blocks hold
        // 1 to 6 samples, so many passes end inside an interpolation interval.
        auto split = [](QRandomGenerator &rng, const QVector<double> &v, qint64 t0, qint64 dt) {
            HLChannelDataConstList blocks;
            for (int i = 0; i < v.size();) {
                const int count = std::min(int(v.size()) - i, 1 + int(rng.bounded(6)));
                blocks << tstAnalog(t0 + i * dt, dt, v.mid(i, count));
                i += count;
            }
            return blocks;
        };
        for (quint32 seed = 1; seed <= 20; ++seed) {
            // The row's part stays below 1000, so different timings do not share a seed. A row
            // with gaps does share seeds with its twin without them and starts from the same
            // values and blocks.
            QRandomGenerator rng(seed * 1000 + quint32(step1 * 100 + step2 * 10 + phase2));
            QVector<double> a(120);
            // As in the logical test, the extra samples let the second channel outlast the first:
            // with steps 1 and 5 it ends at 133 ms, the first at 119 ms.
            QVector<double> b(a.size() * step1 / step2 + 3);
            for (double &x : a)
                x = rng.bounded(100);
            for (double &x : b)
                x = rng.bounded(100);
            const HLChannelDataConstList first = split(rng, a, 0, dt1);
            // With gaps, some of the second channel's blocks (never its last) are not delivered.
            HLChannelDataConstList second;
            // Times and values of the delivered samples, flattened across blocks. They are the
            // reference for the interpolation and stay in ascending time order.
            std::vector<qint64> times2;
            std::vector<double> values2;
            const HLChannelDataConstList whole = split(rng, b, t2, dt2);
            for (int k = 0; k < whole.size(); ++k) {
                // Drops about one block in three. Keeping the last one preserves the channel's
                // end, so output for the whole first channel can still be expected.
                if (gaps && k < whole.size() - 1 && !rng.bounded(3))
                    continue;
                second << whole.at(k);
                auto *w = static_cast<const HLChannelAnalogData *>(whole.at(k).data());
                for (int j = 0; j < w->count(); ++j) {
                    times2.push_back(w->firstTime().fractCnt() + dt2 * j);
                    values2.push_back(w->samples().at(j));
                }
            }

            // A new fixture and instance per seed, so no held sample carries over from the
            // previous feed. The sum alone is enough, because subtracting the first value reveals
            // the interpolated one.
            MathFixture f(HLProcChModulePlugin::pairMathOpId(), {&HLProcChModulePairMathOpConfig::addPlugin()});
            HLProcChModulePairMathOpChInst inst(f.config);
            std::vector<qint64> times;
            std::vector<double> sums;
            QObject::connect(&inst, &HLChannelsDataSource::chDataReceived, [&](const HLChannelDataConstList &list) {
                auto *d = dynamic_cast<const HLChannelAnalogData *>(list.value(0).data());
                QVERIFY(list.size() == 1 && d);
                for (int i = 0; i < d->count(); ++i) {
                    times.push_back(d->firstTime().fractCnt() + d->dt().fractCnt() * i);
                    sums.push_back(d->samples().at(i));
                }
            });
            for (int i = 0, k = 0; i < first.size() || k < second.size();) {
                if (k == second.size() || (i < first.size() && rng.bounded(2)))
                    inst.processData(HLMapIndex(0, 0), first.at(i++));
                else
                    inst.processData(HLMapIndex(0, 1), second.at(k++));
            }

            const qint64 common = std::min(first.last()->lastTime().fractCnt(), second.last()->lastTime().fractCnt());
            // Here the count is exact, with the sample at the common end included: an end of 238
            // ms with a step of 2 ms gives 119 + 1 = 120 outputs.
            QCOMPARE(qint64(times.size()), common / dt1 + 1);
            for (size_t i = 0; i < times.size(); ++i) {
                const qint64 t = qint64(i) * dt1;
                QCOMPARE(times[i], t);
                // Applies up to the first delivered sample, which with gaps may lie later than
                // phase2.
                double y = values2.front();
                if (t > times2.front()) {
                    // Finds the last delivered sample at or before t: for times 0, 6, 12 and t =
                    // 8, upper_bound points at 12 and k is 1. Reading k + 1 below stays in range,
                    // since t does not pass the last delivered time and an exact hit takes the
                    // other branch.
                    const size_t k = size_t(std::upper_bound(times2.begin(), times2.end(), t) - times2.begin()) - 1;
                    y = times2[k] == t ? values2[k]
                                       : values2[k] + (values2[k + 1] - values2[k]) * double(t - times2[k]) /
                                                          double(times2[k + 1] - times2[k]);
                }
                // The tolerance absorbs rounding, since the instance may evaluate the
                // interpolation in a different order than the test does.
                if (std::abs(sums[i] - (a.at(int(i)) + y)) > 1e-9)
                    QFAIL(qPrintable(QStringLiteral("seed %1, sample %2 at %3 ms: %4, not %5")
                                         .arg(seed)
                                         .arg(i)
                                         .arg(t / ms)
                                         .arg(sums[i])
                                         .arg(a.at(int(i)) + y)));
            }
        }
    }

    // A pair without a second channel: the module subscribes nothing for it.
    void noSecondChannel()
    {
        // No pair() call is made, so neither A nor B has a partner. The test passes if
        // connectInput simply returns, as nothing is checked after it.
        MathFixture f(HLProcChModulePlugin::pairMathOpId(), {&HLProcChModulePairMathOpConfig::addPlugin()});
        HLProcChModulePairMathOpModule module(f.config);
        // One instance for each input, A and B, even though both are unpaired.
        QCOMPARE(module.instances().size(), 2);
        // connectInput must return before touching the scheme.
        module.connectInput({}, nullptr, f.config, module.instances().first(), 0, f.chs["A"]);
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// below, after the class definition.
AXW_TEST_CLASS(TestPairModules)
#include "tst_pairmodules.moc"
