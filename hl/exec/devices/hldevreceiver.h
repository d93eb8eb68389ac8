#ifndef HLDEVRECEIVER_H
#define HLDEVRECEIVER_H

#include "hl/exec/blocks/hlchanneldata.h"

#include "acq/core/acqerror.h"
#include "hl/core/hlreltime.h"

#include <QMutex>
#include <QSharedPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace Acq {
class Device;
}
class HLChannelDataConverter;
class HLErrorTracker;
class HLTimeProvider;

// The receive thread of one acquiring device: reads ADC values, synchronous digital words and counter records
// in cycles of about 25 ms of data, cuts each cycle into one block per channel, stamps them with session times
// and emits them (queued to the scheme's thread). prepare/start/stopRequest/waitReady are called from the
// thread that owns the object; run() is the receive loop.
class HLDevReceiver : public QThread
{
    Q_OBJECT
public:
    explicit HLDevReceiver(const QSharedPointer<Acq::Device> &device, QObject *parent = nullptr);
    ~HLDevReceiver() override;

    void setTimeProvider(const HLTimeProvider *provider) { m_timeProvider = provider; }
    // Per ADC block (in channel order) a converter run on this thread before the blocks are emitted, or null;
    // they get the segment breaks too. Not owned; set before start.
    void setAdcConverters(const QList<HLChannelDataConverter *> &converters, HLErrorTracker *errors)
    {
        m_adcConverters = converters;
        m_convErrors = errors;
    }
    const QList<HLChannelDataConverter *> &adcConverters() const { return m_adcConverters; }
    HLErrorTracker *converterErrors() const { return m_convErrors; }

    void prepare(AcqError &err);
    // Starts the streams, then the thread; when a step fails, the streams already started are stopped again.
    void start(HLRelTime startTime, AcqError &err);
    bool waitReady(unsigned long timeoutMs);

    bool adcEnabled() const { return m_adcEn; }
    bool dinEnabled() const { return m_dinEn; }
    bool cntrEnabled() const { return m_cntrEn; }

    // Packs one digital line out of nwords words: word w carries the line's samples w * spw + s in bits
    // sampleBits[s] (s < spw). Sample k goes to bit k % 8 of out[k / 8]; out holds (nwords * spw + 7) / 8
    // zeroed bytes.
    static void unpackDigitalLine(const unsigned *words, int nwords, int spw, const int *sampleBits, char *out);

public slots:
    void stopRequest() { m_stopRequested = true; }

signals:
    void receiveError(const AcqError &err);
    void adcMutableDataReceived(const HLChannelDataList &dataList);
    void dinDataReceived(const HLChannelDataConstList &dataList);
    void cntrDataReceived(const HLChannelDataConstList &dataList);
    void syncMarksDataReceived(const HLChannelDataConstList &dataList);
    void dataSegmentBreak();

protected:
    void run() override;

private:
    void segmentBreak();

    QList<HLChannelDataConverter *> m_adcConverters;
    HLErrorTracker *m_convErrors = nullptr;
    QSharedPointer<Acq::Device> m_device;
    AcqError m_err;
    std::atomic<bool> m_stopRequested{false};
    bool m_syncMarksReady = false;
    bool m_adcEn = false;
    bool m_dinEn = false;
    bool m_cntrEn = false;
    bool m_adcFramed = false;
    HLRelTime m_startTime;
    const HLTimeProvider *m_timeProvider = nullptr;
    QMutex m_mutex;
    QWaitCondition m_readyCond;
};

#endif // HLDEVRECEIVER_H
