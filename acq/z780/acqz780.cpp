/*
 * Drives one device through a single library handle: open, configure, stream in and out, and
 * asynchronous I/O. ADC and digital-input words arrive in one receive, which recvStreams splits
 * into two pending buffers for adcGetData and inDigGetData to empty. ADC, digital inputs and
 * output share one library start and stop, tracked by the bits of m_users under the stream mutex.
 * Input streams are enabled in the pre-start calls and output streams in setupOutStreams, before
 * the start. Output passes through sendWords, which keeps words the library did not accept for the
 * next attempt.
 */
#include "acq/z780/acqz780.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsyncmodeimplcycle.h"
#include "acq/devices/output/acqdevoutsyncmodeimplstream.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780typeinfo.h"
#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"

#include <QFile>
#include <QTextCodec>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Acq {

namespace {

// Moves the first n pending values to out and shifts the rest down; n.
template <typename T, typename Out>
int takePending(std::vector<T> &buf, int &pending, int n, Out *out)
{
    // n must not exceed pending. The vector keeps its size and only the count shrinks, so the
    // space is reused by the next receive.
    if (n <= 0)
        return 0;
    std::copy(buf.begin(), buf.begin() + n, out);
    // With 10 pending and n = 8, values 8 and 9 move to places 0 and 1 and pending becomes 2. The
    // ranges may overlap, which is fine for std::copy because the target starts before the source.
    std::copy(buf.begin() + n, buf.begin() + pending, buf.begin());
    pending -= n;
    return n;
}

const DeviceInterface &ifaceOf(const Z780_DEV_RECORD &record)
{
    switch (record.iface) {
    case Z780_IFACE_PCIE:
        return DeviceInterfaces::pcie();
    case Z780_IFACE_USB:
        return DeviceInterfaces::usb();
    case Z780_IFACE_ETH:
        return DeviceInterfaces::ethernet();
    default:
        return DeviceInterfaces::unknown();
    }
}

// Modes 0 and 2 pass unchanged, and every other value, known or not, becomes 1.
int mapChMode(int mode)
{
    return mode == 0 ? 0 : mode == 2 ? 2 : 1;
}

// The configured mode is an index into the table: 4 becomes 6 and 12 becomes 8. A mode outside 0
// to 13 falls back to 0 instead of reading past the table.
int mapSyncMode(int mode)
{
    static const int table[] = {0, 1, 2, 3, 6, 7, 2, 3, 6, 7, 10, 11, 8, 9};
    return mode >= 0 && mode < int(sizeof table / sizeof table[0]) ? table[mode] : 0;
}

} // namespace

// Creates the library handle without opening the device; protOpen does that from the stored
// record.
z780::z780(const Z780_DEV_RECORD &record, const DeviceInfo &info)
    : Device(new z780Config(), info, ifaceOf(record))
    , DevAdc(this, 32)
    , DevOutSync(this)
    , DevOutAsyncDac(this)
    , DevInSyncDig(this)
    , DevOutDacConverter(this)
    , m_record(record)
    , m_handle(Z780_Create(nullptr))
{
    DevOutDacConverter::updateTypeInfo(*devInfo());
    addModeImpl(new DevOutSyncModeImplStream(this, this));
    addModeImpl(new DevOutSyncModeImplCycle(this, this));
}

// The object owns both the handle and its current record, so both are released here.
z780::~z780()
{
    Z780_Free(m_handle);
    Z780_FreeDevRecordList(&m_record, 1);
}

// The old record must be released before the assignment overwrites it, as nothing would refer to
// it afterwards.
void z780::setDevRecord(const Z780_DEV_RECORD &record)
{
    Z780_FreeDevRecordList(&m_record, 1);
    m_record = record;
}

