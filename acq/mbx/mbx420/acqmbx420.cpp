/*
 * Drives an MBX420 through its C library: streamed and cyclic output, single asynchronous points,
 * digital input and an echo of the output. Output and digital input share one hardware stream,
 * whose progress is in m_streamState; m_dacRunning and m_dinRunning tell who uses it, so the first
 * user starts it and the last one stops it. protConfigure fills the library config, arithPrepare
 * refreshes the generator amplitudes before a start, and outSyncSendData packs values into words
 * for m_sender. Input and echo words come back through m_receiver.
 */
#include "acq/mbx/mbx420/acqmbx420.h"

#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsyncmodeimplcycle.h"
#include "acq/devices/output/acqdevoutsyncmodeimplstream.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx420/acqmbx420config.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <climits>

namespace Acq {

namespace {
constexpr int asyncFlushMs = 100;
// protInDigStop gets no timeout from its caller and passes this one to stop.
constexpr int dinStopTimeoutMs = 30000;
constexpr int cyclePageStartWord = 0x30000;
constexpr int cyclePageStartTimeoutMs = 1000;
// Longest pause between two start checks, and so roughly how late a start may be noticed.
constexpr int startCheckSliceMs = 10;
} // namespace

MBX420::MBX420(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX420, new MBX420Config(), MBX420Info(),
                   {MBX420_Init, MBX420_IsOpened, MBX420_Close, MBX420_RecvInStreamData, MBX420_GetErrorString}, parent)
    , DevInSyncDig(this)
    , DevOutSync(this)
    , DevOutAsyncDac(this)
    , DevOutDacConverter(this)
    , m_sender(this)
{
    addModeImpl(new DevOutSyncModeImplCycle(this, this));
    addModeImpl(new DevOutSyncModeImplStream(this, this));
    DevOutDacConverter::updateTypeInfo(*devInfo());
}

// Capped at MBX420_MAX_DAC, so a channel below this count is a legal index into the library's
// per-channel arrays. Gives 0 when the type has no output info.
int MBX420::dacCount() const
{
    const DevOutInfo *out = devInfo()->typeInfo()->outInfo();
    return out ? qMin(out->outDacChannelsCnt(), int(MBX420_MAX_DAC)) : 0;
}

int MBX420::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX420_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    // The handle is asked instead of looking at code, so a module that opened but reported an
    // error still gets its info and fresh state. MBX420_IsOpened returns 0 for an open handle.
    if (MBX420_IsOpened(&m_handle) == 0) {
        const MBX420TypeInfo &type = MBX420TypeInfo::variant(m_handle.modification, m_handle.dacCount);
        setDevInfo(MBX420Info(&type, MBXApi::text(m_handle.serial, sizeof m_handle.serial), m_handle.fpgaVersion,
                              m_handle.pldVersion));
        // Asynchronous points carry all channels, so after opening, the first one sends 0 to each
        // channel not yet written.
        for (double &v : m_asyncValues)
            v = 0;
        m_doutWord = 0;
        m_dacRunning = false;
        m_dinRunning = false;
        m_streamState = StreamStopped;
    }
    return code;
}

int MBX420::moduleSend(const quint32 *data, int count, unsigned timeoutMs)
{
    return MBX420_Send(&m_handle, data, count, int(timeoutMs));
}

// Reads only once the stream is known to run. If the start is still pending at the timeout, for
// example while waiting for an external start, it returns 0 and the library is not asked for data.
int MBX420::moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs)
{
    bool started = false;
    const int code = startCheckWait(int(qMin<unsigned>(timeoutMs, INT_MAX)), &started);
    if (code != 0 || !started)
        return code;
    return MBXLibModule::moduleRecv(data, time, count, timeoutMs);
}

