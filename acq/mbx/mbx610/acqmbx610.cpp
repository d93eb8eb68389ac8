/*
 * Delivers frequencies and counter values from one module stream that serves two devices, the ADC
 * and the counters. The pre-start hooks mark which results to keep, the first start launches the
 * stream, and a stop leaves it running while the other device is marked as started. Both read
 * methods call fill, which has process convert raw frames into m_freq and m_cntr together, so
 * reading for one device does not lose the other's values. sharedStart, stopIfLast, process and
 * fill expect the caller to hold m_mutex.
 */
#include "acq/mbx/mbx610/acqmbx610.h"

#include "acq/core/acqlog.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"

#include <QElapsedTimer>
#include <cmath>

namespace Acq {

MBX610::MBX610(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX610, new MBX610Config(), MBX610Info(),
                   {MBX610_Init, MBX610_IsOpened, MBX610_Close, MBX610_Recv, MBX610_GetErrorString}, parent)
    , DevAdc(this, MBX610_CHANNELS)
    , DevInCntr(this)
{}

bool MBX610::adcIsRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

bool MBX610::cntrIsRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

int MBX610::bufferedFreqValues() const
{
    QMutexLocker lock(&m_mutex);
    return m_freq.size();
}

int MBX610::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX610_Open(&m_handle, addr, port, crateSerial.constData(), slot, 0);
    if (code != 0)
        return code;
    MBX610TypeInfo::Positions positions;
    // Each position takes two bits of the mask and counts as fitted when either is set: 0x0C
    // leaves position 0 empty and fills position 1.
    for (int p = 0; p < MBX610TypeInfo::positionCnt; ++p)
        positions[size_t(p)] = (m_handle.mezzanineMask >> (2 * p)) & 3 ? &MBX610MezzanineTypeInfo::FLFH() : nullptr;
    setDevInfo(MBX610Info(positions, MBXApi::text(m_handle.serial, sizeof m_handle.serial),
                          MBXApi::text(m_handle.mcuVersion, sizeof m_handle.mcuVersion),
                          MBXApi::text(m_handle.fpgaVersion, sizeof m_handle.fpgaVersion)));
    return 0;
}

void MBX610::protClose(AcqError &err)
{
    MBXLibModule::protClose(err);
    // Closing stops the module: a later open starts from scratch.
    QMutexLocker lock(&m_mutex);
    m_adcStarted = m_cntrStarted = m_running = false;
    m_freq.clear();
    m_cntr.clear();
    m_receiver->clear();
}

void MBX610::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX610Config *mcfg = configOf<MBX610Config>(cfg, err);
    if (!mcfg)
        return;
    QMutexLocker lock(&m_mutex);
    // Taken before any field is overwritten, because applyHandle is given the previous settings.
    const MBX610_HANDLE old = m_handle;
    const MBX610AdcConfig *adc = mcfg->mbx610AdcConfig();
    int n = 0;
    for (int ch = 0; ch < MBX610_CHANNELS; ++ch) {
        if (!adc->adcChEnabled(ch))
            continue;
        double high = adc->chEffThresholdHigh(ch);
        double low = adc->chEffThresholdLow(ch);
        // Enabled channels are packed without gaps, and the library is given numbers from 1: with
        // 0 and 2 enabled, lch[0] is made for channel 1 and lch[1] for channel 3.
        m_handle.lch[n++] =
            MBX610_CreateLChannel(ch + 1, &high, &low, adc->chThresholdRange(ch) != 0, adc->chEdgeMode(ch) != 0);
    }
    m_handle.lchCount = quint8(n);
    m_handle.acqTimeMs = quint32(adc->effAcqTime());
    m_handle.customFs = adc->customFsEnabled() ? 1 : 0;
    if (adc->customFsEnabled()) {
        m_handle.fs = adc->effFs();
        // Adding 0.5 before floor rounds to the nearest whole count: a base time of 2 at 50400
        // gives 100.8, stored as 101.
        m_handle.basePeriods = quint16(std::floor(adc->effBaseTime() * adc->effFs() / 1000 + 0.5));
    }
    applyHandle(MBX610_Config, old, old.acqTimeMs != 0, err);
}

// From here process also fills m_freq, including from a stream the counters already run.
void MBX610::protAdcPreStart(AcqError &)
{
    QMutexLocker lock(&m_mutex);
    m_adcInUse = true;
}

void MBX610::protAdcPreStop(AcqError &)
{
    QMutexLocker lock(&m_mutex);
    m_adcInUse = false;
}

void MBX610::protCntrPreStart(AcqError &)
{
    QMutexLocker lock(&m_mutex);
    m_cntrInUse = true;
}

void MBX610::protCntrPreStop(AcqError &)
{
    QMutexLocker lock(&m_mutex);
    m_cntrInUse = false;
}

void MBX610::sharedStart(AcqError &err)
{
    const int code = MBX610_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    m_running = true;
    // Whole results are handed on; a mark is taken per base interval, the rate the configuration tells.
    m_receiver->start(MBX610_WORDS_PER_BASE * qMax(1, int(m_handle.k)), MBX610_WORDS_PER_BASE);
}

