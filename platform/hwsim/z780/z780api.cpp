/*
 * Runs the device calls against simulated devices kept in shared state. Setters fill a pending
 * configuration while the device is stopped, Z780_Configure copies it to the applied one, and the
 * running streams work from that copy. Input words are not queued: Z780_Recv computes them from
 * the start time, the stream counters and the input signals. Output goes from Z780_PrepareData
 * through Z780_Send into a queue or a cycle buffer, and playOutput brings it up to the present
 * time. The usual order is create, open, set, configure, enable, start, then stop, close and free.
 */
#include "platform/hwsim/z780/z780api.h"

#include "platform/hwsim/z780/hwsimz780device.h"
#include "platform/hwsim/z780/p780api.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

using namespace HwSim;
using namespace HwSim::Z780;

namespace {

// The input values of logical position li, frame after frame from frame first (converted at
// frame * framePeriod + li * adcPeriod seconds after the start).
struct LChannelValues
{
    // Mode 2 makes next() return 0, so default-built elements of the array in Z780_Recv are
    // harmless until assigned.
    int mode = 2;
    SignalSteps plus;
    SignalSteps minus; // zeros but for a differential pair

    LChannelValues() = default;
    // d must have its configuration applied, since mode and channel come from d->applied and not
    // from the pending settings.
    LChannelValues(const Dev *d, int li, quint64 first, double framePeriod, double adcPeriod)
    {
        const LChannel &lc = d->applied.lch[size_t(li)];
        // Positions of one frame are converted one after another: at an ADC period of 5 us,
        // position 3 samples its input 15 us after the frame begins.
        const double shift = li * adcPeriod;
        mode = lc.mode;
        if (mode == 0 || mode == 1)
            plus = SignalSteps(d->inputs[size_t(lc.channel)], first, framePeriod, shift);
        // A differential pair is channel n against n + 16, so channel 2 is measured against input
        // 18. Z780_SetLChannel refuses mode 1 from channel 16 up, which keeps the index inside the
        // 32 inputs.
        if (mode == 1 && lc.channel < 16)
            minus = SignalSteps(d->inputs[size_t(lc.channel + 16)], first, framePeriod, shift);
    }
    // Each call moves on by one frame, so it must be called exactly once per word produced for
    // this position.
    double next()
    {
        if (mode == 0)
            return plus.next();
        if (mode == 1) {
            // Both signals have to step together; skipping one of them would shift the pair by a
            // frame.
            const double v = plus.next();
            return v - minus.next();
        }
        return 0;
    }
};

// ADC word of logical position li holding the input value v.
quint32 adcWord(int li, double v, double codesPerVolt)
{
    // Clamping comes before the conversion to an integer, because the word has only 24 bits for
    // the code and a larger value would wrap to the wrong sign.
    const double code = std::max(-8388607.0, std::min(8388607.0, v * codesPerVolt));
    // Adding or subtracting a half rounds away from zero on both sides, since the cast itself cuts
    // towards zero: -2.6 becomes -3.1 and then -3.
    const qint32 clamped = qint32(code >= 0 ? code + 0.5 : code - 0.5);
    // The position sits from bit 24 up and the code below it in two's complement: position 3 with
    // code -1 gives 0x03FFFFFF. Z780_ProcessData takes the word apart the same way.
    return (quint32(li) << 24) | (quint32(clamped) & 0xFFFFFFu);
}

// Finds the whole divider nearest to ref / freq within the limits. For ref 2000000 and freq 300000
// the quotient 6.67 rounds to 7, which really gives about 285714 Hz. A zero or negative freq
// selects the largest divider, that is the lowest frequency.
unsigned divider(double ref, double freq, unsigned divMin, unsigned divMax)
{
    double d = freq > 0 ? std::round(ref / freq) : double(divMax);
    // The lower limit is applied last and is at least 1, so callers can divide by the result.
    d = std::max(double(std::max(1u, divMin)), std::min(double(divMax), d));
    return unsigned(d);
}

} // namespace

namespace {

// Texts are kept in UTF-8 here and converted to the API encoding when the lookup table is first
// built.
struct ErrorText
{
    int code;
    const char *utf8;
};

const ErrorText kZ780Texts[] = {
    {0, "Нет ошибки"},
    {Z780_ERR_FAILED, "Ошибка выполнения операции"},
    {Z780_ERR_NOT_SUPPORTED, "Функция не поддерживается устройством"},
    {Z780_ERR_PARAM, "Неверный параметр"},
    {Z780_ERR_NOT_OPENED, "Устройство не открыто"},
    {Z780_ERR_NO_DEVICE, "Устройство не найдено"},
    {Z780_ERR_BUSY, "Устройство уже открыто"},
    {Z780_ERR_TIMEOUT, "Превышено время ожидания"},
    {Z780_ERR_STATE, "Операция недопустима при запущенных потоках"},
    {Z780_ERR_CYCLE_SIZE, "Размер цикла превышает память устройства"},
    {Z780_ERR_CONN_LOST, "Связь с устройством потеряна"},
    {Z780_ERR_AUTH, "Неверный пароль"},
    {Z780_ERR_FIRMWARE, "Ошибка загрузки прошивки"},
    {Z780_ERR_DATA, "Неверные данные"},
    {Z780_ERR_UNSUP_FEATURE, "Подтягивающие резисторы не поддерживаются"},
    {Z780_ERR_OVERFLOW, "Переполнение буфера ввода"},
};

} // namespace