// Gives amplitude and offset for a channel fed by a hardware generator, or false for a signal type
// a generator can't make. It also changes a sine signal, which receives the generator's frequency
// through setGenParams.
bool MBX420::hardParams(const QSharedPointer<SignalConfig> &sig, int ch, double *amp, double *offs) const
{
    // An enabled channel without a signal outputs 0.
    if (!sig) {
        *amp = 0;
        *offs = 0;
        return true;
    }
    if (auto *sine = qobject_cast<AnalogSignalSinConfig *>(sig.data())) {
        *amp = sine->amp();
        *offs = sine->offs();
        const QSharedPointer<DeviceConfig> cfg = config();
        const auto *mcfg = qobject_cast<const MBX420Config *>(cfg.data());
        const int gen = mcfg ? mcfg->mbx420OutConfig()->hardSrcNum(ch) : 0;
        sine->setGenParams(arithFreq(gen), 0);
        return true;
    }
    // A constant is expressed as a generator output with no swing: a level of 2.5 gives amplitude
    // 0 and offset 2.5.
    if (auto *level = qobject_cast<AnalogSignalConstConfig *>(sig.data())) {
        *amp = 0;
        *offs = level->amp();
        return true;
    }
    return false;
}

// Edits the library config in place from the output, input and sync items and then applies it with
// MBX420_Configure. The output rate has to be settled before the generator steps, which are
// computed from it. If a step fails after the copy in old was taken, that copy is put back, so the
// handle does not keep a half-filled config.
void MBX420::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX420Config *mcfg = configOf<MBX420Config>(cfg, err);
    if (!mcfg)
        return;
    QMutexLocker lock(&m_mutex);
    const MBX420OutConfig *out = mcfg->mbx420OutConfig();
    const MBX420InConfig *in = mcfg->mbx420InConfig();
    const MBX420SyncConfig *sync = mcfg->mbx420SyncConfig();
    // A running stream is stopped before its config changes; if the stop fails, the config stays
    // untouched.
    if (m_handle.streamRunning) {
        makeError(MBX420_Stop(&m_handle, 0), err);
        if (err.isSuccess())
            m_streamState = StreamStopped;
    }
    if (!err.isSuccess())
        return;
    const MBX420_CONFIG old = m_handle.config;
    MBX420_CONFIG &lib = m_handle.config;

    // Synchronous streaming defaults to format 1 and a cycle to format 0. Outside synchronous mode
    // the points still go through the stream, in format 0. An explicit 20 or 24 bit choice below
    // overrides these defaults.
    if (out->syncModeEnabled()) {
        const quint8 stream = out->outSyncRamMode() == DevOutSyncConfig::RamModeStream ? 1 : 0;
        lib.stream = stream;
        lib.dataFormat = stream;
    } else {
        lib.stream = 1;
        lib.dataFormat = 0;
    }
    if (out->dataFmt() == MBX420OutConfig::DataFmt20)
        lib.dataFormat = 1;
    else if (out->dataFmt() == MBX420OutConfig::DataFmt24)
        lib.dataFormat = 0;
    // The bits switch features off: both features disabled give 1 + 256 = 257, both enabled give
    // 0.
    lib.flags = quint16((out->afcCorEnabled() ? 0 : 1) + (out->periodicStatusEnabled() ? 0 : 256));
    lib.startMode = 0;
    // The master or slave role counts only when external start is on; otherwise the start mode
    // stays 0.
    if (out->outSyncExtStart()) {
        if (sync->startMode() == MBX420SyncConfig::StartMaster)
            lib.startMode = 1;
        else if (sync->startMode() == MBX420SyncConfig::StartSlave)
            lib.startMode = 2;
    }
    lib.slaveSrc = sync->slaveSrc() == MBX420SyncConfig::SlaveDi2Fall ? 1 : 0;
    // Receives the rate the module really reaches, which may differ from the configured one and is
    // the base for the phase steps below.
    double outFreq = out->outSyncGenFreq();
    makeError(MBX420_FillOutFreq(&lib, out->outSyncGenFreq(), &outFreq), err);
    // There is one input mode at a time, so enabled digital input takes precedence over the echo.
    if (in->inDigSyncEnabled()) {
        lib.inMode = MBX420_IN_DI;
        lib.diMode = quint8((in->inDigChEnabled(0) ? 1 : 0) | (in->inDigChEnabled(1) ? 2 : 0));
        if (err.isSuccess())
            makeError(MBX420_FillDIAcqFreq(&lib, in->inDigFreq(), nullptr), err);
    } else if (out->outSyncEchoEnabled()) {
        lib.inMode = MBX420_IN_ECHO;
        lib.echoChannel = quint8(out->echoChannel());
    } else {
        lib.inMode = MBX420_IN_NONE;
    }

    const int cnt = dacCount();
    const bool syncMode = out->syncModeEnabled();
    // Outside synchronous mode each channel is enabled, because an asynchronous point carries
    // values for all of them.
    auto chEnabled = [&](int ch) {
        return !syncMode || (out->outDacChSyncModeEnabled(ch) && out->outSyncDacChEnabled(ch));
    };
    auto isHard = [&](int ch) { return out->outDacChGenMode(ch) == DevOutSyncConfig::GenModeHard; };

    // Each generator follows the sine of the lowest enabled "hard" channel that names it.
    for (int g = 0; g < MBX420_ARITH_GENS; ++g) {
        m_arithFreq[g] = 0;
        m_arithPhase[g] = 0;
        for (int ch = 0; ch < cnt; ++ch) {
            if (!chEnabled(ch) || !isHard(ch) || out->hardSrcNum(ch) != g)
                continue;
            if (const auto *sine = qobject_cast<const AnalogSignalSinConfig *>(dacSignal(ch).data())) {
                m_arithFreq[g] = sine->freq();
                m_arithPhase[g] = sine->phase();
            }
            // Leaves the search even if the signal was no sine. The generator then stays at
            // frequency 0, and later channels naming it are not looked at. Channels sharing a
            // generator thus share its frequency and phase, but keep their own amplitude and
            // offset.
            break;
        }
    }
    for (int g = 0; g < MBX420_ARITH_GENS && err.isSuccess(); ++g) {
        // Degrees the generator advances per output point: 1000 Hz at 100000 points per second
        // gives 3.6. A rate of 0 gives step 0 instead of a division by zero.
        const double step = outFreq > 0 ? m_arithFreq[g] * 360.0 / outFreq : 0;
        makeError(MBX420_FillArithPhaseDegree(step, &lib.arithPhaseStep[g]), err);
        if (err.isSuccess())
            makeError(MBX420_FillArithPhaseDegree(m_arithPhase[g], &lib.arithInitPhase[g]), err);
    }

    // Runs over all library channels rather than cnt, so that those the module doesn't have are
    // explicitly disabled.
    for (int ch = 0; ch < MBX420_MAX_DAC && err.isSuccess(); ++ch) {
        lib.dacEnabled[ch] = 0;
        lib.dacSource[ch] = 0;
        if (ch >= cnt)
            continue;
        lib.dacRange[ch] = quint8(out->outDacChRangeNum(ch));
        if (!chEnabled(ch))
            continue;
        lib.dacEnabled[ch] = 1;
        if (!isHard(ch))
            continue;
        const int num = out->hardSrcNum(ch);
        const int src = out->hardSrcOut(ch);
        if (num < 0 || num > 3 || (src != MBX420OutConfig::HardSrcSin && src != MBX420OutConfig::HardSrcCos)) {
            makeError(MBX420_ERR_ARITH_SRC, err);
            break;
        }
        // Source 0, set above, means no generator. Each generator then has two numbers, sine
        // first: generator 0 gives 1 and 2, generator 3 gives 7 and 8.
        lib.dacSource[ch] = quint8(2 * num + (src == MBX420OutConfig::HardSrcSin ? 1 : 2));
        double amp = 0, offs = 0;
        if (!hardParams(dacSignal(ch), ch, &amp, &offs)) {
            err.keepFirst(StdErrors::signalTypeNotSupported());
            break;
        }
        m_handle.arithAmp[ch] = amp;
        m_handle.arithOffset[ch] = offs;
    }
    if (err.isSuccess())
        makeError(MBX420_Configure(&m_handle), err);
    if (!err.isSuccess())
        m_handle.config = old;
}

