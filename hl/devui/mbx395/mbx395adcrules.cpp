/*
 * Answers, from the configuration alone, which MBX395 settings may be edited, and switches off
 * channels that its modes rule out. The predicates only read; normalizeKeeping is the one that
 * writes, and normalize is its form without a preferred channel.
 */
#include "hl/devui/mbx395/mbx395adcrules.h"

using Adc = Acq::MBX395AdcConfig;

bool MBX395AdcRules::chAvailable(const Adc &adc, int ch)
{
    return ch >= 0 && ch < Adc::channels && !(ch == Adc::channels - 1 && adc.useCh16ForUref());
}

bool MBX395AdcRules::switchingEditable(const Adc &adc)
{
    return !adc.singleChannelMode();
}

bool MBX395AdcRules::useMaxChFreqEditable(const Adc &adc)
{
    return !adc.singleChannelMode();
}

bool MBX395AdcRules::chFreqEditable(const Adc &adc)
{
    return !adc.singleChannelMode() && !adc.adcUseMaxChFreq();
}

bool MBX395AdcRules::adcFreqEditable(const Adc &adc)
{
    return !(adc.singleChannelMode() && adc.manualFilterConfigEnabled());
}

bool MBX395AdcRules::filterEditable(const Adc &adc)
{
    return adc.manualFilterConfigEnabled();
}

bool MBX395AdcRules::switchTimeMet(const Adc &adc)
{
    return adc.resultSwitchTimeUs() >= adc.requredSwitchTimeUs();
}

// Unavailable channels go first, so the reference channel can't be the one kept. With channels 2,
// 5 and 7 on in single-channel mode, keep 5 leaves 5; keep 3, which is off, or -1 leaves 2.
// Channels are never switched on: with none enabled, none is afterwards.
bool MBX395AdcRules::normalizeKeeping(Adc &adc, int keep)
{
    bool changed = false;
    for (int ch = 0; ch < Adc::channels; ++ch) {
        if (adc.adcChEnabled(ch) && !chAvailable(adc, ch)) {
            adc.adcSetChEnabled(ch, false);
            changed = true;
        }
    }
    if (!adc.singleChannelMode())
        return changed;
    int kept = keep >= 0 && adc.adcChEnabled(keep) ? keep : -1;
    for (int ch = 0; ch < Adc::channels; ++ch) {
        if (!adc.adcChEnabled(ch) || ch == kept)
            continue;
        if (kept < 0) {
            kept = ch;
            continue;
        }
        adc.adcSetChEnabled(ch, false);
        changed = true;
    }
    return changed;
}

bool MBX395AdcRules::normalize(Adc &adc, const HLConfigDevice &)
{
    return normalizeKeeping(adc, -1);
}