namespace {
// The library's codes with texts of our own: the library answers in Russian only, these follow the language.
struct LibText
{
    int code;
    const char *text;
};

// The context string must stay equal to the class's full name, or tr() in libError would not find
// the translations. The order of the entries does not matter, since the search compares codes.
const LibText kLibTexts[] = {
    {Z780_ERR_FAILED, QT_TRANSLATE_NOOP("Acq::z780", "Operation failed")},
    {Z780_ERR_NOT_SUPPORTED, QT_TRANSLATE_NOOP("Acq::z780", "Function is not supported by the device")},
    {Z780_ERR_PARAM, QT_TRANSLATE_NOOP("Acq::z780", "Invalid parameter")},
    {Z780_ERR_NOT_OPENED, QT_TRANSLATE_NOOP("Acq::z780", "Device is not opened")},
    {Z780_ERR_NO_DEVICE, QT_TRANSLATE_NOOP("Acq::z780", "Device is not found")},
    {Z780_ERR_BUSY, QT_TRANSLATE_NOOP("Acq::z780", "Device is already opened")},
    {Z780_ERR_TIMEOUT, QT_TRANSLATE_NOOP("Acq::z780", "Wait time-out exceeded")},
    {Z780_ERR_STATE, QT_TRANSLATE_NOOP("Acq::z780", "Operation is not allowed while streams are running")},
    {Z780_ERR_CYCLE_SIZE, QT_TRANSLATE_NOOP("Acq::z780", "Cycle size exceeds the device memory")},
    {Z780_ERR_CONN_LOST, QT_TRANSLATE_NOOP("Acq::z780", "Connection to the device is lost")},
    {Z780_ERR_AUTH, QT_TRANSLATE_NOOP("Acq::z780", "Invalid password")},
    {Z780_ERR_FIRMWARE, QT_TRANSLATE_NOOP("Acq::z780", "Firmware loading error")},
    {Z780_ERR_DATA, QT_TRANSLATE_NOOP("Acq::z780", "Invalid data")},
    {Z780_ERR_UNSUP_FEATURE, QT_TRANSLATE_NOOP("Acq::z780", "Pull-up resistors are not supported")},
    {Z780_ERR_OVERFLOW, QT_TRANSLATE_NOOP("Acq::z780", "Input buffer overflow")},
};
} // namespace

// The text is translated at the time of the call. With a step the result reads, for example,
// "Setup adc frequency: Invalid parameter"; without one it is the library text alone.
AcqError z780::libError(int code, const QString &step)
{
    const auto own = std::find_if(std::begin(kLibTexts), std::end(kLibTexts),
                                  [code](const LibText &t) { return t.code == code; });
    // A code of no text of ours keeps the library's (decoded from Windows-1251).
    const QString lib = own != std::end(kLibTexts)
                            ? tr(own->text)
                            : AcqError::codec1251()->toUnicode(Z780_GetErrorString(code));
    return AcqError(code, step.isEmpty() ? lib : step + QStringLiteral(": ") + lib, QStringLiteral("z780"));
}

// Falls back to the base type when the device has no type of this family, so callers can use the
// reference without a check.
const z780TypeInfo &z780::typeInfo() const
{
    const auto *type = dynamic_cast<const z780TypeInfo *>(devTypeInfo());
    return type ? *type : z780TypeInfo::baseTypeInfo();
}

QString z780::location() const
{
    // strnlen stops at the end of the array, so a location that fills it without a terminating
    // zero is not read beyond its end.
    return QString::fromUtf8(m_record.location, int(strnlen(m_record.location, sizeof m_record.location)));
}

// While streams run, the device counts as connected and its flash is left alone. Otherwise reading
// one byte from address 0 is the test: it succeeds only if the device answers.
bool z780::checkConnection()
{
    if (!m_opened)
        return false;
    if (Z780_IsRunning(m_handle) == 0)
        return true;
    uint8_t byte = 0;
    return Z780_FlashRead(m_handle, 0, &byte, 1) == 0;
}

// Lifecycle ------------------------------------------------------------------------------------------------