// The returned pointer for a built-in text stays valid for the life of the program, because the
// converted strings live in a static map. The caller must not free it.
const char *Z780_GetErrorString(int code)
{
    // Built once, on the first call, and before the state mutex is taken below.
    static const std::map<int, QByteArray> texts = [] {
        std::map<int, QByteArray> m;
        for (const ErrorText &t : kZ780Texts)
            m[t.code] = State::instance().encode(QString::fromUtf8(t.utf8));
        return m;
    }();
    const auto it = texts.find(code);
    if (it != texts.end())
        return it->second.constData();
    State &s = State::instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.errorString(code); // texts given to injected faults
}

// The new handle is entered in the set of known handles. Later calls look the pointer up there
// before they read through it, so an unknown pointer yields Z780_ERR_PARAM.
Z780_HANDLE Z780_Create(void *)
{
    Call call("Z780_Create");
    auto *h = new Z780_HANDLE_ST;
    z().handles.insert(h);
    call.ret(0);
    return h;
}

int Z780_Free(Z780_HANDLE h)
{
    Call call("Z780_Free");
    if (!h || !z().handles.count(h))
        return call.ret(Z780_ERR_PARAM);
    // A handle marked lost no longer owns a device, so its old id is not followed. The openBy test
    // lets only the handle that opened the device release it.
    if (Dev *d = h->lost ? nullptr : devById(h->devId))
        if (d->openBy == h) {
            d->openBy = nullptr;
            d->resetRun();
        }
    // The pointer leaves the set before the memory is released, so the set holds no dangling
    // entry.
    z().handles.erase(h);
    delete h;
    return call.ret(0);
}

// The array belongs to the caller; its records are zeroed and no memory is released.
int Z780_FreeDevRecordList(Z780_DEV_RECORD *records, int count)
{
    Call call("Z780_FreeDevRecordList");
    call.args = QStringLiteral("count=%1").arg(count);
    if (!records || count < 0)
        return call.ret(Z780_ERR_PARAM);
    for (int i = 0; i < count; ++i)
        std::memset(&records[i], 0, sizeof(Z780_DEV_RECORD));
    return call.ret(0);
}

int Z780_OpenByDevRecord(Z780_HANDLE h, const Z780_DEV_RECORD *record)
{
    Call call("Z780_OpenByDevRecord");
    if (!h || !z().handles.count(h) || !record)
        return call.ret(Z780_ERR_PARAM);
    State &s = call.s;
    // Looks the record up in the present state of the rig and sets call.target on the way. It is a
    // lambda because the search is repeated after the open delay.
    auto find = [&]() -> Dev * {
        Dev *dev = nullptr;
        if (record->iface == Z780_IFACE_ETH) {
            call.target = QStringLiteral("%1:%2").arg(addressText(record->ipv4)).arg(record->cmdPort);
            for (const auto &d : z().rig->devs)
                if (!d->isP780() && d->netPresent && d->eth.enabled && d->eth.ip == record->ipv4 &&
                    d->eth.cmdPort == record->cmdPort && d->eth.dataPort == record->dataPort)
                    dev = d.get();
        } else {
            // Devices on a bus are found by serial number. The interface must also fit the model:
            // a PCIe record matches only a P780, and any other non-Ethernet record only a device
            // that is not one.
            const QString serial = s.decode(record->serial, 32);
            call.target = serial;
            Dev *d = devBySerial(serial);
            const bool pcie = record->iface == Z780_IFACE_PCIE;
            if (d && d->busPresent && d->isP780() == pcie)
                dev = d;
        }
        return dev;
    };
    // The search comes before call.check() so that call.target is already filled in when the check
    // runs.
    Dev *dev = find();
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // The device's own open delay runs without the lock; it is looked up again afterwards.
    if (dev && dev->openDelayMs > 0 && !dev->openBy && !(h->devId && !h->lost)) {
        sleepUnlocked(call, dev->openDelayMs);
        // While the lock was released the device may have been removed or opened by another
        // handle, so the old pointer is not reused. The tests below then report Z780_ERR_NO_DEVICE
        // or Z780_ERR_BUSY.
        dev = find();
    }
    // A handle holds one device at a time. One that lost its connection may be opened again
    // without a Z780_Close in between.
    if (h->devId && !h->lost)
        return call.ret(Z780_ERR_STATE);
    if (!dev)
        return call.ret(Z780_ERR_NO_DEVICE);
    if (dev->openBy)
        return call.ret(Z780_ERR_BUSY);
    // Ownership is recorded on both sides, openBy in the device and devId in the handle, and the
    // two must change together. The configuration is reset here on opening, while Z780_Close
    // resets only the run state.
    dev->openBy = h;
    dev->resetRun();
    dev->resetConfig();
    h->devId = dev->id;
    h->lost = false;
    call.target = dev->serial;
    return call.ret(0);
}

int Z780_Close(Z780_HANDLE h)
{
    Call call("Z780_Close");
    if (!h || !z().handles.count(h))
        return call.ret(Z780_ERR_PARAM);
    // Closing a handle that is not open succeeds, so a repeated Z780_Close does no harm.
    if (!h->devId)
        return call.ret(0);
    if (Dev *d = h->lost ? nullptr : devById(h->devId)) {
        call.target = d->serial;
        if (d->openBy == h) {
            d->openBy = nullptr;
            d->resetRun();
        }
    }
    // The handle is detached before an injected failure is considered. Z780_Close can therefore
    // return an error, yet the device is free and the handle can be opened again.
    h->devId = 0;
    h->lost = false;
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    return call.ret(0);
}

