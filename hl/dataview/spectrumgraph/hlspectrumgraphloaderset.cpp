/*
 * Recomputes spectra from recorded samples: a loader asks its own provider for one frame at a view
 * time, feeds the delivered blocks to an FFT accumulator and hands the finished spectrum to its
 * trace. The set decides which plotted channels can be treated this way, lets loaders with equal
 * frame size and window share a plan, and passes each request on to its loaders. Channels have to
 * be added before connect, which reaches just the loaders present at that moment. Requests come
 * from the GUI thread and blocks from the load thread, so the load interval, the accumulator and
 * the frame times are touched under the loader's mutex.
 */
#include "hl/dataview/spectrumgraph/hlspectrumgraphloaderset.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlprocchmodulefftconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/views/hlchannelsdatalocalprovider.h"

#include <QMutexLocker>

HLSpectrumGraphStorageLoaderChannel::HLSpectrumGraphStorageLoaderChannel(HLSpectrumGraphChannel *trace,
                                                                         const HLConfigChannel *source, HLFFTPlan *plan,
                                                                         double df)
    : m_trace(trace)
    , m_accumulator(plan, df)
    , m_provider(std::make_unique<HLChannelsDataLocalProvider>())
{
    const HLConfigChannelDataDescr *descr = source->dataDescr();
    m_readOptions.prevSegment = true;
    m_readOptions.nextSegment = true;
    m_readOptions.prevSegmentLastOnly = true;
    // A framed source is read in whole segments, so the request can bring more samples than the
    // interval asked for.
    m_readOptions.wholeSegments = descr && descr->isFramed();
    m_readOptions.firstSegmentOnly = true;
    m_provider->addChannel(source, HLMapIndex(0));
    m_provider->addConsumer(this);
    const double dx = descr ? descr->dx() : 0.0;
    // With a frame of 1000 samples at 0.001 s the span is one second. Without a data description
    // the interval is 0, and so are span and step.
    m_span = HLRelTime::fromSecs(double(plan->frameSize()) * dx);
    m_step = HLRelTime::fromSecs(dx);
    m_dx = dx;
}

HLSpectrumGraphStorageLoaderChannel::~HLSpectrumGraphStorageLoaderChannel()
{
    // No load reaches this consumer once the provider is disconnected.
    m_provider->disconnectFromScheme();
}

HLRelTime HLSpectrumGraphStorageLoaderChannel::loadEnd(HLRelTime start) const
{
    // The span is truncated to ticks: when it lost a fraction of one (more than the double's own rounding), the
    // frame's last sample may lie just beyond it.
    const double exact = double(plan()->frameSize()) * m_dx * double(HLRelTime::fractInSec);
    // A loss above a thousandth of a tick counts: an exact length of 1000.4 ticks kept as 1000
    // moves the end one step on, while 1000.0000001 passes as rounding noise.
    return exact - double(m_span.fractCnt()) > 1e-3 ? start + m_span + m_step : start + m_span;
}

void HLSpectrumGraphStorageLoaderChannel::connect(HLExecScheme *scheme,
                                                  const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    m_provider->connectToScheme(scheme, ctx);
}

void HLSpectrumGraphStorageLoaderChannel::load(HLRelTime time)
{
    // The order matters: old tasks are aborted first, then the interval is set, and the request
    // comes last, because processData drops blocks that don't touch the interval it finds.
    // m_drawnFirst is kept, so loading the same frame again doesn't draw it twice.
    m_provider->abortTasks();
    const HLRelTime end = loadEnd(time);
    {
        QMutexLocker lock(&m_mutex);
        m_accumulator.reset();
        m_loadFrom = time;
        m_loadTo = end;
    }
    m_provider->requestData(time, end, m_readOptions);
}

void HLSpectrumGraphStorageLoaderChannel::abort()
{
    m_provider->abortTasks();
    QMutexLocker lock(&m_mutex);
    m_accumulator.reset();
    // An invalid start makes processData drop whatever an aborted task still delivers.
    m_loadFrom = m_loadTo = HLRelTime::invalid();
}

void HLSpectrumGraphStorageLoaderChannel::disconnect()
{
    m_provider->disconnectFromScheme();
    QMutexLocker lock(&m_mutex);
    m_accumulator.reset();
    m_loadFrom = m_loadTo = HLRelTime::invalid();
    // Forgotten here but not in abort: after a reconnect the same frame has to reach the trace
    // again, which may have been cleared meanwhile.
    m_drawnFirst = HLRelTime::invalid();
}

