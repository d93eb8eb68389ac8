/*
 * Checks signal configurations and the generators made from them. Most inputs are JSON objects:
 * fromJson turns one into a configuration, setGenParams gives it a signal frequency and a point
 * rate, createGenerator builds the generator, and reset starts it before values are drawn. The
 * first test class compares drawn values with expected sequences, and the second checks loading,
 * saving, equality, cloning and list editing without drawing anything. Qt Test pairs a slot with
 * the slot of the same name ending in _data and runs it once per row. The moc include at the end
 * is needed because the Q_OBJECT classes are defined in this source file.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"
#include "acq/devices/signals/acqdiscretesignalmultipointconfig.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignaltype.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {

// Looks the object up among all known kinds and takes ownership of the result. The pointer is null
// when Class and SignalType name no known kind, so tests that go on to use the configuration
// mostly check it first.
std::unique_ptr<Acq::SignalConfig> fromJson(const QJsonObject &obj)
{
    return std::unique_ptr<Acq::SignalConfig>(Acq::SignalTypes::configFromJson(Acq::SignalTypes::all(), obj));
}

// Draws n values of any generator as doubles (discrete values as 0 and 1).
QVector<double> draw(Acq::SignalGenerator &gen, int n)
{
    // Drawing advances the generator, so a second call continues where the first stopped unless
    // reset comes between them.
    QVector<double> v;
    for (int i = 0; i < n; ++i) {
        // The kind is found at run time. Whatever is not an analog generator is cast to a discrete
        // one without a check, so a third family of generators would need its own branch here.
        if (auto *a = dynamic_cast<Acq::AnalogSignalGenerator *>(&gen))
            v << a->nextValue();
        else
            v << (static_cast<Acq::DiscreteSignalGenerator &>(gen).nextValue() ? 1.0 : 0.0);
    }
    return v;
}

// Joins copies of one period end to end; zero times gives an empty list.
QVector<double> repeat(const QVector<double> &part, int times)
{
    QVector<double> v;
    for (int i = 0; i < times; ++i)
        v << part;
    return v;
}

// The value is a double, so rows can pass whole numbers. Adding two results with + joins the
// lists, it does not sum them: fill(3, 1) + fill(5, 0) is eight values.
QVector<double> fill(int n, double value)
{
    return QVector<double>(n, value);
}

// Sizes are compared first so that at() stays in range for both lists. The tolerance is absolute,
// which suits the small amplitudes used here and absorbs the rounding of accumulated angles.
bool nearlyEqual(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::fabs(a.at(i) - b.at(i)) > 1e-9)
            return false;
    }
    return true;
}

// The value pointsCount() gives for a signal that has no end, as opposed to 0, which means that
// there is nothing to generate.
constexpr qint64 endless = -1;

} // namespace

// Covers what comes out of generators, and also paramsValid(), which tells whether a configuration
// can be generated at all.
class TestSignalGenerators : public QObject
{
    Q_OBJECT
private slots:
    // Sequences of every kind against values worked out by hand or by a direct formula.
    void sequences_data()
    {
        // sigFreq and genFreq are the two arguments of setGenParams, and points is the expected
        // pointsCount(). The length of expected decides how many values are drawn, so a row can
        // look past the end of a finite signal by listing more values than points.
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<double>("sigFreq");
        QTest::addColumn<double>("genFreq");
        QTest::addColumn<QVector<double>>("expected");
        QTest::addColumn<qint64>("points");

        // One point describes a constant completely, hence the count of 1, yet further draws keep
        // returning the value.
        QTest::newRow("analog const") << QByteArray(R"({"Class":"Analog","SignalType":"Const","Amp":2.5})") << -1.0
                                      << 1000.0 << fill(3, 2.5) << qint64(1);
        // At 1000 Hz and 4000 points per second each point is a quarter turn. Starting at 90
        // degrees the sine runs 1, 0, -1, 0, and 1 + 2 * sine gives 3, 1, -1, 1.
        QTest::newRow("sine phase 90")
            << QByteArray(R"({"Class":"Analog","SignalType":"Sinus","Amp":2,"Offs":1,"Freq":1000,"Pha":90})")
            << 1000.0 << 4000.0 << QVector<double>{3, 1, -1, 1, 3, 1} << endless;
        {
            // The generator accumulates the angle; the expectation evaluates it per point.
            QVector<double> v;
            // 200 points at 20 points per period cover ten periods, enough for a drifting angle to
            // show against the directly computed values.
            for (int j = 0; j < 200; ++j)
                v << 1.5 * std::sin(2 * M_PI * 50 * j / 1000.0 + M_PI / 6) - 0.25;
            QTest::newRow("sine direct formula")
                << QByteArray(R"({"Class":"Analog","SignalType":"Sinus","Amp":1.5,"Offs":-0.25,"Freq":50,"Pha":30})")
                << 50.0 << 1000.0 << v << endless;
        }
        // The frequency comes from the Freq sub-signal, so the signal frequency handed over can be
        // -1. 1000 Hz at 4000 points per second is again a quarter turn per point.
        QTest::newRow("modulated sine like a sine")
            << QByteArray(R"({"Class":"Analog","SignalType":"SinModulated","Pha":0,
                "Amp":{"Class":"Analog","SignalType":"Const","Amp":1},
                "Freq":{"Class":"Analog","SignalType":"Const","Amp":1000}})")
            << -1.0 << 4000.0 << QVector<double>{0, 1, 0, -1, 0} << endless;
        // With frequency 0 the angle never leaves its 90 degree start, so each point is 1 + 2 * 1
        // = 3.
        QTest::newRow("modulated sine at frequency 0")
            << QByteArray(R"({"Class":"Analog","SignalType":"SinModulated","Pha":90,
                "Amp":{"Class":"Analog","SignalType":"Const","Amp":2},
                "Offs":{"Class":"Analog","SignalType":"Const","Amp":1},
                "Freq":{"Class":"Analog","SignalType":"Const","Amp":0}})")
            << -1.0 << 4000.0 << fill(4, 3) << endless;
        // The angle stands still at 90 degrees, where the sine is 1, so the output is the
        // amplitude ramp itself: 250 Hz at 1000 points per second gives the four points 0 to 3 and
        // then a restart. The absent Offs counts as 0.
        QTest::newRow("modulated sine with a ramp amplitude")
            << QByteArray(R"({"Class":"Analog","SignalType":"SinModulated","Pha":90,
                "Amp":{"Class":"Analog","SignalType":"Ramp","AmpInit":0,"AmpEnd":3,"Freq":250},
                "Freq":{"Class":"Analog","SignalType":"Const","Amp":0}})")
            << -1.0 << 1000.0 << QVector<double>{0, 1, 2, 3, 0, 1} << endless;

        // The object is left open on purpose; each row appends its remaining keys and the closing
        // brace. The sigFreq column and not the Freq key sets the period, as the rows for
        // frequency 0 and -1 show: they keep Freq at 1000 and still expect no pulse.
        const QByteArray pulse(R"({"Class":"Analog","SignalType":"Pulse","AmpPulse":1,"AmpPause":0,"Freq":1000,)");
        // A period has 10000 / 1000 = 10 points. DutyPerc is a fraction of 1 despite its name, so
        // 0.5 means 5 high points followed by 5 low ones.
        QTest::newRow("pulse duty 0.5") << pulse + R"("DutyPerc":0.5,"Pha":0})" << 1000.0 << 10000.0
                                        << repeat(fill(5, 1) + fill(5, 0), 2) << endless;
        // 90 degrees are 2.5 of the 10 points, and the expectation skips 2 of them: 3 of the 5
        // high points remain before the pause.
        QTest::newRow("pulse phase 90") << pulse + R"("DutyPerc":0.5,"Pha":90})" << 1000.0 << 10000.0
                                        << fill(3, 1) + fill(5, 0) + fill(5, 1) << endless;
        // A full turn must start at the beginning of the period again, not beyond its end.
        QTest::newRow("pulse phase 360") << pulse + R"("DutyPerc":0.5,"Pha":360})" << 1000.0 << 10000.0
                                         << fill(5, 1) + fill(5, 0) << endless;
        // 270 degrees are 7.5 points, of which 7 are skipped. That lands in the pause with 10 - 7
        // = 3 low points left.
        QTest::newRow("pulse phase -90 as 270") << pulse + R"("DutyPerc":0.5,"Pha":-90})" << 1000.0 << 10000.0
                                                << fill(3, 0) + fill(5, 1) + fill(5, 0) << endless;
        // Twelve points reach past one period, so a stray high point at the period boundary would
        // show.
        QTest::newRow("pulse duty 0") << pulse + R"("DutyPerc":0})" << 1000.0 << 10000.0 << fill(12, 0) << endless;
        // A duty above 1 acts like 1: the pulse level fills the whole period and does not spill
        // into a longer one.
        QTest::newRow("pulse duty above 1") << pulse + R"("DutyPerc":1.5})" << 1000.0 << 10000.0 << fill(12, 1)
                                            << endless;
        // No period: the pause level, also for the -1 the cyclic mode hands a signal without frequency.
        QTest::newRow("pulse frequency 0") << pulse + R"("DutyPerc":0.5})" << 0.0 << 10000.0 << fill(5, 0)
                                           << endless;
        QTest::newRow("pulse frequency -1") << pulse + R"("DutyPerc":0.5})" << -1.0 << 10000.0 << fill(5, 0)
                                            << endless;
        // At 3000 Hz and 1000 points per second a period is a third of a point, too short to hold
        // a pulse and a pause, so the pause level is held.
        QTest::newRow("pulse above half the point rate") << pulse + R"("DutyPerc":0.5})" << 3000.0 << 1000.0
                                                         << fill(5, 0) << endless;
        // A point rate of 0 leaves no points per period; the generator must still be created and
        // return the pause level.
        QTest::newRow("pulse without point rate") << pulse + R"("DutyPerc":0.5})" << 1000.0 << 0.0 << fill(5, 0)
                                                  << endless;

        const QByteArray ramp(R"({"Class":"Analog","SignalType":"Ramp","AmpInit":0,"AmpEnd":1,)");
        // The last point of the period reaches AmpEnd exactly. With 5 points the increment is
        // therefore 1 / (5 - 1) = 0.25, not 1 / 5, and the sixth point is back at AmpInit.
        QTest::newRow("ramp 5 points") << ramp + R"("Freq":1000})" << 1000.0 << 5000.0
                                       << QVector<double>{0, 0.25, 0.5, 0.75, 1, 0, 0.25} << endless;
        // Half of 5 points is 2.5, and the sequence starts at index 2, whose value is 2 * 0.25 =
        // 0.5.
        QTest::newRow("ramp phase 180") << ramp + R"("Freq":1000,"Pha":180})" << 1000.0 << 5000.0
                                        << QVector<double>{0.5, 0.75, 1, 0, 0.25} << endless;
        // With a single point per period the divisor of the increment, points minus one, would be
        // 0. The expected result is AmpInit throughout.
        QTest::newRow("ramp 1 point") << ramp + R"("Freq":1000})" << 1000.0 << 1000.0 << fill(4, 0) << endless;
        // AmpInit is -2 here so that holding the start level can be told from falling back to 0.
        QTest::newRow("ramp frequency 0")
            << QByteArray(R"({"Class":"Analog","SignalType":"Ramp","AmpInit":-2,"AmpEnd":1,"Freq":0})") << 0.0
            << 1000.0 << fill(4, -2) << endless;

        // Also left open, so that a row can close it as it is or add PeriodicMode first. Without
        // that key the signal is periodic.
        const QByteArray mpLinear(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
            {"TimeMS":0,"Value":0,"Connector":{"ID":"con_linear"}},
            {"TimeMS":10,"Value":1,"Connector":{"ID":"con_linear"}}])");
        QVector<double> tenths;
        // Both ends count: 0 ms to 10 ms at one point per millisecond are 11 values, from 0 to 1.
        for (int i = 0; i <= 10; ++i)
            tenths << i / 10.0;
        // The point at 10 ms is output before the restart, so a repetition takes 11 points
        // although 100 Hz at 1000 points per second would suggest 10.
        QTest::newRow("multipoint linear periodic")
            << mpLinear + "}" << 100.0 << 1000.0 << tenths + QVector<double>{0, 0.1} << endless;
        // After its end a signal that runs once holds the last value. Its count is 10, the index
        // of the last point, although 11 values are needed to reach that point.
        QTest::newRow("multipoint linear once")
            << mpLinear + R"(,"PeriodicMode":false})" << 100.0 << 1000.0 << tenths + fill(3, 1) << qint64(10);
        // A step value lasts until the next point. The value 2 of the last point shows only for
        // index 5, because the next repetition begins right after it.
        QTest::newRow("multipoint step periodic")
            << QByteArray(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
                {"TimeMS":0,"Value":1,"Connector":{"ID":"con_step"}},
                {"TimeMS":5,"Value":2,"Connector":{"ID":"con_step"}}]})")
            << 200.0 << 1000.0 << QVector<double>{1, 1, 1, 1, 1, 2, 1, 1} << endless;
        // Before the first point the level is 0 at time 0, so a single linear point at 5 ms draws
        // a line from 0 to 1 in steps of 0.2.
        QTest::newRow("multipoint one linear point")
            << QByteArray(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
                {"TimeMS":5,"Value":1,"Connector":{"ID":"con_linear"}}]})")
            << 200.0 << 1000.0 << QVector<double>{0, 0.2, 0.4, 0.6, 0.8, 1, 0, 0.2} << endless;
        // The level is 0 until the point at 2 ms and then jumps to 4. A linear connector would
        // have given 2 at index 1.
        QTest::newRow("multipoint unknown connector is a step")
            << QByteArray(R"({"Class":"Analog","SignalType":"MultiPoint","PeriodicMode":false,"Points":[
                {"TimeMS":2,"Value":4,"Connector":{"ID":"con_spline"}}]})")
            << 500.0 << 1000.0 << QVector<double>{0, 0, 4, 4} << qint64(2);
        // No points at all still count as one point of level 0, unlike a burst without pulses,
        // which counts 0.
        QTest::newRow("multipoint empty once")
            << QByteArray(R"({"Class":"Analog","SignalType":"MultiPoint","PeriodicMode":false})") << -1.0 << 1000.0
            << fill(3, 0) << qint64(1);
        // The whole signal has a length of 0 ms. Repeating it must neither hang nor divide by that
        // length; it outputs the value 3 at each point.
        QTest::newRow("multipoint everything at 0 ms")
            << QByteArray(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
                {"TimeMS":0,"Value":3,"Connector":{"ID":"con_linear"}}]})")
            << -1.0 << 1000.0 << fill(4, 3) << endless;

        const QByteArray seq(R"({"Class":"Analog","SignalType":"TimeSeq","Steps":[
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":1},"TimeMS":10},
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":2},"TimeMS":10}])");
        // The point on the boundary belongs to the step that ends there. The first step covers
        // indexes 0 to 10, which is 11 points, the second 11 to 20, which is 10, and then the
        // sequence restarts with 11 again.
        QTest::newRow("time sequence periodic")
            << seq + "}" << 50.0 << 1000.0 << fill(11, 1) + fill(10, 2) + fill(11, 1) << endless;
        // The second step has 10 points of its own; the other 3 are its last value held after the
        // end. The count is 20, again the index of the last point.
        QTest::newRow("time sequence once")
            << seq + R"(,"PeriodicMode":false})" << 50.0 << 1000.0 << fill(11, 1) + fill(13, 2) << qint64(20);
        // The ramp would need 4 points to reach 3, but its step ends after index 2. The next
        // repetition begins at 0 and not at 3, so the signal inside the step is restarted too. The
        // sequence takes its length from its steps, as the -1 passed as frequency shows.
        QTest::newRow("time sequence restarts its steps")
            << QByteArray(R"({"Class":"Analog","SignalType":"TimeSeq","Steps":[
                {"Signal":{"Class":"Analog","SignalType":"Ramp","AmpInit":0,"AmpEnd":3,"Freq":250},"TimeMS":2}]})")
            << -1.0 << 1000.0 << QVector<double>{0, 1, 2, 0, 1, 2} << endless;
        QTest::newRow("time sequence empty")
            << QByteArray(R"({"Class":"Analog","SignalType":"TimeSeq"})") << -1.0 << 1000.0 << fill(4, 0) << endless;

        QTest::newRow("discrete const") << QByteArray(R"({"Class":"Discrete","SignalType":"Const","Value":true})")
                                        << -1.0 << 1000.0 << fill(3, 1) << qint64(1);
        // 0.3 of the 10 points in a period gives 3 high and 7 low points.
        QTest::newRow("discrete pulse")
            << QByteArray(R"({"Class":"Discrete","SignalType":"Pulse","Freq":1000,"DutyPerc":0.3})") << 1000.0
            << 10000.0 << repeat(fill(3, 1) + fill(7, 0), 2) << endless;
        QTest::newRow("discrete pulse frequency 0")
            << QByteArray(R"({"Class":"Discrete","SignalType":"Pulse","Freq":0,"DutyPerc":0.5})") << 0.0 << 10000.0
            << fill(5, 0) << endless;
        // 4 points per pulse times 2 pulses are the 8 points of the count. The three values drawn
        // after them must be low, not the start of a third pulse.
        QTest::newRow("burst of 2")
            << QByteArray(
                   R"({"Class":"Discrete","SignalType":"SinglePulseBurst","Freq":1000,"DutyPerc":0.5,"PulsesCount":2})")
            << 1000.0 << 4000.0 << QVector<double>{1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0} << qint64(8);
        QTest::newRow("burst of 0")
            << QByteArray(
                   R"({"Class":"Discrete","SignalType":"SinglePulseBurst","Freq":1000,"DutyPerc":0.5,"PulsesCount":0})")
            << 1000.0 << 4000.0 << fill(4, 0) << qint64(0);
        // Without a period the pulses have no length, so the count is 0 although PulsesCount is 3.
        QTest::newRow("burst frequency 0")
            << QByteArray(
                   R"({"Class":"Discrete","SignalType":"SinglePulseBurst","Freq":0,"DutyPerc":0.5,"PulsesCount":3})")
            << -1.0 << 4000.0 << fill(4, 0) << qint64(0);

        const QByteArray dmp(R"({"Class":"Discrete","SignalType":"MultiPoint","Points":[
            {"TimeMS":0,"Value":true},{"TimeMS":5,"Value":false}])");
        // The last change is at index 5 and the count is 6: discrete point lists include the last
        // point in their count, while the analog ones above stop at its index.
        QTest::newRow("discrete points once") << dmp + R"(,"PeriodicMode":false})" << 200.0 << 1000.0
                                              << fill(5, 1) + fill(3, 0) << qint64(6);
        // Here the period is 5 points, so the point at 5 ms falls on the start of the next
        // repetition. The value at 0 ms wins there, and the low level never appears.
        QTest::newRow("discrete points periodic") << dmp + "}" << 200.0 << 1000.0 << fill(12, 1) << endless;
        // Nothing is set before 2 ms, so the first two points are low. Index 5 is time 0 of the
        // second repetition, which makes index 7 the next high point.
        QTest::newRow("discrete points periodic from 2 ms")
            << QByteArray(R"({"Class":"Discrete","SignalType":"MultiPoint","Points":[
                {"TimeMS":2,"Value":true},{"TimeMS":5,"Value":false}]})")
            << 200.0 << 1000.0 << QVector<double>{0, 0, 1, 1, 1, 0, 0, 1} << endless;
        // Point times are rounded to the nearest index: 0.4 goes down to 0 and, in the next row,
        // 0.5 goes up to 1, which leaves one low point in front.
        QTest::newRow("discrete point 0.4 ms is index 0")
            << QByteArray(R"({"Class":"Discrete","SignalType":"MultiPoint","PeriodicMode":false,"Points":[
                {"TimeMS":0.4,"Value":true}]})")
            << -1.0 << 1000.0 << fill(2, 1) << qint64(1);
        QTest::newRow("discrete point 0.5 ms is index 1")
            << QByteArray(R"({"Class":"Discrete","SignalType":"MultiPoint","PeriodicMode":false,"Points":[
                {"TimeMS":0.5,"Value":true}]})")
            << -1.0 << 1000.0 << QVector<double>{0, 1, 1} << qint64(2);
        QTest::newRow("discrete single point periodic at 0 ms")
            << QByteArray(R"({"Class":"Discrete","SignalType":"MultiPoint","Points":[{"TimeMS":0,"Value":true}]})")
            << -1.0 << 1000.0 << fill(4, 1) << endless;
    }
    void sequences()
    {
        QFETCH(QByteArray, signal);
        QFETCH(double, sigFreq);
        QFETCH(double, genFreq);
        QFETCH(QVector<double>, expected);
        QFETCH(qint64, points);

        const QJsonDocument doc = QJsonDocument::fromJson(signal);
        QVERIFY(doc.isObject());
        auto cfg = fromJson(doc.object());
        QVERIFY(cfg);
        // The parameters must be set before createGenerator, since the generator is built from the
        // state the configuration has at that moment.
        cfg->setGenParams(sigFreq, genFreq);
        std::unique_ptr<Acq::SignalGenerator> gen(cfg->createGenerator());
        QVERIFY(gen);
        gen->reset();
        const QVector<double> got = draw(*gen, expected.size());
        // On a failure the drawn values are printed as a compact JSON array, which makes them easy
        // to compare with the row.
        QVERIFY2(nearlyEqual(got, expected), qPrintable(QStringLiteral("got %1").arg(QString::fromUtf8(
                                                 QJsonDocument(QJsonArray::fromVariantList(
                                                                   QVariantList(got.begin(), got.end())))
                                                     .toJson(QJsonDocument::Compact)))));
        QCOMPARE(gen->pointsCount(), points);
        // A second reset must bring back the start of the sequence, wherever drawing stopped.
        // Three values are enough to see this, and qMin keeps shorter rows in range.
        gen->reset();
        const int again = qMin(3, expected.size());
        QVERIFY(nearlyEqual(draw(*gen, again), expected.mid(0, again)));
    }

    // Step and period boundaries fall on whole points at rates whose point time is not exact in binary:
    // each level lasts the same number of points in every repetition.
    void levelsPerRepetition_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<double>("genFreq");
        QTest::addColumn<QVector<double>>("levels");
        QTest::addColumn<QVector<int>>("counts");

        // The second point lies at the very end of the period, so its level lasts a single point:
        // 2 ms at 10 kHz are 20 points of level 1 and then one of level 2. At 100 kHz they are 200
        // and 1.
        const QByteArray mp(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
            {"TimeMS":0,"Value":1,"Connector":{"ID":"con_step"}},
            {"TimeMS":2,"Value":2,"Connector":{"ID":"con_step"}}]})");
        QTest::newRow("multipoint step 10 kHz") << mp << 10000.0 << QVector<double>{1, 2} << QVector<int>{20, 1};
        QTest::newRow("multipoint step 100 kHz") << mp << 100000.0 << QVector<double>{1, 2} << QVector<int>{200, 1};
        const QByteArray seq(R"({"Class":"Analog","SignalType":"TimeSeq","Steps":[
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":1},"TimeMS":2},
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":2},"TimeMS":2}]})");
        // The first step also holds the boundary point, hence 21 and 20 points, or 201 and 200 at
        // the higher rate. A time that is summed up in binary fractions could shift a boundary by
        // one point.
        QTest::newRow("time sequence 10 kHz") << seq << 10000.0 << QVector<double>{1, 2} << QVector<int>{21, 20};
        QTest::newRow("time sequence 100 kHz") << seq << 100000.0 << QVector<double>{1, 2} << QVector<int>{201, 200};
    }
    void levelsPerRepetition()
    {
        QFETCH(QByteArray, signal);
        QFETCH(double, genFreq);
        QFETCH(QVector<double>, levels);
        QFETCH(QVector<int>, counts);

        auto cfg = fromJson(QJsonDocument::fromJson(signal).object());
        QVERIFY(cfg);
        // The configuration supplies its own signal frequency here, so it has to agree with the
        // times in its points or steps.
        cfg->setGenParams(cfg->signalFreq(), genFreq);
        std::unique_ptr<Acq::SignalGenerator> gen(cfg->createGenerator());
        QVERIFY(gen);
        gen->reset();
        QVector<double> once;
        for (int i = 0; i < levels.size(); ++i)
            once << fill(counts.at(i), levels.at(i));
        // Three repetitions are compared because an error that builds up may leave the first one
        // intact.
        const QVector<double> expected = repeat(once, 3);
        const QVector<double> got = draw(*gen, expected.size());
        // Where it goes wrong: the first point that differs.
        int at = 0;
        while (at < got.size() && std::fabs(got.at(at) - expected.at(at)) <= 1e-9)
            ++at;
        // When all points match, at equals the size and must not be used as an index. The
        // arguments of the message therefore check it again before they read a value.
        QVERIFY2(at == got.size(), qPrintable(QStringLiteral("point %1 is %2, expected %3")
                                                  .arg(at)
                                                  .arg(at < got.size() ? got.at(at) : 0)
                                                  .arg(at < got.size() ? expected.at(at) : 0)));
    }

    // A generator holds copies: edits and even the end of its configuration do not reach it.
    void generatorKeepsItsCopy()
    {
        // The order matters: the generator is created first, then its source is edited, then
        // destroyed, and only after that does drawing begin. A generator that referred to the
        // configuration would return 5 or read freed memory.
        auto seq = std::make_unique<Acq::AnalogSignalTimeSeqConfig>();
        Acq::AnalogSignalConstConfig one(1);
        seq->addStep(&one, 2);
        seq->setGenParams(-1, 1000);
        std::unique_ptr<Acq::SignalGenerator> gen(seq->createGenerator());
        Acq::AnalogSignalConstConfig five(5);
        seq->setStepSignal(0, &five);
        seq.reset();
        gen->reset();
        QCOMPARE(draw(*gen, 2), (QVector<double>{1, 1}));
    }

    // The engine refuses what cannot be generated, including inside sub-signals.
    void paramsValidity_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<bool>("valid");
        QTest::newRow("analog pulse") << QByteArray(R"({"Class":"Analog","SignalType":"Pulse","Freq":10})") << true;
        QTest::newRow("analog pulse 0 Hz") << QByteArray(R"({"Class":"Analog","SignalType":"Pulse","Freq":0})")
                                           << false;
        QTest::newRow("ramp -5 Hz") << QByteArray(R"({"Class":"Analog","SignalType":"Ramp","Freq":-5})") << false;
        // Without a Freq key the frequency loads as 0, which a pulse cannot use.
        QTest::newRow("new discrete pulse") << QByteArray(R"({"Class":"Discrete","SignalType":"Pulse"})") << false;
        QTest::newRow("burst 0 Hz") << QByteArray(R"({"Class":"Discrete","SignalType":"SinglePulseBurst"})")
                                    << false;
        // A sine at 0 Hz is just a constant level, so it stays valid where pulses and ramps do
        // not.
        QTest::newRow("sine 0 Hz") << QByteArray(R"({"Class":"Analog","SignalType":"Sinus","Freq":0})") << true;
        // Validity is checked recursively: the sequence itself is fine and is refused only because
        // of the signal in its step.
        QTest::newRow("step with a 0 Hz pulse")
            << QByteArray(R"({"Class":"Analog","SignalType":"TimeSeq","Steps":[
                {"Signal":{"Class":"Analog","SignalType":"Pulse","Freq":0},"TimeMS":5}]})")
            << false;
        QTest::newRow("modulated sine with a 0 Hz ramp")
            << QByteArray(R"({"Class":"Analog","SignalType":"SinModulated",
                "Offs":{"Class":"Analog","SignalType":"Ramp","Freq":0}})")
            << false;
    }
    void paramsValidity()
    {
        QFETCH(QByteArray, signal);
        QFETCH(bool, valid);
        auto cfg = fromJson(QJsonDocument::fromJson(signal).object());
        QVERIFY(cfg);
        QCOMPARE(cfg->paramsValid(), valid);
    }
};
AXW_TEST_CLASS(TestSignalGenerators)

class TestSignalConfigs : public QObject
{
    Q_OBJECT
private slots:
    void kindList()
    {
        // The comparison covers the order of the list as well as the names. Const, Pulse and
        // MultiPoint exist in both classes, so only class and type together identify a kind.
        QStringList ids;
        for (const Acq::SignalType *t : Acq::SignalTypes::all())
            ids << t->classId() + QLatin1Char('/') + t->typeId() + QLatin1Char('/') + t->displayName();
        QCOMPARE(ids, (QStringList{"Analog/Const/Constant", "Analog/Sinus/Sinus", "Analog/Pulse/Pulse",
                                   "Analog/Ramp/Ramp", "Analog/MultiPoint/Multiple Point Based",
                                   "Analog/TimeSeq/Sequence of signals", "Analog/SinModulated/Modulated Sinus",
                                   "Discrete/Const/Constant", "Discrete/Pulse/Pulse",
                                   "Discrete/SinglePulseBurst/Pulse Burst",
                                   "Discrete/MultiPoint/Multiple Point Based"}));
    }

    void lookupByClassAndType_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QString>("className");
        QTest::newRow("discrete const") << QByteArray(R"({"Class":"Discrete","SignalType":"Const","Value":true})")
                                        << "Acq::DiscreteSignalConstConfig";
        // The Value key belongs to the discrete constant; it neither changes which kind is chosen
        // nor prevents the analog one from loading.
        QTest::newRow("analog const") << QByteArray(R"({"Class":"Analog","SignalType":"Const","Value":true})")
                                      << "Acq::AnalogSignalConstConfig";
        QTest::newRow("discrete sinus") << QByteArray(R"({"Class":"Discrete","SignalType":"Sinus"})") << "";
        QTest::newRow("case matters") << QByteArray(R"({"Class":"analog","SignalType":"Const"})") << "";
        QTest::newRow("no class") << QByteArray(R"({"SignalType":"Const"})") << "";
        QTest::newRow("empty") << QByteArray("{}") << "";
    }
    void lookupByClassAndType()
    {
        QFETCH(QByteArray, signal);
        QFETCH(QString, className);
        auto cfg = fromJson(QJsonDocument::fromJson(signal).object());
        // An unknown kind gives a null configuration, which becomes a null string. QString treats
        // null and empty strings as equal, so it matches the empty name in the row.
        QCOMPARE(cfg ? QString::fromLatin1(cfg->metaObject()->className()) : QString(), className);
    }

    // Every kind, with parameters away from its defaults, saves and loads back equal; the envelope names it.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("const") << QByteArray(R"({"Class":"Analog","SignalType":"Const","Amp":-3.5})");
        QTest::newRow("sine")
            << QByteArray(R"({"Class":"Analog","SignalType":"Sinus","Amp":2,"Offs":1,"Freq":7,"Pha":45})");
        QTest::newRow("modulated sine")
            << QByteArray(R"({"Class":"Analog","SignalType":"SinModulated","Pha":10,
                "Amp":{"Class":"Analog","SignalType":"Sinus","Freq":3},
                "Offs":{"Class":"Analog","SignalType":"Const","Amp":0.5},
                "Freq":{"Class":"Analog","SignalType":"Ramp","AmpInit":100,"AmpEnd":200,"Freq":1}})");
        QTest::newRow("pulse") << QByteArray(
            R"({"Class":"Analog","SignalType":"Pulse","AmpPulse":5,"AmpPause":-5,"Freq":20,"DutyPerc":0.2,"Pha":30})");
        QTest::newRow("ramp") << QByteArray(
            R"({"Class":"Analog","SignalType":"Ramp","AmpInit":1,"AmpEnd":-1,"Freq":3,"Pha":90,"PeriodicMode":false})");
        QTest::newRow("multipoint") << QByteArray(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
            {"TimeMS":1,"Value":2,"Connector":{"ID":"con_linear"}},
            {"TimeMS":3,"Value":4,"Connector":{"ID":"con_step"}}]})");
        QTest::newRow("time sequence") << QByteArray(R"({"Class":"Analog","SignalType":"TimeSeq","Steps":[
            {"Signal":{"Class":"Analog","SignalType":"Sinus","Freq":5},"TimeMS":100},
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":1},"TimeMS":50}]})");
        QTest::newRow("discrete const") << QByteArray(R"({"Class":"Discrete","SignalType":"Const","Value":true})");
        QTest::newRow("discrete pulse")
            << QByteArray(R"({"Class":"Discrete","SignalType":"Pulse","Freq":10,"DutyPerc":0.25})");
        QTest::newRow("burst") << QByteArray(
            R"({"Class":"Discrete","SignalType":"SinglePulseBurst","Freq":10,"DutyPerc":0.25,"PulsesCount":7})");
        QTest::newRow("discrete multipoint") << QByteArray(
            R"({"Class":"Discrete","SignalType":"MultiPoint","PeriodicMode":false,"Points":[{"TimeMS":4,"Value":true}]})");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, signal);
        const QJsonObject src = QJsonDocument::fromJson(signal).object();
        auto cfg = fromJson(src);
        QVERIFY(cfg);
        QJsonObject saved;
        cfg->save(saved);
        QCOMPARE(saved.value("Class").toString(), src.value("Class").toString());
        QCOMPARE(saved.value("SignalType").toString(), src.value("SignalType").toString());
        // An absent PeriodicMode counts as true, so the same default is applied to the source
        // object before comparing.
        QCOMPARE(saved.value("PeriodicMode").toBool(), src.value("PeriodicMode").toBool(true));
        // Only numbers at the top level are compared key by key. Points, steps and sub-signals are
        // covered by loading the saved object again and calling isEqual.
        for (auto it = src.begin(); it != src.end(); ++it) {
            if (it.value().isDouble())
                QCOMPARE(saved.value(it.key()).toDouble(), it.value().toDouble());
        }
        auto back = fromJson(saved);
        QVERIFY(back);
        QVERIFY(back->isEqual(*cfg));
        // Compared on its own, so the test does not depend on isEqual taking the periodic mode
        // into account.
        QCOMPARE(back->periodicMode(), cfg->periodicMode());
        std::unique_ptr<Acq::SignalConfig> copy(cfg->clone());
        QVERIFY(copy->isEqual(*cfg));
        QJsonObject savedCopy;
        copy->save(savedCopy);
        // The clone must also save to the same JSON, which catches a member that clone forgets and
        // isEqual does not look at.
        QCOMPARE(savedCopy, saved);
    }

    void defaults()
    {
        // For the sine, a new object and one loaded without parameters agree. Changing a default
        // in only one of the two places breaks this.
        Acq::AnalogSignalSinConfig newSine;
        auto loadedSine = fromJson(AxwTest::parseJson(R"({"Class":"Analog","SignalType":"Sinus"})"));
        QVERIFY(loadedSine->isEqual(newSine));
        QVERIFY(loadedSine->periodicMode());
        QCOMPARE(newSine.freq(), 1000.0);

        // A new burst and one loaded without keys differ.
        Acq::DiscreteSignalSinglePulseBurstConfig newBurst;
        // Absent keys load as 0 Hz and 0 pulses, and since the two differ, a new burst has other
        // values in at least one parameter.
        auto loadedBurst = fromJson(AxwTest::parseJson(R"({"Class":"Discrete","SignalType":"SinglePulseBurst"})"));
        QVERIFY(!loadedBurst->isEqual(newBurst));
        const auto &b = static_cast<const Acq::DiscreteSignalSinglePulseBurstConfig &>(*loadedBurst);
        QCOMPARE(b.freq(), 0.0);
        QCOMPARE(b.pulsesCount(), 0);

        // Missing or unusable sub-signals of the modulated sine take the defaults of their roles.
        auto mod = fromJson(AxwTest::parseJson(R"({"Class":"Analog","SignalType":"SinModulated",
            "Amp":{"Class":"Discrete","SignalType":"Const","Value":true},"Freq":7})"));
        // Amp is of the wrong class and Freq is a number instead of an object. Neither makes the
        // load fail; each is replaced by its default sub-signal.
        QVERIFY(mod->isEqual(Acq::AnalogSignalSinModulatedConfig()));
    }

    void loadIntoAnotherKindChangesNothing()
    {
        Acq::AnalogSignalRampConfig ramp;
        ramp.setPeriodicMode(false);
        ramp.setFreq(3);
        // The object names another kind, so all of it is ignored, including PeriodicMode, which
        // both kinds have.
        ramp.load(AxwTest::parseJson(R"({"Class":"Analog","SignalType":"Sinus","Freq":50,"PeriodicMode":true})"));
        QVERIFY(!ramp.periodicMode());
        QCOMPARE(ramp.freq(), 3.0);
    }

    void equality_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("analogEqual");
        QTest::addColumn<bool>("discreteEqual");
        // 1e-13 is far above the resolution of a double at 1, so the two numbers really differ:
        // the analog comparison accepts this within its tolerance, while the discrete one is
        // exact.
        QTest::newRow("1 and 1+1e-13") << 1.0 << 1.0 + 1e-13 << true << false;
        // A purely relative tolerance would reject this pair, because it shrinks to nothing next
        // to 0.
        QTest::newRow("0 and 1e-13") << 0.0 << 1e-13 << true << false;
        QTest::newRow("1 and 1.001") << 1.0 << 1.001 << false << false;
        QTest::newRow("same") << 2.5 << 2.5 << true << true;
    }
    void equality()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, analogEqual);
        QFETCH(bool, discreteEqual);
        Acq::AnalogSignalSinConfig sa;
        Acq::AnalogSignalSinConfig sb;
        sa.setAmp(a);
        sb.setAmp(b);
        QCOMPARE(sa.isEqual(sb), analogEqual);
        Acq::DiscreteSignalPulseConfig pa(a, 0.5);
        Acq::DiscreteSignalPulseConfig pb(b, 0.5);
        QCOMPARE(pa.isEqual(pb), discreteEqual);
        // Different kinds with the same parameters never compare equal.
        QVERIFY(!Acq::AnalogSignalConstConfig(0).isEqual(Acq::DiscreteSignalConstConfig(false)));
    }

    void cloneIsDeep()
    {
        Acq::AnalogSignalTimeSeqConfig seq;
        Acq::AnalogSignalSinConfig sine;
        seq.addStep(&sine, 10);
        seq.setGenParams(5, 1000);
        std::unique_ptr<Acq::SignalConfig> copy(seq.clone());
        auto &c = static_cast<Acq::AnalogSignalTimeSeqConfig &>(*copy);
        // Different addresses show that the clone has its own sub-signal. Changing the amplitude
        // through the clone then has to leave the original at its default of 1.
        QVERIFY(c.steps().at(0)->signal != seq.steps().at(0)->signal);
        static_cast<Acq::AnalogSignalSinConfig *>(c.steps().at(0)->signal)->setAmp(9);
        QCOMPARE(static_cast<Acq::AnalogSignalSinConfig *>(seq.steps().at(0)->signal)->amp(), 1.0);
        // The generation parameters are copied along with the steps, so a clone can create a
        // generator without another setGenParams call.
        QCOMPARE(c.genFreq(), 1000.0);

        Acq::AnalogSignalSinModulatedConfig mod;
        std::unique_ptr<Acq::SignalConfig> modCopy(mod.clone());
        QVERIFY(static_cast<Acq::AnalogSignalSinModulatedConfig &>(*modCopy).ampSignal() != mod.ampSignal());
    }

    // The time sequence passes the generation rate to its steps with their own frequencies.
    void genParamsReachSubSignals()
    {
        Acq::AnalogSignalTimeSeqConfig seq;
        Acq::AnalogSignalSinConfig sine;
        sine.setFreq(7);
        seq.addStep(&sine, 10);
        seq.addStep(&sine, -4);
        // Only the 10 ms step counts: 1000 / 10 = 100 Hz. Adding the -4 to the length would give
        // 1000 / 6 instead.
        QCOMPARE(seq.signalFreq(), 100.0);
        seq.setGenParams(100, 2000);
        // The step keeps its own 7 Hz. If the 100 Hz of the sequence were passed down, the sine
        // would run at the repetition rate.
        QCOMPARE(seq.steps().at(0)->signal->genSignalFreq(), 7.0);
        QCOMPARE(seq.steps().at(0)->signal->genFreq(), 2000.0);

        Acq::AnalogSignalSinModulatedConfig mod;
        mod.setGenParams(-1, 500);
        QCOMPARE(mod.freqSignal()->genFreq(), 500.0);
        // The default frequency signal has no frequency of its own to report, so it gets -1
        // together with the point rate.
        QCOMPARE(mod.freqSignal()->genSignalFreq(), -1.0);
    }

    void multipointList()
    {
        Acq::AnalogSignalMultiPointConfig mp;
        QSignalSpy appended(&mp, &Acq::AnalogSignalMultiPointConfig::pointAppend);
        QSignalSpy moved(&mp, &Acq::AnalogSignalMultiPointConfig::pointMoved);
        QSignalSpy changed(&mp, &Acq::AnalogSignalMultiPointConfig::pointConfigChanged);
        // An empty list has no length and so no frequency, which is reported as -1.
        QCOMPARE(mp.signalFreq(), -1.0);
        // addPoint returns the index at which the point was placed, not the new size. The second
        // point has an earlier time and therefore also returns 0, pushing the first one to index
        // 1.
        QCOMPARE(mp.addPoint(10, 1, Acq::AnalogSignalMultiPointConnectors::linear()), 0);
        QCOMPARE(mp.addPoint(0, 0, Acq::AnalogSignalMultiPointConnectors::step()), 0);
        // Equal time: before the existing point.
        QCOMPARE(mp.addPoint(10, 5, Acq::AnalogSignalMultiPointConnectors::step()), 1);
        QCOMPARE(appended.count(), 3);
        // The list now holds the times 0, 10, 10 with the values 0, 5, 1.
        QCOMPARE(mp.points().at(1)->value, 5.0);
        // The latest point sets the period: 1000 / 10 ms = 100 Hz.
        QCOMPARE(mp.signalFreq(), 100.0);

        mp.setPointTime(0, 5); // keeps its place
        QCOMPARE(moved.count(), 0);
        QCOMPARE(changed.count(), 0);
        // 20 ms lies behind both points at 10 ms, so the point goes from index 0 to index 2.
        // Indexes kept from before such a call may be stale.
        mp.setPointTime(0, 20);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(mp.points().last()->time, 20.0);
        QCOMPARE(mp.pointIndex(mp.points().last()), 2);

        QSignalSpy removed(&mp, &Acq::AnalogSignalMultiPointConfig::pointRemoved);
        mp.removePoint(0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(mp.points().size(), 2);

        // Stored out of order, loaded sorted.
        QSignalSpy rebuilt(&mp, &Acq::AnalogSignalMultiPointConfig::pointListReconstructed);
        mp.load(AxwTest::parseJson(R"({"Class":"Analog","SignalType":"MultiPoint","Points":[
            {"TimeMS":10,"Value":1},{"TimeMS":0,"Value":2}]})"));
        // Loading replaces the list and emits the signal twice in a single call, so a receiver
        // must cope with being told more than once.
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(mp.points().size(), 2);
        QCOMPARE(mp.points().at(0)->time, 0.0);
        // A point without a Connector gets the step connector. The comparison is by address, since
        // the connectors are shared objects.
        QCOMPARE(mp.points().at(0)->connector, &Acq::AnalogSignalMultiPointConnectors::step());

        Acq::DiscreteSignalMultiPointConfig dmp;
        // The point at 0 ms has no Value and is still kept; after sorting, the one at 10 ms is
        // last and gives 100 Hz.
        dmp.load(AxwTest::parseJson(R"({"Class":"Discrete","SignalType":"MultiPoint","Points":[
            {"TimeMS":10,"Value":true},{"TimeMS":0}]})"));
        QCOMPARE(dmp.points().size(), 2);
        QCOMPARE(dmp.points().at(1)->value, true);
        QCOMPARE(dmp.signalFreq(), 100.0);
    }

    // Steps need a known analog signal and a positive duration.
    void timeSeqLoadDropsUnusableSteps()
    {
        // In order, the steps fail through a duration of 0, an unknown type, a discrete signal and
        // a missing signal. Only the last is usable, and its amplitude of 3 identifies it below.
        auto cfg = fromJson(AxwTest::parseJson(R"({"Class":"Analog","SignalType":"TimeSeq","Steps":[
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":1},"TimeMS":0},
            {"Signal":{"Class":"Analog","SignalType":"Wave"},"TimeMS":5},
            {"Signal":{"Class":"Discrete","SignalType":"Const"},"TimeMS":5},
            {"TimeMS":5},
            {"Signal":{"Class":"Analog","SignalType":"Const","Amp":3},"TimeMS":5}]})"));
        const auto &seq = static_cast<const Acq::AnalogSignalTimeSeqConfig &>(*cfg);
        QCOMPARE(seq.steps().size(), 1);
        QCOMPARE(static_cast<const Acq::AnalogSignalConstConfig *>(seq.steps().at(0)->signal)->amp(), 3.0);

        Acq::AnalogSignalTimeSeqConfig edit;
        // Editing follows the same rule as loading: a null or discrete signal is refused with -1
        // instead of an index, and the list stays empty.
        QCOMPARE(edit.addStep(nullptr, 5), -1);
        Acq::DiscreteSignalConstConfig digital(true);
        QCOMPARE(edit.addStep(&digital, 5), -1);
        QVERIFY(edit.steps().isEmpty());
    }
};
AXW_TEST_CLASS(TestSignalConfigs)

#include "tst_signals.moc"