int Z780_GetDevInfo(Z780_HANDLE h, Z780_DEV_INFO *info)
{
    DevCall c("Z780_GetDevInfo", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!info)
        return c.ret(Z780_ERR_PARAM);
    // Zeroing first supplies the terminators, as at most 31 bytes are copied into each text field
    // below.
    std::memset(info, 0, sizeof(*info));
    const QByteArray name = c.dev->model.toUtf8();
    std::memcpy(info->name, name.constData(), size_t(std::min<int>(name.size(), 31)));
    const QByteArray serial = c.call.s.encode(c.dev->serial);
    std::memcpy(info->serial, serial.constData(), size_t(std::min<int>(serial.size(), 31)));
    info->devFlags = c.dev->flags;
    info->fpgaVersion = c.dev->fpga;
    info->pldaVersion = c.dev->plda;
    info->mcuVersion = c.dev->mcu;
    return c.ret(0);
}

int Z780_IsRunning(Z780_HANDLE h)
{
    DevCall c("Z780_IsRunning", h);
    if (!c.dev)
        return c.ret(c.code);
    // The answer is in the return code: 0 means running, Z780_ERR_STATE means stopped.
    return c.ret(c.dev->running ? 0 : Z780_ERR_STATE);
}

int Z780_FlashRead(Z780_HANDLE h, uint32_t address, uint8_t *data, uint32_t size)
{
    DevCall c("Z780_FlashRead", h);
    c.call.args = QStringLiteral("address=%1 size=%2").arg(address).arg(size);
    if (!c.dev)
        return c.ret(c.code);
    if (!data || address + size > 65536)
        return c.ret(Z780_ERR_PARAM);
    // The contents follow from the address alone, so repeated and overlapping reads agree. Address
    // 10 gives 370, whose low byte is 114.
    for (uint32_t i = 0; i < size; ++i)
        data[i] = quint8((address + i) * 37u);
    return c.ret(0);
}

// Configuration -----------------------------------------------------------------------------------------

namespace {

// Common guard of the configuration setters. Returns the DevCall's own code when there is no
// device, Z780_ERR_STATE while streams run, and 0 when settings may change.
int notRunning(DevCall &c)
{
    if (!c.dev)
        return c.code;
    return c.dev->running ? Z780_ERR_STATE : 0;
}

} // namespace

int Z780_SetMode(Z780_HANDLE h, int mode)
{
    DevCall c("Z780_SetMode", h);
    c.call.args = QStringLiteral("mode=%1").arg(mode);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Mode 0 is the single value accepted.
    return c.ret(mode == 0 ? 0 : Z780_ERR_PARAM);
}

int Z780_BfLoadFirmware(Z780_HANDLE h, const char *path)
{
    DevCall c("Z780_BfLoadFirmware", h);
    const QString file = QString::fromLocal8Bit(path ? path : "");
    c.call.args = QStringLiteral("path=%1").arg(file);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (!c.dev->hasBf())
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    // A null path was turned into an empty one above and ends here too. The file only has to
    // exist; its contents are not read.
    if (file.isEmpty() || !QFile::exists(file))
        return c.ret(Z780_ERR_FIRMWARE);
    return c.ret(0);
}

int Z780_SetLChannel(Z780_HANDLE h, int index, int channel, int mode, int range, int averaging)
{
    DevCall c("Z780_SetLChannel", h);
    c.call.args = QStringLiteral("index=%1 channel=%2 mode=%3 range=%4 avg=%5")
                      .arg(index)
                      .arg(channel)
                      .arg(mode)
                      .arg(range)
                      .arg(averaging);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Mode 1 needs channel + 16 as its second input, hence the tighter channel limit. The number
    // of valid ranges depends on the model.
    if (index < 0 || index >= 32 || channel < 0 || channel >= 32 || mode < 0 || mode > 2 || range < 0 ||
        range >= c.dev->rangeCount() || averaging < 0 || averaging > 128 || (mode == 1 && channel >= 16))
        return c.ret(Z780_ERR_PARAM);
    // Goes to the pending table and has no effect on the streams before Z780_Configure. The index
    // may lie beyond the current channel count, so the table and the count can be set in either
    // order.
    c.dev->pending.lch[size_t(index)] = {channel, mode, range, averaging};
    return c.ret(0);
}

int Z780_SetLChannelCount(Z780_HANDLE h, int count)
{
    DevCall c("Z780_SetLChannelCount", h);
    c.call.args = QStringLiteral("count=%1").arg(count);
    if (const int e = notRunning(c))
        return c.ret(e);
    // At least one position keeps frame calculations meaningful, and 32 is the size of the
    // per-position arrays in Z780_Recv.
    if (count < 1 || count > 32)
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.lchCount = count;
    return c.ret(0);
}

namespace {

// Shared body of the two sync setters; field selects the member of the pending configuration to
// write.
int setSync(const char *name, Z780_HANDLE h, int mode, int DevConfig::*field)
{
    DevCall c(name, h);
    c.call.args = QStringLiteral("mode=%1").arg(mode);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (mode < 0 || mode > 11)
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.*field = mode;
    return c.ret(0);
}

} // namespace

