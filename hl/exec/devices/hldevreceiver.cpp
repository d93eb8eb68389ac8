#include "hl/exec/devices/hldevreceiver.h"

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdevice.h"
#include "acq/devices/input/acqdevincntr.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "hl/core/hlerrors.h"
#include "hl/dsp/dspinteger.h"
#include "hl/exec/views/hltimetracker.h"

#include <QMutexLocker>

#include <vector>

namespace {
HLRelTime periodOf(double freq)
{
    return HLRelTime(qint64(1.0 / freq * double(HLRelTime::fractInSec)));
}
qint64 trunc64(double v)
{
    return qint64(v);
}
} // namespace

HLDevReceiver::HLDevReceiver(const QSharedPointer<Acq::Device> &device, QObject *parent)
    : QThread(parent)
    , m_device(device)
{
    static const int errorType = qRegisterMetaType<AcqError>("AcqError");
    Q_UNUSED(errorType)
    HLChannelDataMeta::registerTypes();
    setObjectName(QStringLiteral("axw-recv-%1").arg(device ? device->serial() : QString()));
}

HLDevReceiver::~HLDevReceiver()
{
    m_stopRequested = true;
    wait();
}

void HLDevReceiver::prepare(AcqError &err)
{
    Acq::Device *dev = m_device.data();
    Acq::DevAdc *adc = dev->devAdc();
    m_adcEn = adc && adc->adcConfig() && adc->adcConfig()->adcEnabledChCnt() > 0;
    Acq::DevInSyncDig *din = dev->devInSyncDig();
    m_dinEn = din && din->inDigConfig() && din->inDigConfig()->inDigEnabledChCnt() > 0;
    Acq::DevInCntr *cntr = dev->devInCntr();
    m_cntrEn = cntr && cntr->inCntrConfig() && cntr->inCntrConfig()->inCntrEnabledChCnt() > 0;
    if (m_adcEn) {
        adc->adcPrepare(err);
        m_adcFramed = adc->adcConfig()->adcFrameMode();
    }
    // A rate of zero or below would give endless block sizes and times.
    if (err.isSuccess()
        && ((m_adcEn
             && !(adc->adcConfig()->adcChFreq() > 0
                  && adc->adcConfig()->adcChAvgFreq(adc->adcConfig()->adcChNum(0)) > 0))
            || (m_dinEn && !(din->inDigConfig()->inDigFreq() > 0))
            || (m_cntrEn && !(cntr->inCntrConfig()->inCntrFreq() > 0))))
        err.keepFirst(HLErrors::invalidAcqRate(dev->name()));
}

void HLDevReceiver::start(HLRelTime startTime, AcqError &err)
{
    m_stopRequested = false;
    {
        QMutexLocker lock(&m_mutex);
        m_syncMarksReady = false;
    }
    m_adcTime = m_dinTime = m_syncMarksTime = m_cntrTime = startTime;
    Acq::Device *dev = m_device.data();
    // The start steps run their pre-start hooks first.
    if (err.isSuccess() && m_adcEn)
        dev->devAdc()->adcStart(err);
    if (err.isSuccess() && m_dinEn)
        dev->devInSyncDig()->inDigStart(err);
    if (err.isSuccess() && m_cntrEn)
        dev->devInCntr()->cntrStart(err);
    if (err.isSuccess())
        QThread::start();
}

bool HLDevReceiver::waitReady(unsigned long timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    if (!m_syncMarksReady)
        m_readyCond.wait(&m_mutex, timeoutMs);
    return m_syncMarksReady;
}

