#ifndef HLPROCCHMODULESPECTRALFREQ_H
#define HLPROCCHMODULESPECTRALFREQ_H

#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"
#include "hl/core/hlreltime.h"
#include "hl/exec/engine/hlprocchmodule.h"

#include <array>

class HLConfigSinValueType;

// What the instances of a Spectral Parameters module compute, read from its configuration when they are made.
struct HLProcChModuleSpectralFreqSettings
{
    using Config = HLProcChModuleSpectralFreqConfig;

    // The output range and scale of THD, SNR, SINAD, SFDR and ENOB (dB or percent; ENOB in bits).
    struct Ratio
    {
        bool db = true;
        double min = 0.0;
        double max = 0.0;
    };

    // The stored count clamped to 0...Config::maxHarmonicCount().
    int harmonicCount = 40;
    // The search band in Hz; -1 where a limit is not enabled.
    double lowHz = -1.0;
    double highHz = -1.0;
    // Indexed by Config::Param.
    std::array<bool, Config::ParamCount> enabled{};
    const HLConfigSinValueType *valueType = nullptr;
    // Hz per unit of Peak Frequency.
    double freqMultiplier = 1.0;
    // Indexed by Param - Config::THD.
    std::array<Ratio, Config::ParamCount - Config::THD> ratios{};

    static HLProcChModuleSpectralFreqSettings fromConfig(const HLConfigProcChModule &config);
    bool anyRatio() const;
};

// The line of each spectrum block of one spectrum input: one one-value block per enabled parameter, in
// parameter order, at the spectrum's end time, all in one list. A spectrum without a positive, finite bin
// spacing or without a line in the band gives nothing. Segment breaks are not passed on.
class HLProcChModuleSpectralFreqChannelInst : public HLProcChModuleChInstance
{
    Q_OBJECT
public:
    HLProcChModuleSpectralFreqChannelInst(const HLConfigProcChModule *config,
                                          const HLProcChModuleSpectralFreqSettings &settings, HLRelTime step,
                                          QObject *parent = nullptr);
    ~HLProcChModuleSpectralFreqChannelInst() override;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processSegmentBreak(const HLMapIndex &key) override;

    const HLProcChModuleSpectralFreqSettings &settings() const { return m_settings; }
    HLRelTime step() const { return m_step; }

private:
    const HLProcChModuleSpectralFreqSettings m_settings;
    const HLRelTime m_step;
};

// The run-time "SpectralFreqParams" module: one instance per input; none when no parameter is enabled.
class HLProcChModuleSpectralFreq : public HLProcChModuleInstPerCh
{
    Q_OBJECT
public:
    explicit HLProcChModuleSpectralFreq(HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleSpectralFreq() override;

    HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input, HLConfigChannel *channel,
                                                    const QList<HLConfigChannel *> &outputs) override;
};

#endif // HLPROCCHMODULESPECTRALFREQ_H
