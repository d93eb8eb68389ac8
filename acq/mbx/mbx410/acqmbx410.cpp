/*
 * Drives the MBX410 output module through its library handle, for synchronous output (stream or
 * cycle) and for single asynchronous values. Both ways of output end in outSyncSendData(), which
 * converts values to module words and gives them to m_sender. m_configured tells whether the
 * module has been reset and configured since its last start: a load relies on it so that the
 * following start() does not reset the module and lose the data already sent.
 */
#include "acq/mbx/mbx410/acqmbx410.h"

#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsyncmodeimplcycle.h"
#include "acq/devices/output/acqdevoutsyncmodeimplstream.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx410/acqmbx410config.h"
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"

#include <QCoreApplication>

namespace Acq {

namespace {
constexpr int cycleMemoryWords = 2097151;
constexpr int asyncFlushMs = 100;
} // namespace

MBX410::MBX410(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX410, new MBX410Config(), MBX410Info(),
                   {MBX410_Init, MBX410_IsOpened, MBX410_Close, MBX410_Recv, MBX410_GetErrorString}, parent)
    , DevOutAsyncDac(this)
    , DevOutDacConverter(this)
    , m_sender(this)
    , m_sync(this)
{
    // The two modes are registered before updateTypeInfo(), so m_sync already knows them when it
    // receives the type.
    m_sync.addModeImpl(new DevOutSyncModeImplCycle(this, this));
    m_sync.addModeImpl(new DevOutSyncModeImplStream(this, this));
    DevOutDacConverter::updateTypeInfo(*devInfo());
    m_sync.updateTypeInfo(*devInfo());
}

int MBX410::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX410_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code == 0)
        code = MBX410_TestEEPROM(&m_handle);
    if (code != 0)
        return code;
    // The values remembered for asynchronous output start from zero after each open, not from
    // those of an earlier session.
    for (double &v : m_asyncValues)
        v = 0;
    m_configured = false;
    // The variant is known only after opening, from the DAC count in the handle: 4 selects
    // typeInfo4(), any other count the default type.
    const MBX410TypeInfo *type =
        m_handle.dacCount == 4 ? &MBX410TypeInfo::typeInfo4() : &MBX410TypeInfo::defaultTypeInfo();
    setDevInfo(MBX410Info(type, MBXApi::text(m_handle.serial, sizeof m_handle.serial),
                          MBXApi::text(m_handle.fpgaVersion, sizeof m_handle.fpgaVersion)));
    return 0;
}

int MBX410::moduleSend(const quint32 *data, int count, unsigned timeoutMs)
{
    return MBX410_Send(&m_handle, data, count, int(timeoutMs));
}

void MBX410::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX410Config *mcfg = configOf<MBX410Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX410OutConfig *out = mcfg->mbx410OutConfig();
    // A running DAC is stopped first, and the handle is saved after that, so the copy reflects the
    // stopped state.
    if (m_handle.dacRunning)
        makeError(MBX410_DACStop(&m_handle), err);
    if (!err.isSuccess())
        return;
    // A failed configure leaves the handle with the settings it had.
    const MBX410_HANDLE old = m_handle;
    const bool sync = out->syncModeEnabled();
    m_handle.ringMode = sync && out->outSyncRamMode() == DevOutSyncConfig::RamModeCycle ? 1 : 0;
    m_handle.extStart = out->extStartEnabled() && sync ? 1 : 0;
    m_handle.flag = 1;
    m_handle.echo = out->outSyncEchoEnabled() ? 1 : 0;
    const int cnt = qMin(devInfo()->typeInfo()->outInfo()->outDacChannelsCnt(), int(MBX410_MAX_CHANNELS));
    int n = 0;
    for (int ch = 0; ch < cnt; ++ch) {
        // Without synchronous mode all channels enter the table, so that asynchronous output can
        // reach each of them. Channel numbers passed to the library start at 1.
        if (!sync || out->outSyncDacChEnabled(ch))
            m_handle.lchTable[n++] = MBX410_CreateLChannel(ch + 1, out->outDacChRangeNum(ch) != 0 ? 1 : 0);
    }
    m_handle.lchCount = quint8(n);
    // The divisor search needs the channel count n, so it can run only after the table is built.
    makeError(MBX410_FindDacFreqDivisor(out->outSyncGenFreq(), n, &m_handle.freqDivisor, nullptr), err);
    if (err.isSuccess())
        makeError(MBX410_Reset(&m_handle), err);
    if (err.isSuccess())
        makeError(MBX410_Config(&m_handle), err);
    if (err.isSuccess()) {
        m_configured = true;
        return;
    }
    // The failure may have come after the reset, so the module cannot be taken as configured; the
    // next start has to do it again.
    m_configured = false;
    restoreHandle(old, &MBX410_HANDLE::dacRunning);
}

void MBX410::resetAndConfigure(AcqError &err)
{
    if (m_configured)
        return;
    makeError(MBX410_Reset(&m_handle), err);
    if (err.isSuccess())
        makeError(MBX410_Config(&m_handle), err);
    if (err.isSuccess())
        m_configured = true;
}

void MBX410::start(AcqError &err)
{
    resetAndConfigure(err);
    if (!err.isSuccess())
        return;
    const int code = MBX410_DACStart(&m_handle);
    makeError(code, err);
    // A start uses up the configuration: the next start() or cycle load resets and configures the
    // module anew.
    if (code == 0)
        m_configured = false;
}

