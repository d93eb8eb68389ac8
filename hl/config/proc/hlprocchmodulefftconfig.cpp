/*
 * Describes the spectrum output that belongs to each framed input channel; the transform itself is
 * not computed here. The module offers one mandatory parameter, which creates an output channel
 * per input and gives it a data description derived from that input. The description reads the
 * sample interval from the input on demand but keeps its own copy of the frame layout, refreshed
 * whenever the input reports a frame change.
 */
#include "hl/config/proc/hlprocchmodulefftconfig.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/proc/hlconfigproccalcparam.h"

#include <QCoreApplication>

namespace {
// The spectrum of an input channel: amplitudes in the input's unit from 0 to its maximum, bins spaced df Hz,
// frames of N/2 + 1 bins with the input frames' length and period.
class HLProcChModuleFFTConfigSpectrumData final : public HLConfigChannelDataDescrInChannelCopy
{
public:
    explicit HLProcChModuleFFTConfigSpectrumData(HLConfigChannel *in)
        : HLConfigChannelDataDescrInChannelCopy(in)
    {
        // The frame description is this form's own: re-announced by updateFrameParams only when it changes.
        disconnect(source(), &HLConfigChannelDataDescr::frameParamsChanged, this,
                   &HLConfigChannelDataDescr::frameParamsChanged);
        connect(source(), &HLConfigChannelDataDescr::frameParamsChanged, this, [this] { updateFrameParams(); });
        // Fills m_frame from the input's present state, since the connection above reacts only to
        // later changes.
        updateFrameParams();
    }

    const HLChannelDataType &dataType() const override { return HLChannelDataTypes::spectrum(); }
    double minValue() const override { return 0.0; }
    const Acq::Unit &dxUnit() const override { return Acq::Units::Frequency::Hz(); }
    double dx() const override
    {
        const double dxIn = source()->dx();
        const HLConfigChannelDataFrameDescr *frame = source()->frameDescr();
        const int n = frame ? frame->frameSize() : 0;
        // The negated test also catches NaN, and both conditions together keep the division below
        // away from zero.
        if (!(dxIn > 0.0) || n <= 0)
            return 0.0;
        // N is the input's frame size, not this channel's own bin count. With dx = 0.001 s and N =
        // 1000 the bins are 1 / (0.001 * 1000) = 1 Hz apart.
        return 1.0 / (dxIn * n);
    }
    const HLConfigChannelDataFrameDescr *frameDescr() const override { return &m_frame; }

private:
    void updateFrameParams()
    {
        // Stays default-constructed when the input has no frame description, so losing the frames
        // is also detected as a difference.
        HLConfigChannelDataFrameDescrManual frame;
        if (const HLConfigChannelDataFrameDescr *in = source()->frameDescr()) {
            const int n = in->frameSize();
            // A real signal of N points has N/2 + 1 distinct bins: 1024 points give 513 and, by
            // integer division, 5 points give 3. A size that is not positive is passed on as -1.
            // Length and period are kept because each input frame yields one spectrum.
            frame = HLConfigChannelDataFrameDescrManual(n > 0 ? n / 2 + 1 : -1, in->frameLength(), in->framePeriod());
        }
        if (!m_frame.differs(frame))
            return;
        // Assigned before the signals, so that a slot calling frameDescr() or dx() already sees
        // the new layout. dxChanged is sent for any frame difference, so a listener may receive
        // the same dx again when just the length or period changed.
        m_frame.assign(frame);
        emit frameParamsChanged();
        emit dxChanged(dx());
    }

    HLConfigChannelDataFrameDescrManual m_frame;
};

class HLProcChModuleFFTConfigParamSpectrumPlugin;

class HLProcChModuleFFTConfigParamSpectrum final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    // Defined below the plugin class, because the two classes need each other: this one calls
    // instance() and the plugin creates this one.
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        // Each output gets a description of its own, tied to the input it was made for.
        return new HLConfigProcChannelSingleIn(this, inChannel, new HLProcChModuleFFTConfigSpectrumData(inChannel));
    }
};

class HLProcChModuleFFTConfigParamSpectrumPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleFFTConfigParamSpectrumPlugin &instance()
    {
        static const HLProcChModuleFFTConfigParamSpectrumPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return HLProcChModuleFFTConfig::spectrumParamId(); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleFFTConfigParamSpectrumPlugin", "Spectrum");
    }
    QString shortName() const override { return QString(); }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleFFTConfigParamSpectrumPlugin",
                                           "Amplitude and Phase spectrum of signal frame");
    }
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleFFTConfigParamSpectrum(module);
    }

private:
    HLProcChModuleFFTConfigParamSpectrumPlugin() = default;
};

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleFFTConfigParamSpectrum::plugin() const
{
    return &HLProcChModuleFFTConfigParamSpectrumPlugin::instance();
}
} // namespace

HLProcChModuleFFTConfig::HLProcChModuleFFTConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleWindowed(root, plugin)
{
    // Belongs in this constructor: during the base constructor, virtual calls would not yet reach
    // calcParamPlugins() of this class.
    createDefaultCalcParams();
}

HLProcChModuleFFTConfig::~HLProcChModuleFFTConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleFFTConfig::calcParamPlugins() const
{
    return {&HLProcChModuleFFTConfigParamSpectrumPlugin::instance()};
}

// Shared with the file-local plugin's paramId(), so outside code can name the parameter without
// access to that class.
QString HLProcChModuleFFTConfig::spectrumParamId()
{
    return QStringLiteral("spectrum");
}
