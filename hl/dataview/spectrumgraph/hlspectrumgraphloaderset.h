#ifndef HLSPECTRUMGRAPHLOADERSET_H
#define HLSPECTRUMGRAPHLOADERSET_H

#include "hl/core/hlreltime.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/views/hlchannelsdataloadoptions.h"
#include "hl/proc/hlfftframeaccumulator.h"

#include <QMutex>
#include <QSharedPointer>

#include <memory>
#include <vector>

class HLChannelsDataLocalProvider;
class HLConfigChannel;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLFFTPlan;
class HLSpectrumGraphChannel;

// Recomputes one trace's spectrum in the data viewer: loads one frame of the recorded source channel at a view
// time through a provider of its own and runs the FFT module's transform on it. load, abort and disconnect in the
// GUI thread; processData on the provider's load thread.
class HLSpectrumGraphStorageLoaderChannel final : public HLChannelDataConsumer
{
public:
    // trace is not owned; plan (not owned) outlives the loader; df is the plotted channel's bin spacing.
    HLSpectrumGraphStorageLoaderChannel(HLSpectrumGraphChannel *trace, const HLConfigChannel *source, HLFFTPlan *plan,
                                        double df);
    ~HLSpectrumGraphStorageLoaderChannel() override;

    HLSpectrumGraphChannel *trace() const { return m_trace; }
    HLChannelsDataLocalProvider *provider() const { return m_provider.get(); }
    HLFFTPlan *plan() const { return m_accumulator.plan(); }
    // One frame of the source: frame size times its sample interval.
    HLRelTime span() const { return m_span; }
    // The end of a load from start: start + span, one sample interval more when the span lost ticks to rounding
    // (a frame then still holds its last sample).
    HLRelTime loadEnd(HLRelTime start) const;
    const HLChannelsDataLoadOptions &readOptions() const { return m_readOptions; }

    void connect(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    // Drops what is loading or collected, then asks for [time, loadEnd(time)].
    void load(HLRelTime time);
    void abort();
    // No more loads until connected again; the next spectrum is drawn whatever its time.
    void disconnect();

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processSegmentBreak(const HLMapIndex &key) override;

private:
    HLSpectrumGraphChannel *m_trace;
    // Guards the accumulator, the current load's interval and the frame times: load and abort reset them while an
    // aborted load may still deliver.
    QMutex m_mutex;
    HLFFTFrameAccumulator m_accumulator;
    std::unique_ptr<HLChannelsDataLocalProvider> m_provider;
    HLChannelsDataLoadOptions m_readOptions;
    HLRelTime m_span;
    HLRelTime m_step;
    double m_dx = 0.0;
    // The interval of the current load (blocks wholly outside it belong to an older one), the first sample time of
    // the frame being collected and that of the last frame handed to the trace.
    HLRelTime m_loadFrom = HLRelTime::invalid();
    HLRelTime m_loadTo = HLRelTime::invalid();
    HLRelTime m_frameFirst = HLRelTime::invalid();
    HLRelTime m_drawnFirst = HLRelTime::invalid();
};

// The loaders of a spectrum graph in the data viewer and the FFT plans they share (one per frame size and window).
class HLSpectrumGraphLoaderSet
{
public:
    HLSpectrumGraphLoaderSet();
    ~HLSpectrumGraphLoaderSet();
    HLSpectrumGraphLoaderSet(const HLSpectrumGraphLoaderSet &) = delete;
    HLSpectrumGraphLoaderSet &operator=(const HLSpectrumGraphLoaderSet &) = delete;

    // A loader for trace when channel is the one spectrum output of an FFT module over an input with a frame
    // size; its source is the recorded channel a frame selector cut, else the input itself. Nothing otherwise.
    void addChannel(HLSpectrumGraphChannel *trace, const HLConfigChannel *channel);

    void connect(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);
    void load(HLRelTime time);
    void abort();
    void disconnect();

    int planCount() const { return int(m_plans.size()); }
    const std::vector<std::unique_ptr<HLSpectrumGraphStorageLoaderChannel>> &loaders() const { return m_loaders; }

private:
    // Declared first: the loaders go before the plans they use.
    std::vector<std::unique_ptr<HLFFTPlan>> m_plans;
    std::vector<std::unique_ptr<HLSpectrumGraphStorageLoaderChannel>> m_loaders;
};

#endif // HLSPECTRUMGRAPHLOADERSET_H