// Hands the library the present amplitude and offset of the enabled hardware channels, so that
// signal changes made after protConfigure count at the next start. The phase step and initial
// phase are not recomputed here. The caller holds m_mutex.
void MBX420::arithPrepare(AcqError &err)
{
    const QSharedPointer<DeviceConfig> cfg = config();
    const auto *mcfg = qobject_cast<const MBX420Config *>(cfg.data());
    if (!mcfg)
        return;
    const MBX420OutConfig *out = mcfg->mbx420OutConfig();
    const int cnt = dacCount();
    for (int ch = 0; ch < cnt && err.isSuccess(); ++ch) {
        if (!m_handle.config.dacEnabled[ch] || out->outDacChGenMode(ch) != DevOutSyncConfig::GenModeHard)
            continue;
        double amp = 0, offs = 0;
        if (hardParams(dacSignal(ch), ch, &amp, &offs))
            makeError(MBX420_SetArithAmp(&m_handle, ch, amp, offs), err);
    }
}

void MBX420::protOutSyncGenPrepare(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    arithPrepare(err);
}

void MBX420::protOutSyncGenStop(int timeoutMs, AcqError &err)
{
    stop(timeoutMs, &m_dacRunning, err);
}

// Adds a user to the shared stream; the caller holds m_mutex. Only a stopped stream gets a start
// request, and a second user merely sets its flag. After a failure the flag is left as it was, so
// a failed start does not count as a user. The request is not waited for here; startCheck
// completes it.
void MBX420::streamStart(bool *flag, AcqError &err)
{
    if (m_streamState == StreamStopped) {
        arithPrepare(err);
        if (!err.isSuccess())
            return;
        const int code = MBX420_StreamStartRequest(&m_handle, 0);
        makeError(code, err);
        if (code != 0)
            return;
        m_streamState = StreamStartRequested;
    }
    *flag = true;
}