void HLDevReceiver::run()
{
    m_err = AcqError();
    Acq::Device *dev = m_device.data();
    Acq::DevAdc *adc = dev->devAdc();
    Acq::DevInSyncDig *din = dev->devInSyncDig();
    Acq::DevInCntr *cntr = dev->devInCntr();

    unsigned blockMs = 25;
    int chCnt = 0;
    int adcBufSize = 0;
    HLRelTime adcDt;
    QVector<HLRelTime> chOffset;
    if (m_adcEn) {
        const Acq::DevAdcConfig *cfg = adc->adcConfig();
        chCnt = cfg->adcEnabledChCnt();
        adcDt = periodOf(cfg->adcChFreq());
        const double avg = cfg->adcChAvgFreq(cfg->adcChNum(0));
        const int frames = qMax<qint64>(1, trunc64(avg * 25 / 1000 + 0.5));
        blockMs = unsigned(trunc64(frames * 1000 / avg + 0.5));
        adcBufSize = chCnt * frames;
        for (int i = 0; i < chCnt; ++i)
            chOffset << HLRelTime::fromSecs(cfg->adcChTimeOffset(cfg->adcChNum(i)));
        if (m_adcFramed)
            m_adcTime = HLRelTime::invalid();
    }
    QVector<int> dinChannels;
    int dinWords = 0;
    int dinAlign = 8;
    int spw = 1; // samples per word
    QVector<QVector<int>> sampleBits; // per enabled channel, the bit of its sample s in a packed word
    HLRelTime dinDt;
    if (m_dinEn) {
        const Acq::DevInDigConfig *cfg = din->inDigConfig();
        const double freq = cfg->inDigFreq();
        dinDt = periodOf(freq);
        dinWords = int(trunc64(blockMs / (1000 / freq) + 0.5));
        dinWords = qMax(8, (dinWords + 7) / 8 * 8);
        for (int ch = 0; ch < cfg->inDigChannelsCnt(); ++ch)
            if (cfg->inDigChEnabled(ch))
                dinChannels << ch;
        if (cfg->inDigCustomBitLayout() && cfg->inDigWordBits() > 0) {
            spw = cfg->inDigWordBits();
            dinWords = (dinWords + spw - 1) / spw;
            dinAlign = dsp_lcm(8, spw) / spw;
            for (int ch : qAsConst(dinChannels)) {
                QVector<int> bits(spw);
                for (int smp = 0; smp < spw; ++smp)
                    bits[smp] = cfg->inDigChBitNum(ch, smp);
                sampleBits << bits;
            }
        }
    }
    int cntrChCnt = 0;
    int cntrBufSize = 0;
    HLRelTime cntrDt;
    if (m_cntrEn) {
        const Acq::DevInCntrConfig *cfg = cntr->inCntrConfig();
        cntrChCnt = cfg->inCntrEnabledChCnt();
        const double freq = cfg->inCntrFreq();
        cntrDt = periodOf(freq);
        cntrBufSize = cntrChCnt * int(qMax<qint64>(1, trunc64(blockMs / (1000 / freq) + 0.5)));
    }

    // Sync marks: one block per mark type the device type receives, in its order (the device's sync-mark
    // channels); a type whose reception is off gets empty blocks.
    Acq::DevSyncMarksRecv *marksRecv = dev->devSyncMarksRecv();
    const QSharedPointer<Acq::DeviceConfig> devCfg = dev->config();
    const Acq::DevSyncMarksRecvConfig *marksCfg = devCfg ? devCfg->syncMarksRecvConfig() : nullptr;
    const Acq::DeviceTypeInfo *typeInfo = dev->devTypeInfo();
    const Acq::DevSyncMarksRecvInfo *marksInfo = typeInfo ? typeInfo->syncMarksRecvInfo() : nullptr;
    Acq::DevSyncMarkTypeList markTypes;
    QVector<bool> markTypeOn;
    bool anyMarkType = false;
    if (marksRecv && marksCfg && marksInfo) {
        markTypes = marksInfo->syncMarkTypes();
        for (const Acq::DevSyncMarkType *type : qAsConst(markTypes)) {
            markTypeOn << marksCfg->markRecvEnabled(type);
            anyMarkType = anyMarkType || markTypeOn.last();
        }
    }
    HLRelTime marksDt;
    if (anyMarkType && marksCfg->recvFreq() > 0)
        marksDt = periodOf(marksCfg->recvFreq());
    // The wait ends on the START mark; the data from the mark's block on follow.
    const bool startMarkWait = marksRecv && marksCfg && marksCfg->startMarkWaitEnabled();
    if (startMarkWait) {
        while (m_err.isSuccess() && !m_stopRequested) {
            if (marksRecv->waitStartMark(blockMs + 1000, m_err))
                break;
        }
    }
    bool firstCycle = true;

    if (m_err.isSuccess()) {
        QMutexLocker lock(&m_mutex);
        m_syncMarksReady = true;
        m_readyCond.wakeAll();
    }

    std::vector<double> adcBuf(static_cast<size_t>(adcBufSize));
    std::vector<unsigned> dinBuf(static_cast<size_t>(dinWords));
    std::vector<Acq::DevInCntrData> cntrBuf(static_cast<size_t>(cntrBufSize));
    int dinRecv = 0;
    // Values beyond whole frames or groups carry over to the next cycle, so channels keep their places.
    int adcCount = 0;
    int cntrRecv = 0;
    const unsigned waitMs = blockMs + 1000;

    while (m_err.isSuccess() && !m_stopRequested) {
        bool done = false;
        bool segBreak = false;
        while (m_err.isSuccess() && !m_stopRequested && !done) {
            if (m_adcEn) {
                int received = 0;
                adc->adcGetData(adcBuf.data() + adcCount, adcBufSize - adcCount, 0, waitMs, &received, m_err);
                if (m_err.isSuccess() && received > 0) {
                    adcCount += received;
                    if (!m_adcTime.isValid() && m_timeProvider) {
                        HLRelTime t = m_timeProvider->currentTime();
                        t -= HLRelTime(adcDt.fractCnt() * (adcCount / chCnt));
                        m_adcTime = t < HLRelTime(0) ? HLRelTime(0) : t;
                    }
                }
            }
            if (m_dinEn && m_err.isSuccess()) {
                int received = 0;
                din->inDigGetData(dinBuf.data() + dinRecv, dinWords - dinRecv, m_adcEn ? 0 : waitMs, &received,
                                  m_err);
                if (m_err.isSuccess())
                    dinRecv += received;
            }
            if (m_cntrEn && m_err.isSuccess()) {
                int received = 0;
                cntr->cntrGetData(cntrBuf.data() + cntrRecv, cntrBufSize - cntrRecv,
                                  (m_adcEn || m_dinEn) ? 0 : waitMs, &received, m_err);
                if (m_err.isSuccess())
                    cntrRecv += received;
            }
            if (m_adcFramed)
                segBreak = adc->adcRecvStatus().frameFinished;
            done = (m_adcEn && adcCount == adcBufSize) || (m_dinEn && dinRecv == dinWords)
                || (m_cntrEn && cntrRecv == cntrBufSize) || segBreak;
        }
        if (!m_err.isSuccess())
            break;

        if (m_adcEn) {
            // Session time 0 is when the START mark came, at the frame position the receiver saw it.
            if (firstCycle && startMarkWait && m_adcTime.isValid()) {
                const int k = marksRecv->startMarkPos();
                if (k >= 0 && k < chOffset.size())
                    m_adcTime -= chOffset.at(k);
                m_syncMarksTime = m_adcTime;
            }
            const int perCh = adcCount / chCnt;
            HLChannelDataList blocks;
            QVector<double> samples(perCh);
            for (int i = 0; i < chCnt; ++i) {
                for (int j = 0; j < perCh; ++j)
                    samples[j] = adcBuf[size_t(i + j * chCnt)];
                blocks << HLChannelDataPtr(new HLChannelAnalogData(m_adcTime + chOffset.at(i), adcDt, samples));
            }
            emit adcMutableDataReceived(blocks);
            if (segBreak)
                m_adcTime = HLRelTime::invalid();
            else
                m_adcTime += HLRelTime(adcDt.fractCnt() * perCh);
            const int rest = adcCount - perCh * chCnt;
            std::copy(adcBuf.begin() + perCh * chCnt, adcBuf.begin() + adcCount, adcBuf.begin());
            adcCount = segBreak ? 0 : rest;
        }
        if (m_dinEn) {
            const int rest = dinRecv % dinAlign;
            const int whole = dinRecv - rest;
            HLChannelDataConstList blocks;
            const int nbits = whole * spw;
            for (int c = 0; c < dinChannels.size(); ++c) {
                QByteArray bits((nbits + 7) / 8, 0);
                char *out = bits.data();
                const int *chBits = sampleBits.isEmpty() ? nullptr : sampleBits.at(c).constData();
                const int fixedBit = dinChannels.at(c);
                for (int k = 0; k < nbits; ++k) {
                    const int bit = chBits ? chBits[k % spw] : fixedBit;
                    if ((dinBuf[size_t(k / spw)] >> bit) & 1u)
                        out[k / 8] = char(quint8(out[k / 8]) | quint8(1u << (k % 8)));
                }
                blocks << HLChannelDataConstPtr(new HLChannelDiscreteData(m_dinTime, dinDt, bits, nbits, 0));
            }
            emit dinDataReceived(blocks);
            m_dinTime += HLRelTime(dinDt.fractCnt() * nbits);
            std::copy(dinBuf.begin() + whole, dinBuf.begin() + dinRecv, dinBuf.begin());
            dinRecv = rest;
        }
        if (m_cntrEn) {
            const int n = cntrRecv / cntrChCnt;
            HLChannelDataConstList blocks;
            QVector<Acq::DevInCntrData> records(n);
            for (int i = 0; i < cntrChCnt; ++i) {
                for (int j = 0; j < n; ++j)
                    records[j] = cntrBuf[size_t(i + j * cntrChCnt)];
                blocks << HLChannelDataConstPtr(new HLChannelCntrData(m_cntrTime, cntrDt, records));
            }
            emit cntrDataReceived(blocks);
            // After a frame end the counter stream is timed again from the time provider.
            if (segBreak)
                m_cntrTime = m_timeProvider ? m_timeProvider->currentTime() : m_cntrTime;
            else
                m_cntrTime += HLRelTime(cntrDt.fractCnt() * n);
            const int rest = cntrRecv - n * cntrChCnt;
            std::copy(cntrBuf.begin() + n * cntrChCnt, cntrBuf.begin() + cntrRecv, cntrBuf.begin());
            cntrRecv = segBreak ? 0 : rest;
        }
        if (anyMarkType && done) {
            HLChannelDataConstList blocks;
            HLRelTime end = m_syncMarksTime;
            for (int t = 0; t < markTypes.size(); ++t) {
                const QVector<quint16> marks =
                    markTypeOn.at(t) ? marksRecv->takeMarks(markTypes.at(t)) : QVector<quint16>();
                blocks << HLChannelDataConstPtr(new HLChannelSyncMarksData(m_syncMarksTime, marksDt, marks));
                if (t == 0)
                    end = m_syncMarksTime + HLRelTime(marksDt.fractCnt() * marks.size());
            }
            emit syncMarksDataReceived(blocks);
            m_syncMarksTime = end;
        }
        if (done)
            firstCycle = false;
        if (segBreak)
            emit dataSegmentBreak();
    }
    emit dataSegmentBreak();

    if (m_adcEn && adc->adcIsRunning()) {
        AcqError stopErr;
        adc->adcStop(stopErr);
        m_err.keepFirst(stopErr);
    }
    if (m_dinEn && din->inDigIsRunning()) {
        AcqError stopErr;
        din->inDigStop(stopErr);
        m_err.keepFirst(stopErr);
    }
    if (m_cntrEn && cntr->cntrIsRunning()) {
        AcqError stopErr;
        cntr->cntrStop(stopErr);
        m_err.keepFirst(stopErr);
    }
    if (!m_err.isSuccess())
        emit receiveError(m_err);
}