void z780::protOpen(int, AcqError &err)
{
    int code = Z780_OpenByDevRecord(m_handle, &m_record);
    Z780_DEV_INFO info;
    // Cleared first so that no field is left uninitialised, whatever the library fills in.
    std::memset(&info, 0, sizeof info);
    if (code == 0)
        code = Z780_GetDevInfo(m_handle, &info);
    if (code != 0) {
        // Reached also when the device opened but its information could not be read, so the handle
        // must be closed again here.
        Z780_Close(m_handle);
        err.keepFirst(libError(code));
        return;
    }
    // Stream flags and users belong to one session; bits left from an earlier one would make
    // startStreams believe that the library is already running.
    m_adcEnabled = m_dinEnabled = false;
    m_outMask = 0;
    m_users = 0;
    m_opened = true;
    // The model's subclass builds the object and the unique_ptr frees it once setDevInfo has
    // returned.
    const std::unique_ptr<z780Info> devinfo(createDevInfo(info));
    setDevInfo(*devinfo);
}

void z780::protClose(AcqError &err)
{
    const int code = Z780_Close(m_handle);
    if (code != 0)
        err.keepFirst(libError(code));
    // The device counts as closed even if the library reported a failure, and no stream user
    // survives.
    m_opened = false;
    m_users = 0;
}