// The caller clears its own started flag first and passes the other device's, so a stream still in
// use goes on.
void MBX610::stopIfLast(bool otherStarted, AcqError &err)
{
    if (!m_running || otherStarted)
        return;
    makeError(MBX610_Stop(&m_handle), err);
    m_running = false;
    m_receiver->clear();
}

void MBX610::protAdcStart(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    m_adcStarted = true;
    if (!m_running)
        sharedStart(err);
}

void MBX610::protCntrStart(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    m_cntrStarted = true;
    if (!m_running)
        sharedStart(err);
}

void MBX610::protAdcStop(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    m_adcStarted = false;
    m_freq.clear();
    stopIfLast(m_cntrStarted, err);
}

void MBX610::protCntrStop(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    m_cntrStarted = false;
    m_cntr.clear();
    stopIfLast(m_adcStarted, err);
}

void MBX610::process(int frames, unsigned timeoutMs, AcqError &err)
{
    const int b = m_handle.lchCount;
    const int k = qMax(1, int(m_handle.k));
    const int frameSize = MBX610_WORDS_PER_BASE * k;
    const quint32 *words = nullptr;
    int count = 0;
    m_receiver->recvFrames(frames * frameSize, timeoutMs, &words, &count, err);
    if (!err.isSuccess() || count <= 0)
        return;
    const int g = count / frameSize;
    int freqPos = m_freq.size();
    int cntrPos = m_cntr.size();
    // Room is made for all frames at once: with 3 channels, k = 2 and 4 frames, m_freq grows by 12
    // and m_cntr by 24.
    if (m_adcInUse)
        m_freq.resize(freqPos + b * g);
    if (m_cntrInUse)
        m_cntr.resize(cntrPos + g * k * b);
    int done = 0;
    for (; done < g; ++done) {
        const int code =
            MBX610_ProcessData(&m_handle, words + done * frameSize, m_cntrInUse ? m_cntr.data() + cntrPos : nullptr,
                               m_adcInUse ? m_freq.data() + freqPos : nullptr, frameSize);
        if (code != 0) {
            makeError(code, err);
            Log::instance()->report(LogLevel::Error, tr("Process data error"), this, err);
            break;
        }
        if (m_adcInUse)
            freqPos += b;
        if (m_cntrInUse)
            cntrPos += b * k;
    }
    // Frames processed before a failure stay buffered.
    if (m_adcInUse)
        m_freq.resize(freqPos);
    if (m_cntrInUse)
        m_cntr.resize(cntrPos);
}

// Reads until enough values are buffered, the time is up or an error comes, and returns how many
// may be taken without removing them. unit is the number of values one frame adds. With wanted 10,
// 3 buffered and unit 4, it asks for (7 + 3) / 4 = 2 frames, reaches 11 and returns 10.
int MBX610::fill(bool counters, int wanted, int unit, unsigned timeoutMs, AcqError &err)
{
    const auto buffered = [&] { return counters ? m_cntr.size() : m_freq.size(); };
    // A unit of zero, as with no enabled channel, has to stop here because unit is a divisor
    // below.
    if (unit <= 0 || wanted <= 0)
        return 0;
    // With a zero timeout, values already buffered are handed out without another read; an empty
    // buffer still gets one attempt.
    if (buffered() < wanted && (timeoutMs != 0 || buffered() == 0)) {
        QElapsedTimer timer;
        timer.start();
        do {
            // Clamped at zero: a negative remainder cast to unsigned would become a huge timeout.
            const qint64 left = qMax<qint64>(0, qint64(timeoutMs) - timer.elapsed());
            // Enough frames for the shortfall: a part of a frame still needs a whole one.
            process((wanted - buffered() + unit - 1) / unit, unsigned(left), err);
        } while (err.isSuccess() && buffered() < wanted && timer.elapsed() < qint64(timeoutMs));
    }
    const int n = buffered();
    // A short result is cut to whole frames: 6 buffered with unit 4 gives 4.
    return n >= wanted ? wanted : n - n % unit;
}

void MBX610::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    // Without an enabled channel nothing comes.
    const int n = fill(false, size, m_handle.lchCount, timeoutMs, err);
    std::copy(m_freq.constBegin(), m_freq.constBegin() + n, buf);
    m_freq.remove(0, n);
    if (err.isSuccess())
        *received = n;
}

void MBX610::cntrGetData(DevInCntrData *values, int size, unsigned timeoutMs, int *received, AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    // Each frame adds k counter values per channel, against one frequency per channel in
    // adcGetData.
    const int n = fill(true, size, m_handle.lchCount * qMax(1, int(m_handle.k)), timeoutMs, err);
    for (int i = 0; i < n; ++i) {
        // Each word packs two 16-bit values: 0x00050003 gives hi 5 and lo 3.
        values[i].hi = quint16(m_cntr.at(i) >> 16);
        values[i].lo = quint16(m_cntr.at(i) & 0xFFFF);
    }
    m_cntr.remove(0, n);
    if (err.isSuccess())
        *received = n;
}

} // namespace Acq