// Makes one short try to move a requested start on to running. It takes m_mutex for this try
// alone, so a stop can get in between two tries.
int MBX420::startCheck(bool *started)
{
    QMutexLocker lock(&m_mutex);
    *started = false;
    if (m_streamState == StreamRunning) {
        *started = true;
        return 0;
    }
    if (m_streamState != StreamStartRequested)
        return 0;
    const int code = MBX420_StreamStartWaitDone(&m_handle, 1);
    if (code == 0) {
        m_streamState = StreamRunning;
        *started = true;
        return 0;
    }
    // Not done yet is no failure: the caller gets 0 with started still false.
    return code == MBX420_ERR_NOT_DONE ? 0 : code;
}

// Checks at least once, even with a timeout of 0, and sleeps without holding the lock. With 25 ms
// the requested sleeps are 10, 10 and at most 5 ms. Running out of time returns 0, so callers must
// look at started too.
int MBX420::startCheckWait(int timeoutMs, bool *started)
{
    QElapsedTimer clock;
    clock.start();
    int code = startCheck(started);
    while (code == 0 && !*started) {
        // The time left is read once: a second reading could lie past the limit.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        QThread::msleep(ulong(qMin<qint64>(startCheckSliceMs, left)));
        code = startCheck(started);
    }
    return code;
}

// Takes one user off the stream and halts the hardware only when the other is gone as well. If
// output stops while input runs, m_dacRunning is cleared and the stream goes on until
// protInDigStop.
void MBX420::stop(int timeoutMs, bool *flag, AcqError &err)
{
    // Both users stop under the mutex, so exactly one of two stops at once sees the other's flag cleared.
    const bool dac = flag == &m_dacRunning;
    QMutexLocker guard(&m_mutex);
    *flag = false;
    // Words still waiting get one last send; the rest is dropped, so it can't slip into the output
    // after the next start.
    if (dac && m_sender.hasUnsent()) {
        m_sender.send(nullptr, 0, timeoutMs, err);
        m_sender.drop();
    }
    const bool otherUser = dac ? m_dinRunning : m_dacRunning;
    if (m_streamState == StreamStopped || otherUser)
        return;
    const int code = MBX420_StopWithTout(&m_handle, 0, timeoutMs);
    makeError(code, err);
    // After a failed stop the state stays as it was, so a later stop tries again.
    if (code == 0)
        m_streamState = StreamStopped;
}