// Sends the whole configuration in a fixed sequence that stops at the first failure.
// Z780_Configure comes last, after all parameters are set, and the error names the step that
// failed.
void z780::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    auto *zc = qobject_cast<z780Config *>(cfg.data());
    if (!zc) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    const z780TypeInfo &type = typeInfo();
    const z780AdcConfig *adc = zc->z780Adc();
    const z780OutConfig *out = zc->z780Out();
    const z780InDigConfig *din = zc->z780InDig();
    QString step;
    int code = 0;
    // Keeps the latest code and step name for the final error. A null text leaves the previous
    // name in place, so such a call is reported under the step before it. Callers test ok first,
    // so a failed code is not overwritten by later steps.
    auto call = [&](int result, const QString &text) {
        if (!text.isNull())
            step = text;
        code = result;
        return code == 0;
    };

    bool ok;
    if (zc->bfEnabled() && type.bfPresent()) {
        ok = call(Z780_BfLoadFirmware(m_handle, QFile::encodeName(zc->bfFirmwareFilename()).constData()),
                  tr("Load blackfin firmware"));
    } else {
        ok = call(Z780_SetMode(m_handle, 0), tr("Setup FPGA mode")) &&
             call(Z780_StreamsDisable(m_handle, Z780_STREAM_ALL), tr("Streams disable"));
    }
    if (ok) {
        // Logical numbers run without gaps over the enabled channels: with channels 0, 3 and 5
        // enabled they become 0, 1 and 2, and the count is 3.
        int logical = 0;
        for (int ch = 0; ok && ch < type.adcChannelsCnt(); ++ch) {
            if (!adc->adcChEnabled(ch))
                continue;
            ok = call(Z780_SetLChannel(m_handle, logical++, ch, mapChMode(adc->adcChMode(ch)), adc->adcChRangeNum(ch),
                                       adc->adcChAvg(ch)),
                      tr("Setup channel %1 parameters").arg(ch + 1));
        }
        // With no channel enabled, the library still gets a table of one logical channel, so the
        // count passed to it is never 0.
        if (ok && logical == 0)
            ok = call(Z780_SetLChannel(m_handle, 0, 0, 2, 0, 0), QString()) &&
                 call(Z780_SetLChannelCount(m_handle, 1), QString());
        else if (ok)
            ok = call(Z780_SetLChannelCount(m_handle, logical), tr("Setup channels count"));
    }
    ok = ok && call(Z780_SetSyncMode(m_handle, mapSyncMode(zc->syncFreqMode())), tr("Setup sync mode")) &&
         call(Z780_SetSyncStartMode(m_handle, mapSyncMode(zc->syncStartMode())), tr("Setup sync start mode"));
    if (ok && type.intRefFreqConfigurable())
        ok = call(Z780_SetRefFreq(m_handle, zc->refFreqInternal() == 1500000 ? 1500000.0 : 2000000.0),
                  tr("Setup reference frequency"));
    if (ok && type.syncAnaSupport())
        ok = call(Z780_SetAdcSyncStartValue(m_handle, zc->syncAdcChNum(), mapChMode(zc->syncAdcChMode()),
                                            zc->syncAdcChRangeNum(), zc->syncAdcThreshold()),
                  QString());
    // A configured value above the model's limit is cut to that limit and raises no error.
    ok = ok && call(Z780_SetExtRefFreqValue(m_handle, std::min(zc->refFreqExternal(), type.extRefFreqMax())),
                    tr("Setup external reference frequency value"));
    // The frequencies are passed by address and read again below, so the word ratio uses the
    // values the library leaves in these variables, which need not be the requested ones.
    double adcFreq = adc->adcFreq();
    double frameFreq = adc->adcChFreq();
    ok = ok && call(Z780_SetAdcFreq(m_handle, &adcFreq, &frameFreq), tr("Setup adc frequency"));
    double dinFreq = din->inDigFreq();
    ok = ok && call(Z780_SetDinFreq(m_handle, &dinFreq), tr("Setup din frequency"));
    if (ok) {
        // At least 1, because adcGetData divides by it to find whole frames.
        m_adcChCnt = std::max(1, adc->adcEnabledChCnt());
        // ADC values per digital-input word: 4 channels at 100 kHz per channel against 200 kHz of
        // digital input give 2.0. A zero frequency or no enabled channel gives 1.0, which keeps
        // the division in recvUntil valid.
        m_wordRatio = dinFreq > 0 ? adc->adcEnabledChCnt() * frameFreq / dinFreq : 1.0;
        if (m_wordRatio <= 0)
            m_wordRatio = 1.0;
        // Each synchronisation line adds one bit when it is not an input and a second one when it
        // outputs the start signal: the first line then gives 8 + 0x20 = 0x28, the second 4 + 0x10
        // = 0x14.
        int flags = type.pullupsMask() != 0 ? zc->pullResistors() : 0;
        if (type.syncIoSupport()) {
            if (zc->syncIoIntMode() != z780Enums::SyncIoIn)
                flags |= 8;
            if (zc->syncIoIntMode() == z780Enums::SyncIoOutStart)
                flags |= 0x20;
            if (zc->syncIoTrigMode() != z780Enums::SyncIoIn)
                flags |= 4;
            if (zc->syncIoTrigMode() == z780Enums::SyncIoOutStart)
                flags |= 0x10;
        }
        // Exactly one of the two range bits is set on models with the external source.
        if (type.extUSrcSupport())
            flags |= zc->extUSrcRange() != 0 ? 0x40 : 0x80;
        // -18: the device has no pull-up control, which is fine; any other failure stops the sequence.
        const int res = Z780_SetDigInPullup(m_handle, uint32_t(flags));
        ok = call(res == Z780_ERR_UNSUP_FEATURE ? 0 : res, tr("Setup pullup resistors"));
    }
    double outFreq = out->outSyncGenFreq();
    ok = ok && call(Z780_SetOutFreq(m_handle, &outFreq), tr("Setup output frequency"));
    ok = ok && call(Z780_Configure(m_handle, 0), tr("Configure device"));
    if (!ok)
        err.keepFirst(libError(code, step));
}

// Streams --------------------------------------------------------------------------------------------------

void z780::switchInStream(quint32 mask, bool enable, bool &flag, AcqError &err)
{
    const int code = enable ? Z780_StreamsEnable(m_handle, mask) : Z780_StreamsDisable(m_handle, mask);
    if (code == 0)
        flag = enable;
    else
        err.keepFirst(libError(code));
}

void z780::protAdcPreStart(AcqError &err)
{
    switchInStream(Z780_STREAM_ADC, true, m_adcEnabled, err);
}

