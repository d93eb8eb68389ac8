/*
 * Builds small channel graphs and configurations in memory and checks three frame-based modules:
 * the spectrum, the AC/DC values and the parameters read from a spectrum. The paths run from a
 * framed input through a module's calculation parameter to an output channel, whose data
 * description (range, units, spacing, frames) is compared with values worked out by hand. Stored
 * settings are tested by saving a module, changing parts of that JSON, loading it back and saving
 * again. The data functions hold the rows, and the test function of the same name runs once per
 * row with its own graph or configuration.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlconfigprocchmodulewindowed.h"
#include "hl/config/proc/hlprocchmodulefftconfig.h"
#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <memory>

namespace {
// The output param of module makes for in (owned by the caller).
std::unique_ptr<HLConfigChannel> outputFor(HLConfigProcChModuleCalcParam *param, HLConfigChannel *in)
{
    // The cast gives null for a parameter that does not work per channel and for a null param, and
    // the result is then an empty pointer. Callers that dereference it at once rely on the
    // parameter being a per-channel one.
    auto *perCh = qobject_cast<HLConfigProcChModuleInstPerChCalcParam *>(param);
    return std::unique_ptr<HLConfigChannel>(perCh ? perCh->createOutChannel(in) : nullptr);
}

QStringList paramKeys(const HLConfigProcChModule *m)
{
    QStringList keys;
    // The keys keep the module's own order, so a comparison with a literal list checks the order
    // of the parameters as well as their presence.
    for (const HLConfigProcChModuleCalcParam *p : m->calcParams())
        keys << p->key();
    return keys;
}

HLConfigProcChModuleCalcParam *addParam(HLConfigProcChModule *m, const QString &id)
{
    for (const HLConfigProcChModuleCalcParamPlugin *kind : m->calcParamPlugins()) {
        // The search runs over the module's parameter kinds, so an id the module does not know
        // ends in null instead of a failed add.
        if (kind->paramId() == id) {
            AcqError err;
            m->addCalcParam(kind->createParam(m), err);
            // The parameter is looked up by id after the add, so the caller gets what the module
            // really holds; err is not passed on, and a null result is the sign of failure.
            return m->findCalcParam(id);
        }
    }
    return nullptr;
}
} // namespace

class TestSpectralModuleConfigs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, ahead of the first test function, so the registration is in place
    // for every data row below.
    void initTestCase() { tstRegisterChTypes(); }

    // Frame modules take framed inputs that describe their frames: a selector's output, never the one value per
    // frame of another frame module (framed, without a frame description). A stored input naming such an output
    // is kept all the same.
    void frameModuleCandidates_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::newRow("average") << "Avg";
        QTest::newRow("value change") << "proc_value_change";
        QTest::newRow("spectrum") << "FFT";
        QTest::newRow("AC/DC") << "ACDC";
    }
    void frameModuleCandidates()
    {
        QFETCH(QString, typeId);
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d"), {"A"});
        HLFrameSelectorTimePeriodicConfig *s = tstPeriodicSelector(g.cfg);
        HLConfigChannel *frames = s->outChannel(0);
        HLConfigProcChModuleInstPerCh *avg = tstFrameModule(g.cfg, QStringLiteral("Avg"));
        // value(0) answers null for an empty list where first() would not be allowed, so a module
        // without outputs fails at the next check instead of crashing.
        HLConfigChannel *avgOut = avg->channelsSource()->channels().value(0);
        QVERIFY(avgOut && avgOut->dataDescr()->isFramed());

        HLConfigProcChModuleInstPerCh *m = tstFrameModule(g.cfg, typeId);
        // Two framed channels exist by now, the selector's and avgOut, but the expected list has
        // one name: the average's output must be missing even when the tested module is another
        // average.
        QCOMPARE(chNames(m->input()->candidatesRef()->channels()), QStringList({frames->idText()}));
        QCOMPARE(chNames(m->input()->channels()), QStringList({frames->idText()}));

        // The module's own saved form is the base, so the load below differs from the current
        // state in the input reference alone.
        QJsonObject json = AxwTest::saved(*m);
        const QJsonObject named{{"Ref", QJsonObject{{"ChannelPtr", QJsonObject{{"ChKey", avgOut->configKey()}}},
                                                    {"TypeKey", "ManualSingle"}}}};
        json.insert("InstInput", named);
        AcqError err;
        m->load(json, err);
        QVERIFY(err.isSuccess());
        // Saving again shows that the load did not filter the reference by the candidate rule:
        // avgOut is not offered for choice, yet a configuration that names it comes back
        // unchanged.
        QCOMPARE(AxwTest::saved(*m).value("InstInput").toObject(), named);
        TstChGraph::flush();
    }

    // "SpecParams": {"Window": {"Type": id}} beside the per-channel members; what is missing loads the 4-term
    // Blackman-Harris window.
    void windowSetting_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("specParams");
        QTest::addColumn<QString>("window");
        // Both types run through the same six cases, 12 rows in total, because the window is read
        // and written by code they share through HLConfigProcChModuleWindowed.
        for (const char *kind : {"FFT", "ACDC"}) {
            QTest::addRow("%s: Hann", kind) << kind << R"({"Window": {"Type": "win_hanning"}})"
                                            << "win_hanning";
            QTest::addRow("%s: rectangle", kind) << kind << R"({"Window": {"Type": "win_rect"}})"
                                                 << "win_rect";
            QTest::addRow("%s: no type", kind) << kind << R"({"Window": {}})"
                                               << "win_bh4term";
            // An id that matches no window type is treated like a missing one: the load still
            // succeeds and the default window is used.
            QTest::addRow("%s: unknown type", kind) << kind << R"({"Window": {"Type": "win_kaiser"}})"
                                                    << "win_bh4term";
            QTest::addRow("%s: no window", kind) << kind << "{}"
                                                 << "win_bh4term";
            QTest::addRow("%s: nothing stored", kind) << kind << ""
                                                      << "win_bh4term";
        }
    }
    void windowSetting()
    {
        QFETCH(QString, typeId);
        QFETCH(QString, specParams);
        QFETCH(QString, window);
        HLConfig cfg;
        std::unique_ptr<HLConfigProcChModule> m(HLProcChModulePlugin::findPlugin(typeId)->createConfig(&cfg));
        auto *windowed = qobject_cast<HLConfigProcChModuleWindowed *>(m.get());
        QVERIFY(windowed);
        // Checked before the load, so the fallback rows are known to end at the window a new
        // module starts with.
        QCOMPARE(windowed->window()->type().id(), QStringLiteral("win_bh4term"));
        QJsonObject json = AxwTest::saved(*m);
        // The saved form already holds a window. Without this removal the row meant to store
        // nothing would load the default from there and prove nothing about the missing member.
        json.remove("SpecParams");
        if (!specParams.isEmpty())
            json.insert("SpecParams", AxwTest::parseJson(specParams.toUtf8()));
        AcqError err;
        m->load(json, err);
        QVERIFY(err.isSuccess());
        // Falling back to the default window while loading does not count as a change, so opening
        // such a configuration leaves the module unmodified.
        QVERIFY(!m->isModified());
        QCOMPARE(windowed->window()->type().id(), window);
        const QJsonObject saved = AxwTest::saved(*m);
        // The window type is written out even when it was missing or unknown on input: {"Window":
        // {}} comes back as {"Window": {"Type": "win_bh4term"}}.
        QCOMPARE(saved.value("SpecParams").toObject(), (QJsonObject{{"Window", QJsonObject{{"Type", window}}}}));
        // The window settings stand beside the members of the per-channel base; this shows that
        // saving the one does not drop the other.
        QVERIFY(saved.contains("InstInput"));

        // A new window marks the module modified.
        HLConfigMathWindow other(&cfg);
        other.setType(HLConfigMathWindowTypes::bh7term());
        windowed->setWindowParams(other);
        // Window types are compared by address, which works because type() refers to the shared
        // object that bh7term() returns, not to a copy.
        QCOMPARE(&windowed->window()->type(), &HLConfigMathWindowTypes::bh7term());
        QVERIFY(m->isModified());
    }

    // The spectrum of an input of sample interval dx and N points per frame: bins df = 1 / (dx * N) apart, N/2 + 1
    // of them per frame; no spacing without a step or a frame size, no bins without a frame size.
    void spectrumDescriptor_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("df");
        QTest::addColumn<int>("bins");
        // 1 / (1e-4 * 1024) = 9.765625 Hz between bins, and 1024 / 2 + 1 = 513 bins.
        QTest::newRow("1024 points at 10 kHz") << 1e-4 << true << 1024 << 9.765625 << 513;
        // The half is a whole-number division: 1023 / 2 = 511, plus 1 gives 512 bins. The frame
        // lasts 1e-3 * 1023 = 1.023 s, hence the spacing 1 / 1.023.
        QTest::newRow("odd frame") << 1e-3 << true << 1023 << 1.0 / 1.023 << 512;
        // The two results are independent: without a step the spacing is 0, but the bins still
        // follow from the frame size alone.
        QTest::newRow("no sample interval") << 0.0 << true << 1024 << 0.0 << 513;
        // Zero bins would be 0 / 2 + 1 = 1 by the formula; the expected -1 shows that a frame size
        // of 0 is handled apart from it, like the negative size in the next row.
        QTest::newRow("frame size 0") << 1e-4 << true << 0 << 0.0 << -1;
        QTest::newRow("no sample rate") << 1e-4 << true << -1 << 0.0 << -1;
        QTest::newRow("not framed") << 1e-4 << false << 0 << 0.0 << -1;
    }
    void spectrumDescriptor()
    {
        QFETCH(double, dx);
        QFETCH(bool, framed);
        QFETCH(int, size);
        QFETCH(double, df);
        QFETCH(int, bins);
        TstFramedGraph f;
        TstChannel *in = f.addFramed(QStringLiteral("F"), size, dx);
        // The flag and the frame description go together; an input that claims no frames but still
        // has a description would be a different case.
        if (!framed) {
            in->descr.framed = false;
            in->descr.frame = nullptr;
        }
        // The lower end is negative on purpose: the spectrum of a -5...7 V signal is expected as
        // 0...7 V, since its values start from zero.
        in->descr.setRange(-5, 7);
        HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        QCOMPARE(paramKeys(m), QStringList({"spectrum"}));
        QVERIFY(!m->firstParam()->plugin()->isOptional());
        QCOMPARE(m->firstParam()->plugin()->shortName(), QString());
        // The output is made from in directly and not taken from the module's output list, so the
        // row without frames does not depend on whether the module accepts that channel as input.
        const std::unique_ptr<HLConfigChannel> out = outputFor(m->firstParam(), in);
        const HLConfigChannelDataDescr *d = out->dataDescr();
        QCOMPARE(&d->dataType(), &HLChannelDataTypes::spectrum());
        QCOMPARE(d->maxValue(), 7.0);
        QCOMPARE(d->minValue(), 0.0);
        QCOMPARE(&d->valueUnit(), &Acq::Units::Voltage::V());
        QCOMPARE(&d->dxUnit(), &Acq::Units::Frequency::Hz());
        // The tolerance is relative to df. For the rows with df = 0 it shrinks to 0, so the
        // spacing must be exactly 0, and the comparison has to be <= to let that pass.
        QVERIFY2(std::abs(d->dx() - df) <= 1e-12 * df, qPrintable(QString::number(d->dx(), 'g', 17)));
        // The output has a frame description even when the input has none; the unknown size shows
        // in it as -1.
        QVERIFY(d->frameDescr());
        QCOMPARE(d->frameDescr()->frameSize(), bins);
        // In the row without frames in->descr.frame is null, so there is nothing to compare with
        // and it must not be dereferenced.
        if (framed) {
            QCOMPARE(d->frameDescr()->frameLength(), in->descr.frame->frameLength());
            QCOMPARE(d->frameDescr()->framePeriod(), HLRelTime::fromMs(50));
        }
        TstChGraph::flush();
    }

    // The spectrum's frames and spacing follow the input's frames, announced once per change.
    void spectrumFollowsFrames()
    {
        TstFramedGraph f;
        TstChannel *in = f.addFramed(QStringLiteral("F"), 1024, 1e-4);
        HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        // This needs the module's live output and not one made by outputFor, because the test
        // follows how a change of the input reaches an existing channel.
        HLConfigChannelDataDescr *d = m->channelsSource()->channels().first()->dataDescr();
        QSignalSpy frames(d, &HLConfigChannelDataDescr::frameParamsChanged);
        QSignalSpy dx(d, &HLConfigChannelDataDescr::dxChanged);
        const HLConfigChannelDataFrameDescrManual longer(2048, HLRelTime::fromMs(205), HLRelTime::fromMs(50));
        in->descr.frame = &longer;
        // Replacing the pointer is a plain assignment that tells nobody, so the signal has to be
        // sent by hand for the output to take over the new frames.
        emit in->descr.frameParamsChanged();
        QCOMPARE(frames.count(), 1);
        QCOMPARE(dx.count(), 1);
        // The signal carries the new spacing as its first argument: 1 / (1e-4 * 2048) = 4.8828125
        // Hz, half the value for 1024 points.
        QVERIFY(qFuzzyCompare(dx.first().first().toDouble(), 1.0 / (1e-4 * 2048)));
        // 2048 / 2 + 1 = 1025 bins.
        QCOMPARE(d->frameDescr()->frameSize(), 1025);
        // The same frames again change nothing.
        emit in->descr.frameParamsChanged();
        QCOMPARE(frames.count(), 1);
        // Unlike the frame pointer, setDx announces the change itself. Twice the step halves the
        // spacing to 1 / (2e-4 * 2048) = 2.44140625 Hz.
        in->descr.setDx(2e-4);
        QCOMPARE(dx.count(), 2);
        QVERIFY(qFuzzyCompare(d->dx(), 1.0 / (2e-4 * 2048)));
        // The input refers to longer by address, and longer is destroyed before the graph f, which
        // was declared earlier. The fixture's own frame is put back so that the graph is not torn
        // down with a dangling pointer.
        in->descr.frame = f.frames.front().get();
        TstChGraph::flush();
    }

    // Six optional parameters, DC and AC (RMS) in a new module; one value per frame each, frames 50 ms apart.
    void acdcParameters_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("min");
        QTest::addColumn<bool>("percent");
        QTest::newRow("DC") << "dc"
                            << "DC" << 7.0 << -5.0 << false;
        QTest::newRow("AC (RMS)") << "ac"
                                  << "AC (RMS)" << 7.0 << 0.0 << false;
        QTest::newRow("AC (Peak)") << "ac_peak"
                                   << "AC (Peak)" << 12.0 << 0.0 << false;
        QTest::newRow("peak to peak") << "peak_to_peak"
                                      << "Peak to Peak" << 7.0 << 0.0 << false;
        QTest::newRow("pulsation (RMS)") << "pulseFactorRMS"
                                         << "Pulsation Factor (RMS)" << 100.0 << 0.0 << true;
        QTest::newRow("pulsation (peak)") << "pulseFactorPeak"
                                          << "Pulsation Factor (Peak)" << 100.0 << 0.0 << true;
    }
    void acdcParameters()
    {
        QFETCH(QString, param);
        QFETCH(QString, name);
        QFETCH(double, max);
        QFETCH(double, min);
        QFETCH(bool, percent);
        TstFramedGraph f;
        TstChannel *in = f.addFramed(QStringLiteral("F"), 1000, 1e-3);
        in->descr.setRange(-5, 7);
        HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, QStringLiteral("ACDC"));
        // Two parameters are present and four are still on offer, which makes up the six; a kind
        // the module already holds is not counted as available.
        QCOMPARE(paramKeys(m), QStringList({"dc", "ac"}));
        QCOMPARE(m->availableCalcParamPlugins().size(), 4);
        HLConfigProcChModuleCalcParam *p = m->findCalcParam(param);
        // DC and AC (RMS) are already in the module, so they are tested as they are; the other
        // four have to be added first.
        if (!p)
            p = addParam(m, param);
        QVERIFY(p);
        QVERIFY(p->plugin()->isOptional());
        QCOMPARE(p->plugin()->displayName(), name);
        QCOMPARE(p->plugin()->shortName(), name);
        QVERIFY(!p->plugin()->hasParamConfigWidget());
        const std::unique_ptr<HLConfigChannel> out = outputFor(p, in);
        const HLConfigChannelDataDescr *d = out->dataDescr();
        QCOMPARE(&d->dataType(), &HLChannelDataTypes::analog());
        QCOMPARE(d->maxValue(), max);
        QCOMPARE(d->minValue(), min);
        // The pulsation factors are ratios and come in percent, while the other parameters keep
        // the unit of the input.
        QCOMPARE(&d->valueUnit(), percent ? &Acq::Units::Relative::percentage() : &Acq::Units::Voltage::V());
        QCOMPARE(&d->dxUnit(), &Acq::Units::Time::s());
        // One value per frame means that the output's step is the frame period of 50 ms, not the
        // input's sample interval of 1 ms.
        QCOMPARE(d->dx(), 0.05);
        // The values form a plain series in time, so there is no frame to describe. The missing
        // description is what tells such an output from a selector's.
        QVERIFY(!d->frameDescr());
        TstChGraph::flush();
    }

    // A new module: harmonic count 40, both band limits off, Peak Value and Peak Frequency; spectrum inputs only.
    void spectralDefaults()
    {
        TstFramedGraph f;
        f.addFramed(QStringLiteral("F"), 1024, 1e-4);
        // The spectrum module has to come first: its outputs are the inputs the next module can
        // choose from.
        HLConfigProcChModuleInstPerCh *fft = tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, QStringLiteral("SpectralFreqParams"));
        // The framed channel F is in the graph as well but must not be offered; the list has to
        // hold exactly the spectrum module's outputs.
        QCOMPARE(m->input()->candidatesRef()->channels(), fft->channelsSource()->channels());
        QCOMPARE(paramKeys(m), QStringList({"peak_val", "peak_freq"}));
        QCOMPARE(m->availableCalcParamPlugins().size(), 5);
        // A band limit that is switched off still stores its value, so the numbers 10000 and 10
        // are there when a user enables it.
        QCOMPARE(AxwTest::saved(*m).value("SpecParams").toObject(),
                 AxwTest::parseJson(R"({"HarmCnt": 40, "FreqBand": {"High": {"Enabled": false, "Value": 10000},
                                       "Low": {"Enabled": false, "Value": 10}}})"));
        // One spectrum times two parameters gives two output channels.
        QCOMPARE(m->channelsSource()->channels().size(), 2);

        auto *spectral = qobject_cast<HLProcChModuleSpectralFreqConfig *>(m);
        QVERIFY(spectral);
        // The setter clamps to 0...200: 250 becomes 200, and -3 becomes 0 further down. Loading
        // does not clamp, see spectralRoundTrip.
        spectral->setHarmonicCount(250);
        QCOMPARE(spectral->harmonicCount(), 200);
        QVERIFY(m->isModified());
        spectral->setHarmonicCount(-3);
        QCOMPARE(spectral->harmonicCount(), 0);
        TstChGraph::flush();
    }

    // Every setting is written back as it was read; a stored harmonic count outside 0...200 too.
    void spectralRoundTrip_data()
    {
        QTest::addColumn<QString>("harmCnt");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("saved");
        // The first column is JSON text that is pasted into the document as it stands, which is
        // why the row with a string carries its own quotes.
        QTest::newRow("in range") << "12" << 12 << "12";
        QTest::newRow("negative") << "-5" << -5 << "-5";
        // 1e9 still fits an int and is kept, but it is written back in full digits; the comparison
        // is between numbers, not between spellings.
        QTest::newRow("huge") << "1e9" << 1000000000 << "1000000000";
        QTest::newRow("not a number") << R"("many")" << 40 << "40";
        // A fraction is not rounded or cut to 7; like text, or a number above the int limit of
        // 2147483647, it gives way to the default 40.
        QTest::newRow("not whole") << "7.5" << 40 << "40";
        QTest::newRow("beyond int") << "1e12" << 40 << "40";
    }
    void spectralRoundTrip()
    {
        QFETCH(QString, harmCnt);
        QFETCH(int, count);
        QFETCH(QString, saved);
        const QByteArray params = R"([
            {"TypeId": "peak_val", "InstanceId": "peak_val", "Enabled": true, "ValueType": "sinval_rms"},
            {"TypeId": "peak_freq", "InstanceId": "peak_freq", "Enabled": false, "ValueUnit": {"UnitID": "freq_khz"}},
            {"TypeId": "peak_thd", "InstanceId": "peak_thd", "Enabled": true,
             "OutValueRange": {"MaxValue": 0, "MinValue": -120, "Unit": {"UnitID": "rel_db"}}},
            {"TypeId": "peak_snr", "InstanceId": "peak_snr", "Enabled": true,
             "OutValueRange": {"MaxValue": 1000, "MinValue": 1, "Unit": {"UnitID": "rel_percentage"}}},
            {"TypeId": "peak_sinad", "InstanceId": "peak_sinad", "Enabled": true,
             "OutValueRange": {"MaxValue": 150, "MinValue": 0, "Unit": {"UnitID": "rel_db"}}},
            {"TypeId": "peak_sfdr", "InstanceId": "peak_sfdr", "Enabled": false,
             "OutValueRange": {"MaxValue": 150, "MinValue": 0, "Unit": {"UnitID": "rel_db"}}},
            {"TypeId": "peak_enob", "InstanceId": "peak_enob", "Enabled": true,
             "OutValueRange": {"MaxValue": 20, "MinValue": 2, "Unit": {"UnitID": "inform_bit"}}}])";
        const QByteArray spec = R"({"HarmCnt": )" + harmCnt.toUtf8() +
                                R"(, "FreqBand": {"High": {"Enabled": true, "Value": 4000},
                                   "Low": {"Enabled": false, "Value": 25.5}}})";
        HLConfig cfg;
        std::unique_ptr<HLConfigProcChModule> m(
            HLProcChModulePlugin::findPlugin(QStringLiteral("SpectralFreqParams"))->createConfig(&cfg));
        QJsonObject json = AxwTest::saved(*m);
        // The whole array is replaced, so the module has to build all seven parameters from the
        // document, including the five that a new one does not have.
        json.insert("CalcParams", QJsonDocument::fromJson(params).array());
        json.insert("SpecParams", AxwTest::parseJson(spec));
        AcqError err;
        m->load(json, err);
        QVERIFY(err.isSuccess());
        auto *spectral = qobject_cast<HLProcChModuleSpectralFreqConfig *>(m.get());
        QCOMPARE(spectral->harmonicCount(), count);
        QVERIFY(spectral->highLimit()->isEnabled());
        QCOMPARE(spectral->highLimit()->value(), 4000.0);
        // The low limit is switched off in the document, yet its value 25.5 is read and kept.
        QCOMPARE(spectral->lowLimit()->value(), 25.5);
        // Seven parameters are stored, and peak_freq and peak_sfdr are disabled, which leaves 5.
        QCOMPARE(m->enabledCalcParamsCount(), 5);
        auto *value = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(m->findCalcParam("peak_val"));
        QCOMPARE(&value->valueType(), &HLConfigSinValueTypes::rms());
        QCOMPARE(value->displayText(), QStringLiteral("Peak Value, RMS"));
        auto *thd = qobject_cast<HLProcChModuleSpectralFreqConfigParamRatio *>(m->findCalcParam("peak_thd"));
        QVERIFY(thd->isDb());
        // The text puts the lower end first although the document lists MaxValue before MinValue.
        QCOMPARE(thd->displayText(), QString::fromUtf8("THD, -120 \u2014 0 dB"));

        // The expected result starts from the loaded document, not from a second list, so a member
        // that is lost, added or altered anywhere in the module fails the comparison.
        QJsonObject expected = json;
        QJsonObject expectedSpec = expected.value("SpecParams").toObject();
        // The bare number is wrapped in an object to parse it, then taken out again, so that
        // HarmCnt is compared as a JSON number and not as text.
        expectedSpec.insert("HarmCnt", AxwTest::parseJson("{\"n\": " + saved.toUtf8() + "}").value("n"));
        expected.insert("SpecParams", expectedSpec);
        QCOMPARE(AxwTest::saved(*m), expected);
    }

    // Peak Value in the kind chosen, Peak Frequency in the unit chosen up to the highest bin, the ratios in their
    // own range; unknown stored choices keep the defaults.
    void spectralParameters()
    {
        TstFramedGraph f;
        TstChannel *in = f.addFramed(QStringLiteral("F"), 1024, 1e-4);
        in->descr.setRange(-3, 10);
        // The returned module is not needed here, but it has to exist in the configuration, as its
        // spectrum is the input of the next one.
        tstFrameModule(f.g.cfg, QStringLiteral("FFT"));
        HLConfigProcChModuleInstPerCh *m = tstFrameModule(f.g.cfg, QStringLiteral("SpectralFreqParams"));
        // The outputs stand in the order of the parameters: index 0 is Peak Value, index 1 Peak
        // Frequency.
        const QList<HLConfigChannel *> outs = m->channelsSource()->channels();
        QCOMPARE(outs.size(), 2);

        auto *value = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakValue *>(m->findCalcParam("peak_val"));
        HLConfigChannelDataDescr *valueData = outs.at(0)->dataDescr();
        QCOMPARE(valueData->maxValue(), 10.0);
        QCOMPARE(valueData->dx(), 0.05);
        QSignalSpy range(valueData, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy text(value, &HLConfigProcChModuleCalcParam::displayTextChanged);
        value->setValueType(HLConfigSinValueTypes::rms());
        QCOMPARE(range.count(), 1);
        QCOMPARE(text.count(), 1);
        // The RMS value of a sine is its amplitude divided by the square root of 2, so the upper
        // end falls from 10 to about 7.07.
        QCOMPARE(valueData->maxValue(), 10.0 / std::sqrt(2.0));
        AcqError err;
        value->load(QJsonObject{{"ValueType", "sinval_peak"}}, err);
        // The kind was RMS before this load. An unknown id does not keep it but goes back to the
        // amplitude.
        QCOMPARE(&value->valueType(), &HLConfigSinValueTypes::amplitude());

        auto *freq = qobject_cast<HLProcChModuleSpectralFreqConfigParamPeakFreq *>(m->findCalcParam("peak_freq"));
        HLConfigChannelDataDescr *freqData = outs.at(1)->dataDescr();
        // The highest bin is number 512 of a spectrum spaced 9.765625 Hz apart: 512 * 9.765625 =
        // 5000 Hz, half the sample rate of 10 kHz.
        QVERIFY(qFuzzyCompare(freqData->maxValue(), 5000.0));
        QCOMPARE(&freqData->valueUnit(), &Acq::Units::Frequency::Hz());
        int unitChanges = 0;
        connect(freqData, &HLConfigChannelDataDescr::valueUnitChanged, this, [&unitChanges] { ++unitChanges; });
        freq->setValueUnit(Acq::Units::Frequency::kHz());
        QCOMPARE(unitChanges, 1);
        QCOMPARE(&freqData->valueUnit(), &Acq::Units::Frequency::kHz());
        // The range is converted together with the unit: 5000 Hz reads as 5 kHz.
        QVERIFY(qFuzzyCompare(freqData->maxValue(), 5.0));
        QCOMPARE(freq->paramText(), Acq::Units::Frequency::kHz().symbol());
        // A unit that does not measure frequency is refused by the setter and by the load alike,
        // and the kHz chosen above stays.
        freq->setValueUnit(Acq::Units::Time::s());
        freq->load(QJsonObject{{"ValueUnit", QJsonObject{{"UnitID", "time_s"}}}}, err);
        QCOMPARE(&freq->valueUnit(), &Acq::Units::Frequency::kHz());

        auto *enob = qobject_cast<HLProcChModuleSpectralFreqConfigParamRatio *>(addParam(m, "peak_enob"));
        QVERIFY(enob);
        QCOMPARE(enob->displayText(),
                 QString::fromUtf8("ENOB, 0 \u2014 24 ") + Acq::Units::Information::bit().symbol());
        auto *thd = qobject_cast<HLProcChModuleSpectralFreqConfigParamRatio *>(addParam(m, "peak_thd"));
        QVERIFY(!thd->isDb());
        QCOMPARE(thd->paramText(), QString::fromUtf8("0 \u2014 100 %"));
        // THD is third although ENOB was added before it, so the outputs do not simply follow the
        // order in which parameters are added.
        HLConfigChannelDataDescr *thdData = m->channelsSource()->channels().at(2)->dataDescr();
        QCOMPARE(&thdData->valueUnit(), &Acq::Units::Relative::percentage());
        QSignalSpy thdText(thd, &HLConfigProcChModuleCalcParam::displayTextChanged);
        thd->outRange()->setUnit(&Acq::Units::Relative::db());
        thd->outRange()->setMaxValue(0);
        // Two setter calls, two announcements: the text shows the unit as well as the range, so
        // either change has to refresh it.
        QCOMPARE(thdText.count(), 2);
        QVERIFY(thd->isDb());
        QCOMPARE(&thdData->valueUnit(), &Acq::Units::Relative::db());
        QCOMPARE(thdData->maxValue(), 0.0);
        QVERIFY(m->isModified());
        auto *snr = qobject_cast<HLProcChModuleSpectralFreqConfigParamRatio *>(addParam(m, "peak_snr"));
        // The ratios do not share one default: SNR starts in dB up to 150, while THD above started
        // in percent up to 100.
        QVERIFY(snr->isDb());
        QCOMPARE(snr->outRange()->maxValue(), 150.0);
        TstChGraph::flush();
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code is included here,
// after the definition it depends on.
AXW_TEST_CLASS(TestSpectralModuleConfigs)
#include "tst_spectralmoduleconfigs.moc"