// Packs a block of DAC values and digital words and passes it to the sender. Leftovers of earlier
// blocks go first to keep the order; if pushBeforeNew returns false, the new block is not taken.
void MBX420::outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount,
                             int timeoutMs, AcqError &err)
{
    if (!m_sender.pushBeforeNew(timeoutMs, err))
        return;
    // Format 1 needs one word per value and the other two: 8 DAC values and 1 digital word make 9
    // or 18 words.
    const int w = m_handle.config.dataFormat == 1 ? 1 : 2;
    const int count = (dacCount + digCount) * w;
    // The buffer only grows, so blocks of a steady size cause no further allocation.
    if (m_words.size() < size_t(count))
        m_words.resize(size_t(count));
    const QSharedPointer<DeviceConfig> cfg = config();
    const auto *mcfg = qobject_cast<const MBX420Config *>(cfg.data());
    const int physical = mcfg && mcfg->mbx420OutConfig()->rawCodeMode() ? 0 : 1;
    const int code = MBX420_PrepareData(&m_handle, dacValues, dacCount, digWords, digCount, physical, m_words.data(),
                                        count);
    if (code != 0) {
        makeError(code, err);
        Log::instance()->error(QCoreApplication::translate("Acq::MBX420", "Prepare data error"), err, this);
        return;
    }
    m_sender.setFrameSize(count);
    m_sender.send(m_words.data(), count, timeoutMs, err);
}

void MBX420::outSyncSendUnsentData(int timeoutMs, AcqError &err)
{
    m_sender.send(nullptr, 0, timeoutMs, err);
}

void MBX420::outSyncDropUnsentData(AcqError &)
{
    m_sender.drop();
}

void MBX420::outStreamStart(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    streamStart(&m_dacRunning, err);
}

// False without an error means that the time ran out while the start was still pending.
bool MBX420::outStreamStartWait(int timeoutMs, AcqError &err)
{
    bool started = false;
    makeError(startCheckWait(timeoutMs, &started), err);
    return started && err.isSuccess();
}

void MBX420::outStreamStop(int timeoutMs, AcqError &err)
{
    stop(timeoutMs, &m_dacRunning, err);
}

// A point takes one word per DAC signal and one more for all digital signals together: 3 DAC
// signals with digital output divide cycleMemoryWords by 4. Without signals the result is 0.
int MBX420::outCycleMaxPoints(const DevOutSyncGenerator &generator) const
{
    const int n = generator.dacSignals().size() + (generator.digSignals().isEmpty() ? 0 : 1);
    return n > 0 ? cycleMemoryWords / n : 0;
}

void MBX420::outCycleLoadStart(const DevOutSyncGenerator &generator, int, AcqError &err)
{
    // The page start word goes out as a digital word of its own only when the cycle has no digital
    // signals.
    if (!generator.digSignals().isEmpty())
        return;
    const quint32 word = cyclePageStartWord;
    outSyncSendData(nullptr, 0, &word, 1, cyclePageStartTimeoutMs, err);
}

// Asks for the switch to the loaded page and leaves the waiting to outCycleStartWait. A stream
// that already runs keeps its state, since only the page changes.
void MBX420::outCycleStart(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    arithPrepare(err);
    if (!err.isSuccess())
        return;
    const int code = MBX420_SwitchCyclePageRequest(&m_handle, 0);
    makeError(code, err);
    if (code != 0)
        return;
    if (m_streamState != StreamRunning)
        m_streamState = StreamStartRequested;
    m_dacRunning = true;
}