void z780::protAdcPreStop(AcqError &err)
{
    switchInStream(Z780_STREAM_ADC, false, m_adcEnabled, err);
}

void z780::protAdcStart(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    startStreams(UserAdc, err);
}

void z780::protAdcStop(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    stopStreams(UserAdc, err);
    // Values left from this run are dropped so that the next one does not begin with them. The
    // mutex is still held, so no read is using the buffer.
    m_adcPending = 0;
}

void z780::protInDigPreStart(AcqError &err)
{
    switchInStream(Z780_STREAM_DIN, true, m_dinEnabled, err);
}

void z780::protInDigPreStop(AcqError &err)
{
    switchInStream(Z780_STREAM_DIN, false, m_dinEnabled, err);
}

void z780::protInDigStart(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    startStreams(UserDin, err);
}

void z780::protInDigStop(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    stopStreams(UserDin, err);
    m_dinPending = 0;
}

// Only the first user starts the library; later ones just add their bit. ADC (1) followed by
// output (4) gives m_users = 5 after a single start. If that start fails, no bit is set and the
// next user tries again. The stream mutex must be held.
void z780::startStreams(User user, AcqError &err)
{
    if (m_users) {
        m_users |= user;
        return;
    }
    const int code = Z780_StreamsStart(m_handle);
    if (code == 0)
        m_users |= user;
    else
        err.keepFirst(libError(code));
}

// The library stops only when the last bit goes: from 5, stopping the ADC leaves 4 and the output
// runs on. A user that is not registered is ignored, so a repeated stop does no harm to the
// others. The stream mutex must be held.
void z780::stopStreams(User user, AcqError &err)
{
    if (!(m_users & user))
        return;
    // Cleared before the library call, so the user is gone even if the stop fails.
    m_users &= ~user;
    if (m_users)
        return;
    const int code = Z780_StreamsStop(m_handle);
    if (code != 0)
        err.keepFirst(libError(code));
}

void z780::recvStreams(int words, int timeoutMs, AcqError &err)
{
    if (words <= 0)
        return;
    if (m_raw.size() < size_t(words))
        m_raw.resize(size_t(words));
    // A negative result is an error code, otherwise it is the number of words received, which may
    // be less than asked for, or 0.
    const int n = Z780_Recv(m_handle, m_raw.data(), uint32_t(words), uint32_t(std::max(0, timeoutMs)));
    if (n < 0) {
        err.keepFirst(libError(n));
        return;
    }
    // All received words may belong to one stream, so each enabled stream needs room for n more
    // values: 100 pending and 50 received need 150 places. A disabled stream gets a capacity of 0.
    uint32_t adcCap = m_adcEnabled ? uint32_t(n) : 0;
    uint32_t dinCap = m_dinEnabled ? uint32_t(n) : 0;
    if (m_adcBuf.size() < size_t(m_adcPending) + adcCap)
        m_adcBuf.resize(size_t(m_adcPending) + adcCap);
    if (m_dinBuf.size() < size_t(m_dinPending) + dinCap)
        m_dinBuf.resize(size_t(m_dinPending) + dinCap);
    // New values go behind the pending ones. The capacities come back as the numbers of values
    // written, and the pending counts grow only if the call succeeded.
    const int code = Z780_ProcessData(m_handle, m_raw.data(), uint32_t(n), 1, m_adcBuf.data() + m_adcPending, &adcCap,
                                      m_dinBuf.data() + m_dinPending, &dinCap);
    if (code < 0) {
        err.keepFirst(libError(code));
        return;
    }
    m_adcPending += int(adcCap);
    m_dinPending += int(dinCap);
}