// Unsent words get one attempt within the timeout and what remains is dropped. The stop request
// follows even if that attempt failed. The response is awaited only when the request succeeded.
void MBX410::stop(int timeoutMs, AcqError &err)
{
    if (m_sender.hasUnsent()) {
        m_sender.send(nullptr, 0, timeoutMs, err);
        m_sender.drop();
    }
    m_receiver->clear();
    int code = MBX410_DACStopRequest(&m_handle);
    if (code == 0)
        code = MBX410_DACStopResponseWait(&m_handle, timeoutMs);
    makeError(code, err);
}

void MBX410::outSyncSendData(const double *dacValues, int dacCount, const quint32 *, int, int timeoutMs,
                             AcqError &err)
{
    // The remainder of the previous block must go out first to keep the order of the data. If it
    // cannot, the new block is not accepted.
    if (!m_sender.pushBeforeNew(timeoutMs, err))
        return;
    // The buffer only grows, so repeated blocks of the same size need no new allocation.
    if (m_words.size() < size_t(dacCount))
        m_words.resize(size_t(dacCount));
    const int code = MBX410_ProcessData(&m_handle, dacValues, m_words.data(), dacCount, 1);
    if (code != 0) {
        makeError(code, err);
        Log::instance()->error(QCoreApplication::translate("Acq::MBX410", "Prepare data error"), err, this);
        return;
    }
    m_sender.setFrameSize(dacCount);
    m_sender.send(m_words.data(), dacCount, timeoutMs, err);
}

void MBX410::outSyncSendUnsentData(int timeoutMs, AcqError &err)
{
    m_sender.send(nullptr, 0, timeoutMs, err);
}

void MBX410::outSyncDropUnsentData(AcqError &)
{
    m_sender.drop();
}

// The cycle memory is shared by all signals: 4 signals leave 2097151 / 4 = 524287 points each.
// Without signals the result is 0, which also avoids dividing by zero.
int MBX410::outCycleMaxPoints(const DevOutSyncGenerator &generator) const
{
    const int signalCnt = generator.dacSignals().size();
    return signalCnt > 0 ? cycleMemoryWords / signalCnt : 0;
}

void MBX410::outCycleLoadStart(const DevOutSyncGenerator &, int, AcqError &err)
{
    if (m_handle.dacRunning)
        MBX410_DACStop(&m_handle);
    // Only a reset empties the cycle memory: a load after one that never started must not append to it.
    m_configured = false;
    resetAndConfigure(err);
}

void MBX410::outCycleSwitch(AcqError &err)
{
    err.keepFirst(StdErrors::featureNotSupported());
}

void MBX410::outSyncEchoStart(AcqError &)
{
    m_echoCount = 0;
    const QSharedPointer<DeviceConfig> cfg = config();
    const DevOutSyncConfig *out = cfg ? cfg->outSyncConfig() : nullptr;
    const int cnt = out ? qMin(devInfo()->typeInfo()->outInfo()->outDacChannelsCnt(), int(MBX410_MAX_CHANNELS)) : 0;
    int k = 0;
    for (int ch = 0; ch < cnt; ++ch) {
        if (out->outDacChSyncModeEnabled(ch) && out->outSyncDacChEnabled(ch))
            ++k;
    }
    // A frame is one word per enabled synchronous channel. At least 1 is used, also without a
    // configuration, so the frame size is not zero.
    m_receiver->start(qMax(k, 1), qMax(k, 1));
}

void MBX410::outSyncEchoWait(quint64 targetPoints, int timeoutMs, quint64 *reachedPoints, AcqError &err)
{
    const int frame = m_receiver->frameWords();
    // The test keeps the unsigned subtraction from wrapping when the target is already reached.
    // With target 1000, 400 points counted and 2 channels, 600 * 2 = 1200 words are requested. The
    // request is capped at INT_MAX / 2, so a very distant target can take several calls.
    if (targetPoints > m_echoCount && frame > 0) {
        const quint64 words = (targetPoints - m_echoCount) * quint64(frame);
        const quint32 *data = nullptr;
        int count = 0;
        m_receiver->recvFrames(int(qMin<quint64>(words, quint64(INT_MAX / 2))), unsigned(timeoutMs), &data, &count,
                               err);
        if (err.isSuccess())
            m_echoCount += quint64(count / frame);
    }
    *reachedPoints = m_echoCount;
}

// A point carries a value for each logical channel, so changing one output means sending all of
// them again. m_asyncValues keeps the others at their last value.
void MBX410::outAsyncDacRaw(int ch, double value, AcqError &err)
{
    if (ch >= 0 && ch < MBX410_MAX_CHANNELS)
        m_asyncValues[ch] = value;
    const int n = qMin(int(m_handle.lchCount), int(MBX410_MAX_CHANNELS));
    double point[MBX410_MAX_CHANNELS];
    for (int i = 0; i < n; ++i) {
        // The low four bits of a table entry hold the channel number counted from 1: a value of 3
        // there selects m_asyncValues[2].
        const int lch = int(m_handle.lchTable[i] & 0xF) - 1;
        point[i] = lch >= 0 && lch < MBX410_MAX_CHANNELS ? m_asyncValues[lch] : 0;
    }
    outSyncSendData(point, n, nullptr, 0, 0, err);
    outSyncFlush(asyncFlushMs, err);
    // The DAC is started only after the point was sent and flushed, so it has data from the
    // beginning. Later calls find it running and just send.
    if (err.isSuccess() && !m_handle.dacRunning)
        start(err);
}

} // namespace Acq