// Collects blocks until the accumulator returns a spectrum. Blocks that just touch the interval
// count: for a load from 2 s to 3 s, one ending at 2 s is taken and one ending at 1.9 s is
// dropped.
void HLSpectrumGraphStorageLoaderChannel::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    if (!block)
        return;
    QSharedPointer<const HLChannelSpectrumData> spectrum;
    {
        QMutexLocker lock(&m_mutex);
        // An aborted load may still deliver: what lies outside the current load is not part of its frame.
        if (!m_loadFrom.isValid() || block->lastTime() < m_loadFrom || block->firstTime() > m_loadTo)
            return;
        // Frames are told apart by their first sample: the block that completes one may end where the last one's
        // did (a start moved by less than a sample).
        if (m_accumulator.count() == 0)
            m_frameFirst = block->firstTime();
        spectrum = m_accumulator.addData(*block);
        // Null means that the frame still lacks samples. An equal first sample means that this
        // frame is already on the trace.
        if (!spectrum || m_frameFirst == m_drawnFirst)
            return;
        m_drawnFirst = m_frameFirst;
    }
    // Called after the mutex is released, so load and abort in the GUI thread don't wait for the
    // trace.
    m_trace->setSpectrum(spectrum);
}

// A frame must not join samples from both sides of a gap, so the part collected so far is dropped.
void HLSpectrumGraphStorageLoaderChannel::processSegmentBreak(const HLMapIndex &)
{
    QMutexLocker lock(&m_mutex);
    m_accumulator.reset();
}

HLSpectrumGraphLoaderSet::HLSpectrumGraphLoaderSet() = default;

HLSpectrumGraphLoaderSet::~HLSpectrumGraphLoaderSet()
{
    m_loaders.clear();
}

void HLSpectrumGraphLoaderSet::addChannel(HLSpectrumGraphChannel *trace, const HLConfigChannel *channel)
{
    const auto *source =
        channel ? qobject_cast<const HLConfigProcChModuleChannelsSource *>(channel->source()) : nullptr;
    if (!source || source->typeKey() != QLatin1String("proc") || !source->module() ||
        source->module()->plugin().typeId() != HLProcChModulePlugin::fftId())
        return;
    const auto *fft = qobject_cast<const HLProcChModuleFFTConfig *>(source->module());
    const QList<HLConfigChannel *> inputs = channel->inputChannels();
    if (!fft || !fft->window() || inputs.size() != 1)
        return;
    const HLConfigChannel *input = inputs.first();
    const HLConfigChannelDataDescr *inputDescr = input->dataDescr();
    const HLConfigChannelDataFrameDescr *frame = inputDescr ? inputDescr->frameDescr() : nullptr;
    // The transform length is the input's frame size; without a frame description it counts as 0
    // and the trace gets no loader.
    const int n = frame ? frame->frameSize() : 0;
    if (n < 1)
        return;
    HLFFTPlan *plan = nullptr;
    // Loaders keep plain pointers to plans. They stay valid when the vector grows, since it moves
    // the owning pointers and not the plans.
    for (const std::unique_ptr<HLFFTPlan> &p : m_plans)
        if (p->frameSize() == n && p->window() == *fft->window()) {
            plan = p.get();
            break;
        }
    if (!plan) {
        m_plans.push_back(std::make_unique<HLFFTPlan>(*fft->window(), n));
        plan = m_plans.back().get();
    }
    // The frame size above came from the selector's output, but the samples are read from the
    // channel before it.
    const HLConfigChannel *recorded = input;
    if (input->typeKey() == QLatin1String("FrameSel")) {
        const QList<HLConfigChannel *> cut = input->inputChannels();
        if (cut.size() == 1)
            recorded = cut.first();
    }
    const HLConfigChannelDataDescr *descr = channel->dataDescr();
    m_loaders.push_back(
        std::make_unique<HLSpectrumGraphStorageLoaderChannel>(trace, recorded, plan, descr ? descr->dx() : 0.0));
}

void HLSpectrumGraphLoaderSet::connect(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    for (const auto &loader : m_loaders)
        loader->connect(scheme, ctx);
}

void HLSpectrumGraphLoaderSet::load(HLRelTime time)
{
    for (const auto &loader : m_loaders)
        loader->load(time);
}

void HLSpectrumGraphLoaderSet::abort()
{
    for (const auto &loader : m_loaders)
        loader->abort();
}

void HLSpectrumGraphLoaderSet::disconnect()
{
    for (const auto &loader : m_loaders)
        loader->disconnect();
}