void z780::recvUntil(bool adc, int size, unsigned timeoutMs, AcqError &err)
{
    // Must be a reference: recvStreams changes the count, and the loop below tests it again.
    const int &pending = adc ? m_adcPending : m_dinPending;
    if (pending >= size || (timeoutMs == 0 && pending != 0))
        return;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The other stream's words arrive mixed in, so more must be requested than is missing.
        // With a ratio of 4, 1000 missing ADC values need 1000 / 4 + 1000 = 1250 words, and 100
        // missing digital words need 100 * 4 + 100 = 500.
        int want = size - pending;
        if (adc && m_dinEnabled)
            want = int(want / m_wordRatio + want);
        else if (!adc && m_adcEnabled)
            want = int(want * m_wordRatio + want);
        // Every pass gets only the time that remains, never a negative one. The loop tests its end
        // after receiving, so even a time-out of 0 makes one attempt.
        const qint64 left = std::max<qint64>(0, qint64(timeoutMs) - timer.elapsed());
        recvStreams(want, int(left), err);
        if (!err.isSuccess() || pending >= size || timer.elapsed() >= qint64(timeoutMs))
            break;
    }
}

void z780::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    *received = 0;
    if (size <= 0)
        return;
    // A separate error value, because recvUntil ends its loop on any error it finds, including one
    // that the caller brought along in err.
    AcqError e;
    recvUntil(true, size, timeoutMs, e);
    // A short read is cut to whole frames so that the next one starts at the first channel: 10
    // pending values of 4 channels give 8, and 2 stay pending. A full request is returned at
    // exactly size. Values that arrived before an error are still delivered.
    const int n = m_adcPending >= size ? size : m_adcPending - m_adcPending % m_adcChCnt;
    *received = takePending(m_adcBuf, m_adcPending, n, buf);
    err.keepFirst(e);
}

void z780::inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    *received = 0;
    if (size <= 0)
        return;
    AcqError e;
    recvUntil(false, size, timeoutMs, e);
    *received = takePending(m_dinBuf, m_dinPending, std::min(m_dinPending, size), words);
    err.keepFirst(e);
}

// Asynchronous I/O -----------------------------------------------------------------------------------------

void z780::outAsyncDacRaw(int ch, double value, AcqError &err)
{
    const int code = Z780_AsyncOutDac(m_handle, ch, value, 3);
    if (code != 0)
        err.keepFirst(libError(code));
}

void z780::outAsyncDig(quint32 value, quint32 keepMask, AcqError &err)
{
    const int code = Z780_AsyncOutDig(m_handle, value, keepMask);
    if (code != 0)
        err.keepFirst(libError(code));
}

// On failure the caller's word keeps its old value.
void z780::inAsyncDig(unsigned *word, AcqError &err)
{
    uint32_t value = 0;
    const int code = Z780_AsyncInDig(m_handle, &value);
    if (code != 0)
        err.keepFirst(libError(code));
    else
        *word = value;
}

// Synchronous output ---------------------------------------------------------------------------------------

void z780::setupOutStreams(AcqError &err)
{
    const z780TypeInfo &type = typeInfo();
    quint32 wanted = 0;
    // DAC streams are requested only on models with at least two DAC channels.
    if (type.outDacChannelsCnt() >= 2) {
        if (dacChSyncActive(0))
            wanted |= Z780_STREAM_DAC1;
        if (dacChSyncActive(1))
            wanted |= Z780_STREAM_DAC2;
    }
    // One active line is enough, since all digital outputs share a single stream.
    for (int ch = 0; ch < type.outDigChannelsCnt(); ++ch)
        if (digChSyncActive(ch))
            wanted |= Z780_STREAM_DOUT;
    uint32_t mask = 0;
    int code = Z780_GetEnabledStreams(m_handle, &mask);
    // Streams outside these bits take no part in the comparison, so they are not disabled here.
    const quint32 present = mask & 0x70;
    if (code == 0 && (wanted & ~present))
        code = Z780_StreamsEnable(m_handle, wanted & ~present);
    if (code == 0 && (present & ~wanted))
        code = Z780_StreamsDisable(m_handle, present & ~wanted);
    if (code != 0)
        err.keepFirst(libError(code));
    else
        m_outMask = wanted;
}

