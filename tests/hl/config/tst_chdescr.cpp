/*
 * Exercises the channel data descriptors: a pointer that can be retargeted, wrappers that take the
 * value range from another object than the data type and step, and one that reports one point per
 * frame. It also covers the hand-set value range and the ICP measuring mode. Tests write fields of
 * stub descriptors directly, which announces nothing, then raise the change signal by hand and
 * check with spies what the wrapper passes on. Signal counts matter as much as values: limits that
 * differ by rounding noise, or a target set twice, must stay silent.
 */
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonObject>

#include <cmath>
#include <limits>

class TestChannelDescriptors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void pointerSwitchesTargets()
    {
        HLConfig cfg;
        HLConfigChannelDataDescrPointer ptr(&cfg);
        QCOMPARE(&ptr.dataType(), &HLChannelDataTypes::analog());
        QCOMPARE(ptr.minValue(), 0.0);
        QCOMPARE(ptr.maxValue(), 0.0);
        QCOMPARE(&ptr.valueUnit(), &Acq::Units::Special::unknown());
        QCOMPARE(&ptr.dxUnit(), &Acq::Units::Time::s());
        QCOMPARE(ptr.dx(), 0.0);

        // The two ranges, 0 to 1e-13 and -1e-13 to 0, differ only by rounding noise. Switching
        // between them must therefore announce a new target but no new range.
        TstDescr a(&cfg, HLChannelDataTypes::analog(), 0.1);
        a.min = 0;
        a.max = 1e-13;
        TstDescr b(&cfg, HLChannelDataTypes::analog(), 0.1);
        b.min = -1e-13;
        b.max = 0;
        a.unit = b.unit = &Acq::Units::Voltage::V();
        ptr.setTarget(&a);
        // The spies are made after the first setTarget, so only the switches below are counted.
        QSignalSpy inData(&ptr, &HLConfigChannelDataDescrPointer::inDataChanged);
        QSignalSpy range(&ptr, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy unit(&ptr, &HLConfigChannelDataDescr::valueUnitChanged);
        ptr.setTarget(&b);
        // Setting the target already held must do nothing, which is why inDataChanged stays at 1.
        ptr.setTarget(&b);
        QCOMPARE(inData.count(), 1);
        QCOMPARE(range.count(), 0); // all four limits count as zero
        QCOMPARE(unit.count(), 0);

        // The new maximum is written without a notification. The pointer still reports a range
        // change on reset, because the limits it gives go from 5 to 0 at that moment; the unit
        // goes from V to unknown.
        b.max = 5;
        ptr.resetTarget();
        QCOMPARE(range.count(), 1);
        QCOMPARE(unit.count(), 1);
        // Nothing of an old target reaches the pointer any more.
        b.notifyValueRangeChange();
        QCOMPARE(range.count(), 1);
    }

    void pointerOutlivingItsTarget()
    {
        // A target that goes first (a chain's member, a channel deleted before its converter) leaves the pointer
        // on its own empty descriptor; switching and destroying the pointer afterwards stay safe.
        HLConfig cfg;
        // Target and pointer both live on the heap so that the test decides which one is destroyed
        // first.
        auto *target = new TstDescr(&cfg, HLChannelDataTypes::discrete(), 0.1);
        target->unit = &Acq::Units::Voltage::mV();
        auto *ptr = new HLConfigChannelDataDescrPointer(target);
        QCOMPARE(&ptr->dataType(), &HLChannelDataTypes::discrete());
        delete target;
        QCOMPARE(&ptr->dataType(), &HLChannelDataTypes::analog());
        QCOMPARE(&ptr->valueUnit(), &Acq::Units::Special::unknown());

        TstDescr next(&cfg, HLChannelDataTypes::analog(), 0.1);
        QSignalSpy inData(ptr, &HLConfigChannelDataDescrPointer::inDataChanged);
        ptr->setTarget(&next);
        QCOMPARE(inData.count(), 1);
        QCOMPARE(ptr->dx(), 0.1);
        delete ptr;

        // This time the pointer is deleted while its dead target was the last one set, with no
        // switch in between. Its first target is still alive, so a connection left over from
        // either one would show up here.
        auto *second = new HLConfigChannelDataDescrPointer(&next);
        auto *gone = new TstDescr(&cfg, HLChannelDataTypes::analog(), 0.2);
        second->setTarget(gone);
        delete gone;
        delete second;
    }

    void manualRangeCopy()
    {
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("dev"), QStringLiteral("d"));
        TstChannel *ch =
            src.add(QStringLiteral("A"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 0.01);
        // The first unit in the list, V, becomes the current one; the descriptor below reports it.
        HLConfigDataManualValueRange range(&cfg, {&Acq::Units::Voltage::V(), &Acq::Units::Voltage::mV()}, -1, 1);
        // Data type and step come from the channel, limits and unit from the manual range.
        HLConfigChannelDataDescrInChannelManualRange d(ch, &range);
        QCOMPARE(&d.dataType(), &HLChannelDataTypes::analog());
        QCOMPARE(d.dx(), 0.01);
        QCOMPARE(d.maxValue(), 1.0);
        QCOMPARE(&d.valueUnit(), &Acq::Units::Voltage::V());
        QSignalSpy ranges(&d, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy params(&d, &HLConfigChannelDataDescr::valueParamsChanged);
        range.setMaxValue(2);
        QCOMPARE(ranges.count(), 1);
        // Argument 1 of valueRangeChanged is the new maximum.
        QCOMPARE(ranges.at(0).at(1).toDouble(), 2.0);
        ch->descr.max = 50;
        // A range notification of the channel is passed on although the limits here did not move,
        // so listeners can receive this signal with unchanged values.
        ch->descr.notifyValueRangeChange();
        QCOMPARE(ranges.count(), 2);
        QCOMPARE(ranges.at(1).at(1).toDouble(), 2.0); // the range's, not the channel's
        // Only a lower bound is checked, so the test does not fix how many valueParamsChanged
        // signals one change may cause.
        QVERIFY(params.count() >= 2);
    }

    void rangeOverride()
    {
        HLConfig cfg;
        TstDescr src(&cfg, HLChannelDataTypes::discrete(), 0.5);
        // Type and step of the overriding descriptor differ on purpose from those of the source
        // (analog against discrete, 9 against 0.5), so a value read from the wrong side fails the
        // comparison.
        TstDescr ovr(&cfg, HLChannelDataTypes::analog(), 9);
        ovr.min = 4;
        ovr.max = 20;
        ovr.unit = &Acq::Units::Voltage::mV();
        HLConfigChannelDataDescrRangeOverride d(&src, &ovr);
        QCOMPARE(&d.dataType(), &HLChannelDataTypes::discrete());
        QCOMPARE(d.dx(), 0.5);
        QCOMPARE(d.minValue(), 4.0);
        QCOMPARE(d.maxValue(), 20.0);
        QCOMPARE(&d.valueUnit(), &Acq::Units::Voltage::mV());
        QSignalSpy range(&d, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy dx(&d, &HLConfigChannelDataDescr::dxChanged);
        ovr.max = 30;
        ovr.notifyValueRangeChange();
        // Unlike the manual range descriptor above, this one does not repeat the source's range
        // signal: the count stays at 1.
        src.notifyValueRangeChange(); // the source's range is not this descriptor's
        QCOMPARE(range.count(), 1);
        QCOMPARE(range.at(0).at(1).toDouble(), 30.0);
        src.setDx(0.25);
        // Step changes go the other way round: the source's 0.25 is announced, the overriding
        // descriptor's 1 is not.
        ovr.setDx(1);
        QCOMPARE(dx.count(), 1);
        QCOMPARE(dx.at(0).at(0).toDouble(), 0.25);
    }

    void pointPerFrame()
    {
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("dev"), QStringLiteral("d"));
        TstChannel *ch = src.add(QStringLiteral("A"));
        HLConfigChannelDataDescrPointPerFrame d(ch);
        // As long as the channel has no frames there is no per-frame step, and -1 stands for that.
        QCOMPARE(d.dx(), -1.0);
        HLConfigChannelDataFrameDescrManual frame(100, HLRelTime::fromMs(50), HLRelTime::fromMs(100));
        // Both fields are plain writes, so the descriptor learns of the frame only through the
        // frameParamsChanged emitted by hand below.
        ch->descr.frame = &frame;
        ch->descr.framed = true;
        QSignalSpy dx(&d, &HLConfigChannelDataDescr::dxChanged);
        emit ch->descr.frameParamsChanged();
        QCOMPARE(dx.count(), 1);
        // The step is in seconds: the 100 ms given as the last frame argument become 0.1. The 50
        // ms play no part in it.
        QCOMPARE(dx.at(0).at(0).toDouble(), 0.1);
        // The result still counts as framed, but it offers no frame description of its own.
        QCOMPARE(d.frameDescr(), nullptr);
        QVERIFY(d.isFramed());
        // The input's own step is not the per-frame step.
        ch->descr.setDx(0.001);
        // Looks at the last signal instead of the count, so a repeated announcement is allowed as
        // long as it carries 0.1.
        QCOMPARE(dx.last().at(0).toDouble(), 0.1);
    }

    void stepFromFreq_data()
    {
        // A usable frequency gives its reciprocal, 1000 Hz giving 0.001 s. Anything that has no
        // finite positive step gives 0.
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("step");
        QTest::newRow("1 kHz") << 1000.0 << 0.001;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative") << -5.0 << 0.0;
        // Comparisons with NaN are false, so a bare check for freq <= 0 would let this row
        // through.
        QTest::newRow("nan") << std::nan("") << 0.0;
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 0.0;
        // The frequency is positive and finite, but its reciprocal overflows to infinity, so
        // checking the input alone is not enough.
        QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min() << 0.0;
    }
    void stepFromFreq()
    {
        QFETCH(double, freq);
        QFETCH(double, step);
        QCOMPARE(HLConfigChannelDataDescr::stepFromFreq(freq), step);
    }

    void manualValueRange()
    {
        HLConfig cfg;
        HLConfigDataManualValueRange r(&cfg, {&Acq::Units::Voltage::V(), &Acq::Units::Voltage::mV()}, -3, 5);
        QSignalSpy changed(&r, &HLConfigDataManualValueRange::rangeChanged);
        QSignalSpy unit(&r, &HLConfigDataManualValueRange::unitChanged);
        AcqError err;
        // A key missing from the JSON resets its value instead of keeping it: the minimum goes
        // from -3 to 0, while the maximum is loaded as the 5 it already was.
        r.load(QJsonObject{{"MaxValue", 5}}, err);
        QCOMPARE(changed.count(), 1); // only min moved (to 0)
        QCOMPARE(r.minValue(), 0.0);
        QCOMPARE(unit.count(), 0);
        r.load(QJsonObject{{"Unit", QJsonObject{{"UnitID", Acq::Units::Voltage::mV().id()}}}}, err);
        QCOMPARE(r.unit(), &Acq::Units::Voltage::mV());
        // Both limits are set anew, so the text below does not depend on what the load left in
        // them.
        r.setMinValue(-10);
        r.setMaxValue(10);
        QCOMPARE(r.displayText(), QStringLiteral("-10...10 mV"));

        // Without units the text has no suffix. Numbers are cut to six significant digits, so
        // 1234567 reads 1.23457e+06.
        HLConfigDataManualValueRange bare(&cfg, {}, 0.000001234567, 1234567);
        QCOMPARE(bare.displayText(), QStringLiteral("1.23457e-06...1.23457e+06"));
        // V is not among the permitted units, here an empty list, so the stored unit is ignored
        // and none is written on save.
        bare.load(QJsonObject{{"Unit", QJsonObject{{"UnitID", "V"}}}, {"MaxValue", 1}}, err);
        QCOMPARE(bare.unit(), nullptr);
        QJsonObject out;
        bare.save(out);
        QVERIFY(!out.contains("Unit"));
    }

    void icpMode()
    {
        HLConfig cfg;
        AcqError err;
        HLConfigDataSpecMeasMode *m =
            HLDataSpecMeasModePlugin::createConfig(QJsonObject{{"TypeKey", "icp"}}, &cfg, err);
        QVERIFY(m);
        // The new mode has no parent, so the caller owns it; hence the delete further down.
        QCOMPARE(m->parent(), nullptr);
        QCOMPARE(m->maxValue(), 10.0);
        QCOMPARE(m->minValue(), -10.0);
        QVERIFY(m->hasValueRange());
        QCOMPARE(&m->valueUnit(), &Acq::Units::Voltage::V());
        auto *icp = static_cast<HLDataMeasModeICPConfig *>(m);
        QVERIFY(!icp->tedsSupported());
        // The setter compares with a tolerance: 10 + 1e-13 counts as the same amplitude, leaves
        // the object unmodified, and the save below still writes exactly 10.
        icp->setMaxAmplitude(10.0 + 1e-13);
        QVERIFY(!icp->isModified());
        icp->setTedsSupported(true);
        QVERIFY(icp->isModified());
        QJsonObject out;
        m->save(out);
        QCOMPARE(out,
                 (QJsonObject{{"TypeKey", "icp"}, {"MaxAmplitude", 10.0}, {"TEDS", QJsonObject{{"Supported", true}}}}));
        delete m;
        // An unknown key gives null here, not a default mode, so callers have to check the result.
        QCOMPARE(HLDataSpecMeasModePlugin::createConfig(QJsonObject{{"TypeKey", "x"}}, &cfg, err), nullptr);

        // A descriptor finds a mode by its type key.
        TstDescr d(&cfg, HLChannelDataTypes::analog(), 0.1);
        QCOMPARE(d.findSpecModeByName(QStringLiteral("icp")), nullptr);
    }
};
AXW_TEST_CLASS(TestChannelDescriptors)

#include "tst_chdescr.moc"