bool MBX420::outCycleStartWait(int timeoutMs, AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    const int code = MBX420_SwitchCyclePageWaitDone(&m_handle, timeoutMs);
    if (code == 0) {
        m_streamState = StreamRunning;
        return true;
    }
    // A switch still pending is reported by the false result alone, so the caller can wait again.
    if (code != MBX420_ERR_NOT_DONE)
        makeError(code, err);
    return false;
}

void MBX420::outCycleStop(int timeoutMs, AcqError &err)
{
    stop(timeoutMs, &m_dacRunning, err);
}

// Counting starts anew here, so the targets given to outSyncEchoWait are totals since this call.
void MBX420::outSyncEchoStart(AcqError &)
{
    m_echoCount = 0;
    m_receiver->start(1, 1);
}

void MBX420::outSyncEchoWait(quint64 targetPoints, int timeoutMs, quint64 *reachedPoints, AcqError &err)
{
    if (targetPoints > m_echoCount) {
        const quint32 *data = nullptr;
        int count = 0;
        // Asks only for what is missing, one word per point. With target 1000 and 400 already
        // counted it requests 600; if 250 arrive, 650 are reported.
        m_receiver->recvFrames(int(qMin<quint64>(targetPoints - m_echoCount, quint64(INT_MAX / 2))),
                               unsigned(timeoutMs), &data, &count, err);
        if (err.isSuccess())
            m_echoCount += quint64(count);
    }
    *reachedPoints = m_echoCount;
}

// Sends a complete point, with the remembered values of the channels that did not change, and then
// starts the stream if it isn't running. Neither user flag is set by this, so the next stop from
// either side also ends a stream started here.
void MBX420::asyncPointSend(AcqError &err)
{
    const quint32 dout = m_doutWord;
    outSyncSendData(m_asyncValues, dacCount(), &dout, 1, 0, err);
    outSyncFlush(asyncFlushMs, err);
    if (!err.isSuccess())
        return;
    QMutexLocker lock(&m_mutex);
    if (m_handle.streamRunning)
        return;
    const int code = MBX420_StreamStart(&m_handle, 0);
    makeError(code, err);
    // A later input start finds the stream running and joins it.
    if (code == 0)
        m_streamState = StreamRunning;
}

void MBX420::outAsyncDacRaw(int ch, double value, AcqError &err)
{
    if (ch >= 0 && ch < MBX420_MAX_DAC)
        m_asyncValues[ch] = value;
    asyncPointSend(err);
}

void MBX420::outAsyncDig(quint32 value, quint32 keepMask, AcqError &err)
{
    // Bits set in keepMask keep their old state. With 0x0F stored, mask 0x0C and value 0x01 the
    // result is 0x0D.
    m_doutWord = (keepMask & m_doutWord) | (value & ~keepMask);
    asyncPointSend(err);
}

void MBX420::inAsyncDig(unsigned *word, AcqError &err)
{
    quint8 value = 0;
    const int code = MBX420_DIAsyncIn(&m_handle, &value);
    makeError(code, err);
    // After a failed read the caller's word is left unchanged.
    if (code == 0)
        *word = value;
}

void MBX420::protInDigStart(AcqError &err)
{
    {
        // The lock ends with this block, before the receiver starts, because moduleRecv takes the
        // same lock through startCheck.
        QMutexLocker lock(&m_mutex);
        streamStart(&m_dinRunning, err);
    }
    if (err.isSuccess())
        m_receiver->start(1, 1);
}

void MBX420::protInDigStop(AcqError &err)
{
    stop(dinStopTimeoutMs, &m_dinRunning, err);
}

void MBX420::inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err)
{
    const quint32 *data = nullptr;
    int count = 0;
    m_receiver->recvFrames(size, timeoutMs, &data, &count, err);
    // On an error neither words nor received is written.
    if (!err.isSuccess())
        return;
    for (int i = 0; i < count; ++i)
        words[i] = data[i];
    *received = count;
}

} // namespace Acq