// Sends the words held from earlier calls first and new ones only once those are all gone, which
// keeps the output in order. A null words pointer sends just the held ones. Each of the two sends
// may use the full time-out.
void z780::sendWords(const quint32 *words, int count, int timeoutMs, AcqError &err)
{
    AcqError e;
    if (m_unsentCount > 0) {
        int m = Z780_Send(m_handle, m_unsent.data(), uint32_t(m_unsentCount), uint32_t(timeoutMs));
        if (m < 0) {
            e.keepFirst(libError(m));
            // On an error nothing counts as sent, so all held words stay for another attempt.
            m = 0;
        }
        std::copy(m_unsent.begin() + m, m_unsent.begin() + m_unsentCount, m_unsent.begin());
        m_unsentCount -= m;
    }
    if (m_unsentCount == 0 && e.isSuccess() && words && count > 0) {
        const int m = Z780_Send(m_handle, words, uint32_t(count), uint32_t(timeoutMs));
        if (m < 0) {
            e.keepFirst(libError(m));
        } else if (m < count) {
            if (m_unsent.size() < size_t(count - m))
                m_unsent.resize(size_t(count - m));
            // The rest of a partial send is copied because the caller's buffer may be reused: with
            // 600 of 1000 words accepted, 400 are kept. This counts as success.
            std::copy(words + m, words + count, m_unsent.begin());
            m_unsentCount = count - m;
        }
    }
    if (!e.isSuccess())
        Log::instance()->report(LogLevel::Error, tr("Data send error"), this, e);
    err.keepFirst(e);
}

void z780::outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount, int timeoutMs,
                           AcqError &err)
{
    // A time-out of 0 means a default that grows with the amount: 50000 values give 50000 / 1000 +
    // 3000 = 3050 ms.
    if (timeoutMs == 0)
        timeoutMs = (dacCount + digCount) / 1000 + 3000;
    AcqError e;
    // Held words must leave before a new block is prepared. If some remain, the new block is
    // refused as a whole and the caller must offer it again.
    sendWords(nullptr, 0, timeoutMs, e);
    if (!e.isSuccess()) {
        err.keepFirst(e);
        return;
    }
    if (m_unsentCount > 0) {
        err.keepFirst(StdErrors::sendBufferFull());
        return;
    }
    const size_t total = size_t(dacCount + digCount);
    if (m_prepared.size() < total)
        m_prepared.resize(total);
    int code;
    if ((m_outMask & (Z780_STREAM_DAC1 | Z780_STREAM_DAC2)) == (Z780_STREAM_DAC1 | Z780_STREAM_DAC2)) {
        // With both DACs active the values come in pairs, one per channel, while the library takes
        // separate arrays: 6 values become 3 points for each DAC.
        const int points = dacCount / 2;
        m_dac1.resize(size_t(points));
        m_dac2.resize(size_t(points));
        for (int i = 0; i < points; ++i) {
            m_dac1[size_t(i)] = dacValues[2 * i];
            m_dac2[size_t(i)] = dacValues[2 * i + 1];
        }
        code = Z780_PrepareData(m_handle, m_dac1.data(), m_dac2.data(), digWords, uint32_t(points), 3,
                                m_prepared.data());
    } else {
        // With at most one DAC active the values need no splitting, so the same array is passed
        // for both.
        code = Z780_PrepareData(m_handle, dacValues, dacValues, digWords, uint32_t(std::max(dacCount, digCount)), 3,
                                m_prepared.data());
    }
    if (code != 0) {
        const AcqError pe = libError(code);
        Log::instance()->report(LogLevel::Error, tr("Prepare data error"), this, pe);
        err.keepFirst(pe);
        return;
    }
    m_unsentBlock = int(total);
    sendWords(m_prepared.data(), int(total), timeoutMs, err);
}

void z780::outSyncSendUnsentData(int timeoutMs, AcqError &err)
{
    sendWords(nullptr, 0, timeoutMs, err);
}

void z780::outSyncDropUnsentData(AcqError &)
{
    m_unsentCount = 0;
    m_unsentBlock = 0;
}

