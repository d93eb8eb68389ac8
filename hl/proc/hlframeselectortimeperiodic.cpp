/*
 * Copies analog samples into a frame buffer and sends the buffer each time it is full. Two fields
 * carry the state between blocks: while m_fill is 0, m_nextStart is the earliest time at which a
 * frame may begin, and once the buffer holds samples it is the time of the first of them. Blocks
 * are joined without comparing their times, so a gap has to be announced through segmentBreak().
 */
#include "hl/proc/hlframeselectortimeperiodic.h"

#include "acq/core/acqlog.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/proc/hlconfigframeselector.h"

#include <algorithm>
#include <cstring>

HLFrameSelectorTimePeriodicChannel::HLFrameSelectorTimePeriodicChannel(qint32 size, qint64 period, QObject *parent)
    : HLFrameSelectorChannel(parent)
    , m_size(size)
    , m_period(period)
{
    if (isCutting())
        m_buffer.resize(m_size);
}

HLFrameSelectorTimePeriodicChannel::~HLFrameSelectorTimePeriodicChannel() = default;

void HLFrameSelectorTimePeriodicChannel::processFrameData(const HLChannelDataConstPtr &block)
{
    const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
    if (!isCutting() || !data)
        return;
    const qint64 n = data->count();
    const qint64 dt = data->dt().fractCnt();
    // Without a positive step there is no sample grid to put frame starts on.
    if (n <= 0 || dt <= 0)
        return;
    const qint64 s = data->firstTime().fractCnt();
    const qint64 last = s + (n - 1) * dt;
    const double *samples = data->samples().constData();
    qint64 i = 0;
    for (;;) {
        if (m_fill == 0) {
            // A block wholly before the awaited start is skipped; past this test, the k below
            // lands on a sample inside the block.
            if (last < m_nextStart)
                return;
            const qint64 t = s + i * dt;
            if (t < m_nextStart) {
                // The frame begins at the first sample at or after its nominal start.
                const qint64 k = (m_nextStart - t + dt - 1) / dt;
                // Rounded up: with t 100, dt 10 and an awaited start of 125, k is 34 / 10 = 3 and
                // the frame begins at 130.
                i += k;
                m_nextStart = t + k * dt;
            } else {
                m_nextStart = t;
            }
        }
        if (i >= n)
            return;
        const qint64 c = std::min<qint64>(n - i, m_size - m_fill);
        // data() copies the buffer only while the last frame sent still holds it.
        std::copy(samples + i, samples + i + c, m_buffer.data() + m_fill);
        m_fill += qint32(c);
        i += c;
        if (m_fill == m_size) {
            const qint64 frameStart = m_nextStart;
            // One allocation for the block and its count; the block shares the buffer.
            sendData(QSharedPointer<HLChannelAnalogData>::create(HLRelTime(frameStart), HLRelTime(dt), m_buffer), true);
            m_nextStart = frameStart + m_period;
            m_fill = 0;
            const qint64 frameLast = frameStart + qint64(m_size - 1) * dt;
            if (frameLast >= m_nextStart) {
                // The next frame starts inside this one: keep the samples they share.
                const qint64 k = (frameLast - m_nextStart) / dt;
                // With size 8, dt 10, a start of 0 and a period of 30, frameLast is 70 and k is 4:
                // the last 5 samples stay and the next frame starts at 30. As the period is at
                // least one tick, k + 1 stays below m_size and the loop moves forward.
                m_fill = qint32(k + 1);
                m_nextStart = frameLast - k * dt;
                double *buf = m_buffer.data();
                std::memmove(buf, buf + (m_size - m_fill), sizeof(double) * size_t(m_fill));
            }
        }
        if (i >= n)
            return;
    }
}

void HLFrameSelectorTimePeriodicChannel::segmentBreak()
{
    // m_nextStart stays: after a frame begun at 30 is dropped, samples that resume at 95 start a
    // new one at 95.
    m_fill = 0;
}

HLFrameSelectorTimePeriodic::HLFrameSelectorTimePeriodic(HLConfigFrameSelector *config, QObject *parent)
    : HLFrameSelector(parent)
{
    // Named first, because createChannel() puts objectName() into its warning.
    setObjectName(config->displayName());
    createChannels(config);
}

HLFrameSelectorTimePeriodic::~HLFrameSelectorTimePeriodic() = default;

HLFrameSelectorChannel *HLFrameSelectorTimePeriodic::createChannel(int, const HLConfigChannelDataFrameDescr &descr,
                                                                   HLConfigChannel *inChannel, HLConfigChannel *)
{
    auto *channel = new HLFrameSelectorTimePeriodicChannel(descr.frameSize(), descr.framePeriod().fractCnt(), this);
    if (!channel->isCutting()) {
        Acq::Log::instance()->warning(
            tr("Frame selector '%1' gives no frames of channel '%2': frame size %3, frame period %4 s")
                .arg(objectName(), inChannel ? inChannel->displayFullName() : QString())
                .arg(descr.frameSize())
                .arg(descr.framePeriod().toSecs()));
    }
    return channel;
}
