/*
 * Reduces each spectrum block to single values: the level and frequency of the strongest line in a
 * band, and the ratios of that line to its harmonics and to the noise. fromConfig takes a snapshot
 * of the configuration when an instance is made, and processData works from that snapshot alone,
 * so later configuration edits do not reach a running instance. For a block it finds the peak
 * first, runs the harmonic analysis at that frequency only if a ratio is enabled, and then sends
 * the enabled values as one list. No state is kept between blocks.
 */
#include "hl/proc/hlprocchmodulespectralfreq.h"

#include "acq/core/acqunit.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "hl/dsp/dspharmonics.h"
#include "hl/proc/hlprocchmoduleframeinst.h"

#include <QtGlobal>

#include <cmath>

using Settings = HLProcChModuleSpectralFreqSettings;
using Config = HLProcChModuleSpectralFreqConfig;

// A configuration of another type gives the defaults with no parameter enabled. The loop relies on
// paramIds() being in the order of Config::Param, since p indexes both the ids and the enabled
// flags.
HLProcChModuleSpectralFreqSettings HLProcChModuleSpectralFreqSettings::fromConfig(const HLConfigProcChModule &config)
{
    Settings s;
    s.valueType = &HLConfigSinValueTypes::amplitude();
    const auto *module = qobject_cast<const Config *>(&config);
    if (!module)
        return s;
    s.harmonicCount = qBound(0, module->harmonicCount(), Config::maxHarmonicCount());
    if (module->lowLimit()->isEnabled())
        s.lowHz = module->lowLimit()->value();
    if (module->highLimit()->isEnabled())
        s.highHz = module->highLimit()->value();
    const QStringList ids = Config::paramIds();
    for (int p = 0; p < Config::ParamCount; ++p) {
        // Starts as null, on which the casts below give null too, so a parameter that is not
        // filled in leaves its defaults standing.
        HLConfigProcChModuleCalcParam *param = nullptr;
        s.enabled[std::size_t(p)] = module->isCalcParamEnabled(ids.at(p), &param);
        if (const auto *value = qobject_cast<const HLProcChModuleSpectralFreqConfigParamPeakValue *>(param))
            s.valueType = &value->valueType();
        else if (const auto *freq = qobject_cast<const HLProcChModuleSpectralFreqConfigParamPeakFreq *>(param))
            s.freqMultiplier = freq->valueUnit().multiplier();
        else if (const auto *ratio = qobject_cast<const HLProcChModuleSpectralFreqConfigParamRatio *>(param))
            s.ratios[std::size_t(p - Config::THD)] = {ratio->isDb(), ratio->outRange()->minValue(),
                                                      ratio->outRange()->maxValue()};
    }
    return s;
}

// Lets processData skip the harmonic analysis when nothing it yields would be sent.
bool HLProcChModuleSpectralFreqSettings::anyRatio() const
{
    for (int p = Config::THD; p < Config::ParamCount; ++p) {
        if (enabled[std::size_t(p)])
            return true;
    }
    return false;
}

namespace {
// The bin nearest to hz (0 for a limit not above 0; at most n, where the search ignores an upper limit and finds
// nothing above a lower one).
int limitBin(double hz, double df, int n)
{
    // Written as a negation so that a NaN limit also counts as no limit, like the -1 of a disabled
    // one.
    if (!(hz > 0.0))
        return 0;
    const double bin = hz / df + 0.5;
    // Clamped while still a double, because converting a value beyond the int range is undefined.
    // With df 10, 52 Hz gives 5.7 and so bin 5, and 57 Hz gives 6.2 and so bin 6.
    return bin >= double(n) ? n : int(bin);
}

// Takes a power ratio and gives the amplitude ratio in percent: 0.0001 becomes 1 %, the same ratio
// that is -40 dB.
double pct(double ratio)
{
    return std::sqrt(ratio) * 100.0;
}
} // namespace

HLProcChModuleSpectralFreqChannelInst::HLProcChModuleSpectralFreqChannelInst(const HLConfigProcChModule *config,
                                                                             const Settings &settings, HLRelTime step,
                                                                             QObject *parent)
    : HLProcChModuleChInstance(config, parent)
    , m_settings(settings)
    , m_step(step)
{}

HLProcChModuleSpectralFreqChannelInst::~HLProcChModuleSpectralFreqChannelInst() = default;

void HLProcChModuleSpectralFreqChannelInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    const auto *spectrum = dynamic_cast<const HLChannelSpectrumData *>(block.data());
    if (!spectrum)
        return;
    const int n = spectrum->binCount();
    const double df = spectrum->df();
    // No band limit is divided by a spacing that is not positive.
    if (n <= 0 || !(df > 0.0) || !std::isfinite(df))
        return;
    const Settings &s = m_settings;
    const double *A = spectrum->amplitudes().constData();
    const DspWindowParams &window = spectrum->windowParams();
    const int lowBin = limitBin(s.lowHz, df, n);
    const int highBin = limitBin(s.highHz, df, n);
    // The search takes an upper limit inside the DC lobe, and a fixed bin beyond the spectrum, for no limit or the
    // top bins: such a band holds no line.
    if ((s.highHz > 0.0 && highBin <= window.mainLobeWidth / 2) || (s.lowHz > 0.0 && lowBin >= n))
        return;
    double f0 = 0.0;
    double power = 0.0;
    if (dsp_peak_find(A, n, df, &window, lowBin, highBin, &f0, &power) != 0)
        return;

    // Ratios that are not computed stay 0, which is not sent because none of them is enabled then.
    std::array<double, Config::ParamCount> values{};
    values[Config::PeakValue] = s.valueType ? s.valueType->value(std::sqrt(power)) : std::sqrt(power);
    // The frequency is in Hz up to here; with a multiplier of 1000, 1500 Hz is sent as 1.5.
    values[Config::PeakFreq] = f0 / s.freqMultiplier;
    if (s.anyRatio()) {
        DspHarmonicsResult r{};
        // A failed analysis is treated as all powers zero, so THD takes its range maximum and the
        // other ratios their minimum, and the list keeps its full length.
        if (dsp_harmonics(A, n, spectrum->frameSize(), df, &window, f0, s.harmonicCount, 0, &r) != 0)
            r = DspHarmonicsResult{};
        const double F = r.fundPower;
        const double H = r.harmPower;
        const double N = r.noisePower;
        const auto &thd = s.ratios[Config::THD - Config::THD];
        const auto &snr = s.ratios[Config::SNR - Config::THD];
        const auto &sinad = s.ratios[Config::SINAD - Config::THD];
        const auto &sfdr = s.ratios[Config::SFDR - Config::THD];
        const auto &enob = s.ratios[Config::ENOB - Config::THD];

        // Without a fundamental THD goes to its maximum, not its minimum, because a larger THD is
        // the worse result.
        if (F > 0.0) {
            const double ratio = H / F;
            values[Config::THD] = thd.db ? 10.0 * std::log10(ratio) : pct(ratio);
        } else {
            values[Config::THD] = thd.max;
        }

        values[Config::SNR] = snr.min;
        // The first test prevents a division by zero, the second a logarithm of zero when there is
        // no fundamental.
        if (N > 0.0 && F / N > 0.0) {
            const double ratio = F / N;
            values[Config::SNR] = snr.db ? 10.0 * std::log10(ratio) : pct(ratio);
        }

        // Without a SINAD, ENOB takes its range minimum as the other ratios do.
        values[Config::SINAD] = sinad.min;
        values[Config::ENOB] = enob.min;
        if (N > 0.0 && F / (N + H) > 0.0) {
            const double ratio = F / (N + H);
            const double sinadDb = 10.0 * std::log10(ratio);
            values[Config::SINAD] = sinad.db ? sinadDb : pct(ratio);
            // Always from the dB value, even when SINAD itself is sent in percent: 61.96 dB gives
            // 10 bits.
            values[Config::ENOB] = (sinadDb - 1.76) / 6.02;
        }

        values[Config::SFDR] = sfdr.min;
        if (N > 0.0) {
            // These are amplitudes rather than powers, hence the factor 20 and no square root: a
            // ratio of 1000 is 60 dB or 100000 %. The stronger of the noise and harmonic peaks
            // sets the result.
            const double ratio = r.fundMax / std::fmax(r.noiseMax, r.harmMax);
            if (ratio > 0.0)
                values[Config::SFDR] = sfdr.db ? 20.0 * std::log10(ratio) : ratio * 100.0;
        }
    }

    const HLRelTime end = spectrum->endTime();
    HLChannelDataConstList out;
    out.reserve(Config::ParamCount);
    // Consumers get the values by position, so disabled parameters are left out rather than sent
    // as placeholders.
    for (int p = 0; p < Config::ParamCount; ++p) {
        if (s.enabled[std::size_t(p)])
            out << QSharedPointer<HLChannelAnalogData>::create(end, m_step, values[std::size_t(p)]);
    }
    emit chDataReceived(out);
}

void HLProcChModuleSpectralFreqChannelInst::processSegmentBreak(const HLMapIndex &) {}

HLProcChModuleSpectralFreq::HLProcChModuleSpectralFreq(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    // A virtual call made during construction reaches this class's createChannelInstance, not an
    // override in a class derived from it.
    createChInstances(config);
}

HLProcChModuleSpectralFreq::~HLProcChModuleSpectralFreq() = default;

HLProcChModuleChInstance *HLProcChModuleSpectralFreq::createChannelInstance(HLConfigProcChModule *config, int,
                                                                            HLConfigChannel *,
                                                                            const QList<HLConfigChannel *> &outputs)
{
    // The step of the values is taken from the outputs, so without outputs no instance can be
    // made.
    if (outputs.isEmpty())
        return nullptr;
    return new HLProcChModuleSpectralFreqChannelInst(config, Settings::fromConfig(*config),
                                                     HLProcChModuleFrameInst::outIntervalOf(outputs), this);
}