int Z780_SetSyncMode(Z780_HANDLE h, int mode)
{
    return setSync("Z780_SetSyncMode", h, mode, &DevConfig::syncMode);
}

int Z780_SetSyncStartMode(Z780_HANDLE h, int mode)
{
    return setSync("Z780_SetSyncStartMode", h, mode, &DevConfig::startMode);
}

int Z780_SetRefFreq(Z780_HANDLE h, double freq)
{
    DevCall c("Z780_SetRefFreq", h);
    c.call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Compared exactly, without tolerance: 48 MHz on the U240, 2 MHz or 1.5 MHz on the others.
    if (c.dev->isU240() ? freq != 48000000.0 : (freq != 2000000.0 && freq != 1500000.0))
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.refFreq = freq;
    return c.ret(0);
}

int Z780_SetExtRefFreqValue(Z780_HANDLE h, double freq)
{
    DevCall c("Z780_SetExtRefFreqValue", h);
    c.call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (freq < 0 || freq > c.dev->extRefMax())
        return c.ret(Z780_ERR_PARAM);
    c.dev->pending.extRefFreq = freq;
    return c.ret(0);
}

int Z780_SetAdcSyncStartValue(Z780_HANDLE h, int channel, int mode, int range, double threshold)
{
    DevCall c("Z780_SetAdcSyncStartValue", h);
    c.call.args = QStringLiteral("channel=%1 mode=%2 range=%3 threshold=%4")
                      .arg(channel)
                      .arg(mode)
                      .arg(range)
                      .arg(threshold, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    // Support is tested before the arguments, so other models answer Z780_ERR_NOT_SUPPORTED even
    // when the values are wrong too.
    if (!c.dev->isU240())
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    if (channel < 0 || channel >= 32 || range < 0 || range >= c.dev->rangeCount())
        return c.ret(Z780_ERR_PARAM);
    return c.ret(0);
}

// Both arguments are requests on entry and the achieved frequencies on return. The result depends
// on the pending reference and channel count, so set those first; changing them later does not
// recalculate it.
int Z780_SetAdcFreq(Z780_HANDLE h, double *adcFreq, double *frameFreq)
{
    DevCall c("Z780_SetAdcFreq", h);
    if (adcFreq && frameFreq)
        c.call.args = QStringLiteral("adc=%1 frame=%2").arg(*adcFreq, 0, 'g', 12).arg(*frameFreq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (!adcFreq || !frameFreq)
        return c.ret(Z780_ERR_PARAM);
    Dev *d = c.dev;
    DevConfig &p = d->pending;
    const double ref = d->effectiveRef(p);
    // Rounding up gives the smallest divider that stays within the maximum rate. The 1e-9 stops a
    // quotient such as 5.0000000001, a whole number but for floating-point error, from becoming 6.
    const unsigned div = divider(ref, *adcFreq, unsigned(std::ceil(ref / d->adcMaxHz - 1e-9)), d->adcDivMax());
    const double adc = ref / div;
    const double n = std::max(1, p.lchCount);
    // The pause after each frame, counted in reference periods. With ref 2000000, ADC rate 400000,
    // 4 channels and 50000 frames per second wanted, it is 40 - 20 = 20. A frame frequency of zero
    // or less asks for no pause.
    double delay = *frameFreq > 0 ? std::round(ref / *frameFreq - n * ref / adc) : 0;
    delay = std::max(0.0, std::min(double(d->frameDelayMax()), delay));
    p.adcFreq = *adcFreq = adc;
    // Recomputed from the rounded and clamped delay, so the caller sees the real value. In the
    // same example 10 us of conversions and 10 us of pause give 50000 Hz.
    p.frameFreq = *frameFreq = 1.0 / (n / adc + delay / ref);
    return c.ret(0);
}

namespace {

// One frequency from the reference by a whole divider, at most max.
int setDividedFreq(const char *name, Z780_HANDLE h, double *freq, double Dev::*max, unsigned (Dev::*divMax)() const,
                   double DevConfig::*field)
{
    DevCall c(name, h);
    if (freq)
        c.call.args = QStringLiteral("freq=%1").arg(*freq, 0, 'g', 12);
    if (const int e = notRunning(c))
        return c.ret(e);
    if (!freq)
        return c.ret(Z780_ERR_PARAM);
    Dev *d = c.dev;
    const double ref = d->effectiveRef(d->pending);
    // Same rounding as in Z780_SetAdcFreq; the limits arrive as member pointers because they
    // differ by stream and device.
    const unsigned div = divider(ref, *freq, unsigned(std::ceil(ref / (d->*max) - 1e-9)), (d->*divMax)());
    // The achieved value is both stored and handed back to the caller.
    d->pending.*field = *freq = ref / div;
    return c.ret(0);
}

} // namespace

int Z780_SetDinFreq(Z780_HANDLE h, double *freq)
{
    // Digital input shares the rate and divider limits of the ADC.
    return setDividedFreq("Z780_SetDinFreq", h, freq, &Dev::adcMaxHz, &Dev::adcDivMax, &DevConfig::dinFreq);
}

int Z780_SetOutFreq(Z780_HANDLE h, double *freq)
{
    return setDividedFreq("Z780_SetOutFreq", h, freq, &Dev::outMaxHz, &Dev::outDivMax, &DevConfig::outFreq);
}

int Z780_SetDigInPullup(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_SetDigInPullup", h);
    c.call.args = QStringLiteral("flags=0x%1").arg(flags, 0, 16);
    if (const int e = notRunning(c))
        return c.ret(e);
    // One unsupported bit rejects the whole call and leaves the earlier setting in place.
    if (flags & ~c.dev->pullupBits())
        return c.ret(Z780_ERR_UNSUP_FEATURE);
    c.dev->pending.pullups = flags;
    return c.ret(0);
}

int Z780_Configure(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_Configure", h);
    c.call.args = QStringLiteral("flags=%1").arg(flags);
    if (const int e = notRunning(c))
        return c.ret(e);
    // The whole structure is copied and pending is kept, so a later change of one setting builds
    // on the others.
    c.dev->applied = c.dev->pending;
    c.dev->configured = true;
    return c.ret(0);
}

// Streams -----------------------------------------------------------------------------------------------

int Z780_StreamsEnable(Z780_HANDLE h, uint32_t mask)
{
    DevCall c("Z780_StreamsEnable", h);
    c.call.args = QStringLiteral("mask=0x%1").arg(mask, 0, 16);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    if (mask & ~quint32(Z780_STREAM_ALL))
        return c.ret(Z780_ERR_PARAM);
    if ((mask & (Z780_STREAM_DAC1 | Z780_STREAM_DAC2)) && !(d->flags & Z780_DEVFLAG_DAC))
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    const qint64 now = c.call.s.now();
    if (d->running) {
        // Output due until now is played with the old set of streams, before the mask changes.
        playOutput(d, now);
        // An ADC stream switched on during a run starts at frame 0 from this moment. One that is
        // already on keeps its counters, so enabling it twice causes no jump.
        if ((mask & Z780_STREAM_ADC) && !(d->enabled & Z780_STREAM_ADC)) {
            d->adcT0 = now;
            d->adcFrame = 0;
            d->adcPos = 0;
        }
        if ((mask & Z780_STREAM_DIN) && !(d->enabled & Z780_STREAM_DIN)) {
            d->dinT0 = now;
            d->dinIndex = 0;
        }
        if ((mask & 0x70) && (mask & 0x70 & ~d->enabled))
            return c.ret(Z780_ERR_STATE); // the output layout changes only while stopped
    }
    d->enabled |= mask;
    return c.ret(0);
}

int Z780_StreamsDisable(Z780_HANDLE h, uint32_t mask)
{
    DevCall c("Z780_StreamsDisable", h);
    c.call.args = QStringLiteral("mask=0x%1").arg(mask, 0, 16);
    if (!c.dev)
        return c.ret(c.code);
    if (mask & ~quint32(Z780_STREAM_ALL))
        return c.ret(Z780_ERR_PARAM);
    // Inputs may be switched off during a run. Outputs may not, because the words already queued
    // are laid out for the enabled set.
    if (c.dev->running && (mask & 0x70 & c.dev->enabled))
        return c.ret(Z780_ERR_STATE);
    c.dev->enabled &= ~mask;
    return c.ret(0);
}

int Z780_GetEnabledStreams(Z780_HANDLE h, uint32_t *mask)
{
    DevCall c("Z780_GetEnabledStreams", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!mask)
        return c.ret(Z780_ERR_PARAM);
    *mask = c.dev->enabled;
    return c.ret(0);
}

int Z780_StreamsStart(Z780_HANDLE h)
{
    DevCall c("Z780_StreamsStart", h);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    if (d->running)
        return c.ret(Z780_ERR_STATE);
    // One time stamp serves all three streams, so their sample times share an origin. The output
    // queue is not cleared, which lets data be sent ahead of the start.
    const qint64 now = c.call.s.now();
    d->running = true;
    d->adcT0 = d->dinT0 = d->outT0 = now;
    d->adcFrame = d->dinIndex = 0;
    d->adcPos = 0;
    d->playedPoints = 0;
    d->played.clear();
    d->status = 0;
    // A cycle set up while the device was stopped begins to play here, from its first word.
    if (d->cyclePending) {
        d->cycleActive = true;
        d->cyclePending = false;
        d->cyclePos = 0;
    }
    return c.ret(0);
}

int Z780_StreamsStop(Z780_HANDLE h)
{
    DevCall c("Z780_StreamsStop", h);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    // Points due before the stop are played first; what is still queued after that is dropped.
    playOutput(d, c.call.s.now());
    d->running = false;
    d->fifo.clear();
    d->cycleActive = d->cyclePending = false;
    // Wakes calls that wait in Z780_Recv or Z780_Send, which then see that the device has stopped
    // and return their word count so far.
    c.call.s.cv.notify_all();
    return c.ret(0);
}

// Returns the number of words produced, which may be below count at the timeout or after a stop,
// or an error code. ADC and digital words are merged in order of their sample times.
int Z780_Recv(Z780_HANDLE h, uint32_t *words, uint32_t count, uint32_t timeoutMs)
{
    DevCall c("Z780_Recv", h);
    c.call.args = QStringLiteral("count=%1 timeout=%2").arg(count).arg(timeoutMs);
    if (!c.dev)
        return c.ret(c.code);
    if (!words && count)
        return c.ret(Z780_ERR_PARAM);
    State &s = c.call.s;
    // The id is kept and not the pointer, because the device can go away while the wait below has
    // the lock released.
    const quint32 id = c.dev->id;
    uint32_t want = count;
    // An injected partial transfer lowers the target, with a negative word count taken as 0.
    if (c.call.fault.hit && c.call.fault.fault.kind == FaultKind::Partial)
        want = std::min<uint32_t>(want, uint32_t(std::max(0, c.call.fault.fault.words)));
    const qint64 deadline = s.now() + qint64(timeoutMs) * 1000000;
    uint32_t n = 0;
    for (;;) {
        Dev *d = devById(id);
        if (!d || d->openBy != h)
            return c.ret(Z780_ERR_CONN_LOST);
        if (!d->running)
            return c.ret(int(n));
        const bool adc = d->enabled & Z780_STREAM_ADC;
        const bool din = d->enabled & Z780_STREAM_DIN;
        const bool fast = s.clock() == Clock::Fast;
        // The fast clock may produce everything up to the deadline at once, and the simulated time
        // is moved forward afterwards. Otherwise only samples whose time has come are due.
        const qint64 limit = fast ? deadline : s.now();
        const int lchCount = std::max(1, d->applied.lchCount);
        const double framePeriod = 1.0 / d->applied.frameFreq;
        const double adcPeriod = 1.0 / d->applied.adcFreq;
        const double dinPeriod = 1.0 / d->applied.dinFreq;
        std::array<double, 32> codesPerVolt;
        for (int li = 0; li < lchCount; ++li)
            codesPerVolt[size_t(li)] = Z780_ADC_FULL_SCALE / d->rangeMax(d->applied.lch[size_t(li)].range);
        qint64 last = 0;
        quint64 frame = d->adcFrame, dinIndex = d->dinIndex;
        int pos = d->adcPos;
        const qint64 adcT0 = d->adcT0, dinT0 = d->dinT0;
        std::array<LChannelValues, 32> values;
        // Positions before pos have already delivered their word of the current frame, so their
        // next value belongs to the following one. With frame 10 and pos 2, positions 0 and 1
        // begin at frame 11, the rest at 10.
        if (adc)
            for (int li = 0; li < lchCount; ++li)
                values[size_t(li)] = LChannelValues(d, li, li < pos ? frame + 1 : frame, framePeriod, adcPeriod);
        // Times are worked out from the counters and not summed up step by step, so rounding
        // errors do not grow during a long run.
        auto adcSec = [&] { return double(frame) * framePeriod + pos * adcPeriod; };
        // A disabled stream gets kNever as its next time, so the comparison below picks the other
        // one.
        auto dinTime = [&] { return din ? dinT0 + qint64(double(dinIndex) * dinPeriod * kSecondNs) : kNever; };
        double sa = adcSec();
        qint64 ta = adc ? adcT0 + qint64(sa * kSecondNs) : kNever;
        qint64 td = dinTime();
        while (n < want && (adc || din)) {
            const qint64 t = std::min(ta, td);
            if (t > limit)
                break;
            // On equal times the ADC word goes first, which makes the order repeatable.
            if (ta <= td) {
                words[n++] = adcWord(pos, values[size_t(pos)].next(), codesPerVolt[size_t(pos)]);
                if (++pos == lchCount) {
                    pos = 0;
                    ++frame;
                }
                sa = adcSec();
                ta = adcT0 + qint64(sa * kSecondNs);
            } else {
                // Bit 31 marks a digital word. Its low 18 bits carry the running sample number,
                // which returns to 0 after 262143, so a reader can detect gaps.
                words[n++] = 0x80000000u | (quint32(dinIndex++) & 0x3FFFFu);
                td = dinTime();
            }
            last = t;
        }
        // Positions are stored before any wait, since the next round, or the next call, resumes
        // from the device's fields.
        d->adcFrame = frame;
        d->adcPos = pos;
        d->dinIndex = dinIndex;
        // Simulated time moves to the last word delivered, not to the deadline, so a read that
        // fills up early uses only the time its data took.
        if (fast && last > s.now())
            s.advance(last - s.now());
        if (n >= want || s.now() >= deadline || !(adc || din))
            return c.ret(int(n));
        // Waits in steps of at most 2 ms, then looks again for samples that have become due.
        s.waitUntil(c.call.lock, std::min(deadline, s.now() + 2000000));
    }
}

// Splits received words into ADC values and digital samples. The two counts give the array
// capacities on entry and the stored amounts on return. The applied configuration must still be
// the one the words were received with.
int Z780_ProcessData(Z780_HANDLE h, const uint32_t *words, uint32_t count, uint32_t flags, double *adcData,
                     uint32_t *adcCount, uint32_t *dinData, uint32_t *dinCount)
{
    DevCall c("Z780_ProcessData", h);
    c.call.args = QStringLiteral("count=%1 flags=%2").arg(count).arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    if ((count && !words) || !adcCount || !dinCount)
        return c.ret(Z780_ERR_PARAM);
    const DevConfig &cfg = c.dev->applied;
    std::array<double, 64> scale = {};
    // Bit 0 of flags selects volts; without it the factor is 1 and the raw codes come back.
    for (int li = 0; li < cfg.lchCount; ++li)
        scale[size_t(li)] = (flags & 1) ? c.dev->rangeMax(cfg.lch[size_t(li)].range) / Z780_ADC_FULL_SCALE : 1.0;
    uint32_t na = 0, nd = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const quint32 w = words[i];
        if (w & 0x80000000u) {
            // Words beyond the capacity, or for a null array, are dropped without an error.
            if (nd < *dinCount && dinData)
                dinData[nd++] = w & 0x3FFFFu;
            continue;
        }
        const int li = int((w >> 24) & 0x3F);
        // A position outside the configured count means that data and configuration do not belong
        // together. The two counts are left untouched in that case.
        if (li >= cfg.lchCount)
            return c.ret(Z780_ERR_DATA);
        if (na < *adcCount && adcData) {
            // Moving the code to the top and back extends its sign: 0x03FFFFFF becomes 0xFFFFFF00
            // and then -1.
            const qint32 code = qint32(w << 8) >> 8;
            adcData[na++] = double(code) * scale[size_t(li)];
        }
    }
    *adcCount = na;
    *dinCount = nd;
    return c.ret(0);
}

int Z780_PrepareData(Z780_HANDLE h, const double *dac1, const double *dac2, const uint32_t *dout, uint32_t points,
                     uint32_t flags, uint32_t *words)
{
    DevCall c("Z780_PrepareData", h);
    c.call.args = QStringLiteral("points=%1 flags=%2").arg(points).arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    // The enabled streams decide which arrays are needed and how the words are laid out, so enable
    // the outputs before preparing data. Arrays of disabled streams may be null.
    const quint32 en = c.dev->enabled;
    if ((points && !words) || ((en & Z780_STREAM_DAC1) && points && !dac1) ||
        ((en & Z780_STREAM_DAC2) && points && !dac2) || ((en & Z780_STREAM_DOUT) && points && !dout))
        return c.ret(Z780_ERR_PARAM);
    const double max = c.dev->dacMax();
    // Values beyond the DAC range are clamped, not refused. The rounded code is kept as 16-bit
    // two's complement, so -1 becomes 0xFFFF.
    auto code = [max](double v) {
        const double k = std::round(std::max(-1.0, std::min(1.0, v / max)) * Z780_DAC_FULL_SCALE);
        return quint32(qint32(k)) & 0xFFFFu;
    };
    uint32_t n = 0;
    for (uint32_t p = 0; p < points; ++p) {
        // Each point yields its words in the order DAC1, DAC2, digital, with the stream tag in the
        // top byte. The caller provides one word per point and enabled output: 2 points with DAC1
        // and digital on take 4.
        if (en & Z780_STREAM_DAC1)
            words[n++] = (1u << 24) | code(dac1[p]);
        if (en & Z780_STREAM_DAC2)
            words[n++] = (2u << 24) | code(dac2[p]);
        if (en & Z780_STREAM_DOUT)
            words[n++] = (4u << 24) | (dout[p] & 0xFFFFu);
    }
    return c.ret(0);
}

int Z780_Send(Z780_HANDLE h, const uint32_t *words, uint32_t count, uint32_t timeoutMs)
{
    DevCall c("Z780_Send", h);
    c.call.args = QStringLiteral("count=%1 timeout=%2").arg(count).arg(timeoutMs);
    if (!c.dev)
        return c.ret(c.code);
    if (count && !words)
        return c.ret(Z780_ERR_PARAM);
    State &s = c.call.s;
    Dev *d = c.dev;
    uint32_t want = count;
    if (c.call.fault.hit && c.call.fault.fault.kind == FaultKind::Partial)
        want = std::min<uint32_t>(want, uint32_t(std::max(0, c.call.fault.fault.words)));
    // Between Z780_OutCycleLoadStart and Z780_OutCycleSetup words go to the cycle buffer and not
    // to the queue. Only the missing part is taken, without waiting: with 1000 expected and 900
    // loaded, a call with 200 words returns 100.
    if (d->cycleExpect) { // loading a cycle
        const uint32_t n = std::min<uint32_t>(want, d->cycleExpect - uint32_t(d->cycleLoad.size()));
        d->cycleLoad.insert(d->cycleLoad.end(), words, words + n);
        return c.ret(int(n));
    }
    const size_t capacity = d->cycleBudget();
    const quint32 id = d->id;
    const qint64 deadline = s.now() + qint64(timeoutMs) * 1000000;
    uint32_t n = 0;
    for (;;) {
        d = devById(id);
        if (!d || d->openBy != h)
            return c.ret(Z780_ERR_CONN_LOST);
        // Playing up to the present time removes finished words and so makes room for new ones.
        playOutput(d, s.now());
        // The inner minimum keeps the unsigned subtraction from wrapping should the queue ever
        // exceed the capacity.
        const size_t room = capacity - std::min(capacity, d->fifo.size());
        const uint32_t take = uint32_t(std::min<size_t>(room, want - n));
        d->fifo.insert(d->fifo.end(), words + n, words + n + take);
        n += take;
        // A stopped device plays nothing and would never free room, so the call returns at once
        // with what fitted.
        if (n >= want || s.now() >= deadline || !d->running || d->applied.outFreq <= 0)
            return c.ret(int(n));
        // Room appears as points play.
        const int k = std::max(1, d->outWordsPerPoint());
        const double points = double(want - n) / k;
        // Sleeps about as long as the remaining words take to play: 300 words at 3 per point and
        // 100000 points per second make 1 ms. The extra nanosecond keeps the wait from being zero.
        s.waitUntil(c.call.lock, std::min(deadline, s.now() + qint64(points / d->applied.outFreq * kSecondNs) + 1));
    }
}

int Z780_OutCycleLoadStart(Z780_HANDLE h, uint32_t words)
{
    DevCall c("Z780_OutCycleLoadStart", h);
    c.call.args = QStringLiteral("words=%1").arg(words);
    if (!c.dev)
        return c.ret(c.code);
    const int k = c.dev->outWordsPerPoint();
    // A cycle must consist of whole points. Since the point size follows from the enabled outputs,
    // enable them first; with none enabled the call fails.
    if (words == 0 || k == 0 || words % uint32_t(k))
        return c.ret(Z780_ERR_PARAM);
    if (words > c.dev->cycleBudget())
        return c.ret(Z780_ERR_CYCLE_SIZE);
    // A nonzero cycleExpect switches Z780_Send to loading. Starting again discards a partly loaded
    // cycle, while the one now playing stays in a buffer of its own.
    c.dev->cycleExpect = words;
    c.dev->cycleLoad.clear();
    return c.ret(0);
}

int Z780_OutCycleSetup(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_OutCycleSetup", h);
    c.call.args = QStringLiteral("flags=%1").arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    Dev *d = c.dev;
    // Refused until exactly the announced number of words has been loaded.
    if (!d->cycleExpect || d->cycleLoad.size() != d->cycleExpect)
        return c.ret(Z780_ERR_STATE);
    if (flags != 0 && flags != 2)
        return c.ret(Z780_ERR_PARAM);
    // The previous cycle is played up to now before its buffer is replaced, so the change falls at
    // this moment.
    playOutput(d, c.call.s.now());
    d->cycle.swap(d->cycleLoad);
    d->cycleLoad.clear();
    // Zero ends the loading phase and sends later Z780_Send calls back to the queue.
    d->cycleExpect = 0;
    d->cyclePos = 0;
    // On a stopped device the cycle stays pending until Z780_StreamsStart makes it active.
    if (d->running) {
        d->cycleActive = true;
    } else {
        d->cyclePending = true;
    }
    return c.ret(0);
}

int Z780_OutCycleStop(Z780_HANDLE h, uint32_t flags)
{
    DevCall c("Z780_OutCycleStop", h);
    c.call.args = QStringLiteral("flags=%1").arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    // Brings the output up to now while the cycle data still exists; clearing first would lose the
    // points already due.
    playOutput(c.dev, c.call.s.now());
    c.dev->cycleActive = c.dev->cyclePending = false;
    c.dev->cycle.clear();
    return c.ret(0);
}

int Z780_OutCycleCheckSetupDone(Z780_HANDLE h, uint32_t *done)
{
    DevCall c("Z780_OutCycleCheckSetupDone", h);
    if (!c.dev)
        return c.ret(c.code);
    // Z780_OutCycleSetup switches cycles within the call itself, so the answer is 1 with nothing
    // to wait for.
    if (!done)
        return c.ret(Z780_ERR_PARAM);
    *done = 1;
    return c.ret(0);
}

int Z780_OutGetStatusFlags(Z780_HANDLE h, uint32_t *flags)
{
    DevCall c("Z780_OutGetStatusFlags", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!flags)
        return c.ret(Z780_ERR_PARAM);
    // The flags are brought up to date by playing the output up to now before they are read.
    playOutput(c.dev, c.call.s.now());
    *flags = c.dev->status;
    return c.ret(0);
}

int Z780_AsyncOutDac(Z780_HANDLE h, int channel, double value, uint32_t flags)
{
    DevCall c("Z780_AsyncOutDac", h);
    c.call.args = QStringLiteral("channel=%1 value=%2 flags=%3").arg(channel).arg(value, 0, 'g', 12).arg(flags);
    if (!c.dev)
        return c.ret(c.code);
    if (!(c.dev->flags & Z780_DEVFLAG_DAC))
        return c.ret(Z780_ERR_NOT_SUPPORTED);
    // The 1e-9 lets a full-scale value with a small rounding error pass. Anything further out is
    // refused, unlike in Z780_PrepareData, which clamps.
    if (channel < 0 || channel > 1 || std::fabs(value) > c.dev->dacMax() + 1e-9)
        return c.ret(Z780_ERR_PARAM);
    c.dev->asyncDac[size_t(channel)] = value;
    return c.ret(0);
}

int Z780_AsyncOutDig(Z780_HANDLE h, uint32_t value, uint32_t mask)
{
    DevCall c("Z780_AsyncOutDig", h);
    c.call.args = QStringLiteral("value=0x%1 mask=0x%2").arg(value, 0, 16).arg(mask, 0, 16);
    if (!c.dev)
        return c.ret(c.code);
    // Bits set in mask keep their old state and the others take value. With 0x00F0 on the outputs,
    // value 0x000F and mask 0x00F0 give 0x00FF.
    c.dev->asyncDout = ((c.dev->asyncDout & mask) | (value & ~mask)) & 0xFFFFu;
    return c.ret(0);
}

int Z780_AsyncInDig(Z780_HANDLE h, uint32_t *value)
{
    DevCall c("Z780_AsyncInDig", h);
    if (!c.dev)
        return c.ret(c.code);
    if (!value)
        return c.ret(Z780_ERR_PARAM);
    *value = c.dev->din;
    return c.ret(0);
}

// p780api ----------------------------------------------------------------------------------------------------

int P780_GetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t, uint32_t *present)
{
    // Lists only the P780 model through the shared helper; the flags argument is ignored.
    return listRecords("P780_GetDevRecordsList", QStringLiteral("P780"), records, max, present);
}
