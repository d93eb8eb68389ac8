/*
 * Turns framed inputs into spectra, sharing the FFT plans between inputs whose frames have the
 * same size. The module's constructor first makes the plans and the input-to-plan table, then has
 * the instances created, which look their plan up there. At run time each instance feeds its
 * blocks to its own accumulator and sends on the spectra that come out. Plans that turned out
 * invalid are kept, so that connectInputs can still report them.
 */
#include "hl/proc/hlprocchmodulefft.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlprocchmodulefftconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/proc/hlprocchmoduleframeinst.h"

HLProcChModuleFFTChannelInst::HLProcChModuleFFTChannelInst(const HLConfigProcChModule *config, HLFFTPlan *plan,
                                                           double df, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
    , m_accumulator(plan, df)
{}

HLProcChModuleFFTChannelInst::~HLProcChModuleFFTChannelInst() = default;

void HLProcChModuleFFTChannelInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    if (!block)
        return;
    // The accumulator returns null while a frame is still incomplete; nothing is sent then.
    if (QSharedPointer<const HLChannelSpectrumData> spectrum = m_accumulator.addData(*block))
        sendData(spectrum);
}

void HLProcChModuleFFTChannelInst::processSegmentBreak(const HLMapIndex &)
{
    m_accumulator.reset();
}

HLProcChModuleFFT::HLProcChModuleFFT(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
    , m_name(config->displayName())
{
    const auto *fft = qobject_cast<const HLProcChModuleFFTConfig *>(config);
    const QList<HLConfigChannel *> inputs = inputChannels(config);
    QVector<int> sizes;
    for (HLConfigChannel *input : inputs) {
        const qint32 n = HLProcChModuleFrameInst::frameSizeOf(input);
        int plan = -1;
        if (fft && n > 0) {
            // sizes and m_plans grow together, so an index into one is valid in the other: inputs
            // framed by 1024, 512 and 1024 points get the plans 0, 1 and 0.
            plan = sizes.indexOf(n);
            if (plan < 0) {
                plan = sizes.size();
                sizes << n;
                m_plans.push_back(std::make_unique<HLFFTPlan>(*fft->window(), n));
            }
        }
        // Inputs without a plan are entered too, as -1, which keeps the table's positions equal to
        // the input numbers.
        m_planOfInput << plan;
    }
    // Must come last: createChannelInstance reads m_planOfInput and m_plans.
    createChInstances(config);
}

// The instances (deleted by the base) do not use their plans on the way out.
HLProcChModuleFFT::~HLProcChModuleFFT() = default;

HLFFTPlan *HLProcChModuleFFT::planOfInput(int input) const
{
    const int plan = m_planOfInput.value(input, -1);
    return plan >= 0 ? m_plans.at(std::size_t(plan)).get() : nullptr;
}

HLProcChModuleChInstance *HLProcChModuleFFT::createChannelInstance(HLConfigProcChModule *config, int input,
                                                                   HLConfigChannel *,
                                                                   const QList<HLConfigChannel *> &outputs)
{
    HLFFTPlan *plan = planOfInput(input);
    const HLConfigChannelDataDescr *out = outputs.isEmpty() ? nullptr : outputs.first()->dataDescr();
    if (!plan || !plan->isValid() || !out)
        return nullptr;
    return new HLProcChModuleFFTChannelInst(config, plan, out->dx(), this);
}

void HLProcChModuleFFT::connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                                      HLConfigProcChModule *config)
{
    for (const std::unique_ptr<HLFFTPlan> &plan : m_plans) {
        // One message per plan, however many inputs share it. Without a scheme or tracker the
        // report is skipped.
        if (!plan->isValid() && scheme && scheme->errorTracker()) {
            scheme->errorTracker()->addErrorMsg(
                tr("Processing module '%1' gives no spectra of its inputs framed by %2 points")
                    .arg(m_name)
                    .arg(plan->frameSize()),
                plan->error());
        }
    }
    HLProcChModuleInstPerCh::connectInputs(ctx, scheme, config);
}