// A failed status query counts as no underflow.
bool z780::outSyncUnderflowOccured()
{
    uint32_t flags = 0;
    return Z780_OutGetStatusFlags(m_handle, &flags) == 0 && (flags & Z780_OUT_STATUS_UNDERFLOW);
}

void z780::outStreamPrepare(AcqError &err)
{
    setupOutStreams(err);
}

void z780::outStreamStart(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    startStreams(UserOut, err);
}

void z780::outStreamStop(int timeoutMs, AcqError &err)
{
    // Words still held get one last send within the time-out, and whatever remains is dropped so
    // that it cannot lead the next run. This happens before the mutex is taken, so reads are not
    // blocked by the send.
    if (m_unsentCount > 0) {
        outSyncSendUnsentData(timeoutMs, err);
        outSyncDropUnsentData(err);
    }
    QMutexLocker lock(&m_streamMutex);
    stopStreams(UserOut, err);
}

int z780::outCycleMaxPoints(const DevOutSyncGenerator &generator) const
{
    // A point takes one word per DAC signal plus a single word for all digital signals together.
    // Two DAC signals with digital ones take 3 words, so a budget of 3000000 words allows 1000000
    // points. No signals at all give 0, which also avoids a division by zero.
    const int words = generator.dacSignals().size() + (generator.digSignals().isEmpty() ? 0 : 1);
    if (words == 0)
        return 0;
    return int(std::min<quint64>(outCycleWordBudget() / quint64(words), quint64(INT_MAX)));
}

void z780::outCycleLoadStart(const DevOutSyncGenerator &generator, int points, AcqError &err)
{
    AcqError e;
    setupOutStreams(e);
    if (e.isSuccess()) {
        // The size is given in words and must count them per point as outCycleMaxPoints does: 1000
        // points of 3 words are 3000.
        const int words = generator.dacSignals().size() + (generator.digSignals().isEmpty() ? 0 : 1);
        const int code = Z780_OutCycleLoadStart(m_handle, uint32_t(points) * uint32_t(words));
        if (code != 0)
            e.keepFirst(libError(code));
    }
    err.keepFirst(e);
}

void z780::outCycleSetup(AcqError &err)
{
    // The flag depends on whether the output is already a stream user, so this must run before
    // outCycleStart registers it for a first cycle.
    const int code = Z780_OutCycleSetup(m_handle, (m_users & UserOut) ? 0 : 2);
    if (code != 0)
        err.keepFirst(libError(code));
}

void z780::outCycleStart(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    startStreams(UserOut, err);
}

// With the output already running, startStreams finds a user registered and makes no second
// library start.
void z780::outCycleSwitch(AcqError &err)
{
    outCycleStart(err);
}

// Only requests the end of the cycle and starts the clock; outCycleStopWait does the waiting. Time
// that passes between the two calls counts towards the limit.
void z780::outCycleStop(int timeoutMs, AcqError &err)
{
    m_cycleStopLimitMs = timeoutMs;
    m_cycleStopTimer.restart();
    const int code = Z780_OutCycleStop(m_handle, 0);
    if (code != 0)
        err.keepFirst(libError(code));
}

void z780::outCycleStopWait(AcqError &err)
{
    QMutexLocker lock(&m_streamMutex);
    // Polls once per millisecond until the library reports completion, a call fails or the limit
    // has passed. A limit of 0 or an error already in err skips the wait.
    while (m_cycleStopLimitMs > 0 && err.isSuccess() && m_cycleStopTimer.elapsed() < m_cycleStopLimitMs) {
        uint32_t done = 0;
        const int code = Z780_OutCycleCheckSetupDone(m_handle, &done);
        if (code != 0) {
            err.keepFirst(libError(code));
            break;
        }
        if (done)
            break;
        QThread::msleep(1);
    }
    // Reached in every case, so the output is removed as a stream user even after a time-out or an
    // error.
    stopStreams(UserOut, err);
}

} // namespace Acq
