/*
 * Lets a caller drive a simulated carrier of eight mezzanines whose sixteen positions are sampled
 * as one frame. MBX360_SetConfig passes the divider to the module and must succeed before
 * MBX360_ADCStart. Calibration travels through the caller: MBX360_GetDescription delivers it in
 * the handle's descr, while MBX360_ProcessDataEx takes it from mezz, and nothing here copies one
 * to the other.
 */
#include "platform/hwsim/mbx/mbx360api.h"

#include "platform/hwsim/mbx/hwsimmbx360module.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

extern "C" {

int MBX360_Init(MBX360_HANDLE *h)
{
    const int code = libInit("MBX360_Init", h);
    // Defaults are written only if the initialisation succeeded. Divider 100 means 1000 / 100 = 10
    // Hz.
    if (code == 0) {
        h->divider = 100;
        for (MBX360_SLOT_CONFIG &s : h->mezz)
            putText(s.name, "EMPTY");
    }
    return code;
}

const char *MBX360_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX360_Open(MBX360_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX360_Open");
    return call.ret(libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX360));
}

int MBX360_IsOpened(MBX360_HANDLE *h)
{
    return libIsOpened<Mbx360Module>("MBX360_IsOpened", h);
}

int MBX360_Close(MBX360_HANDLE *h)
{
    return libClose("MBX360_Close", h);
}

// Refreshes identity and slot names and zeroes the calibration in mezz. Values the caller has put
// there are lost, so they must be filled in after this call; until then a calibrated conversion
// gives 0 for any code.
int MBX360_GetConfig(MBX360_HANDLE *h)
{
    Call call("MBX360_GetConfig");
    Mbx360Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    putText(h->serial, call.s.encode(m->serial));
    h->mcuVersion = m->mcu32;
    h->pldVersion = m->pldVersion;
    for (int i = 0; i < MBX360_SLOTS; ++i) {
        const Mbx360Module::Mezzanine &z = m->mezzanines[size_t(i)];
        putText(h->mezz[i].name, z.present ? call.s.encode(z.name) : QByteArray("EMPTY"));
        std::memset(h->mezz[i].values, 0, sizeof h->mezz[i].values);
    }
    return call.ret(MBX_OK);
}

// Describes one item per call: which is 1 for the module, 2 for slot 0, 4 for slot 1, up to 256
// for slot 7. A sum of such values matches no slot and ends in MBX_ERR_PARAM.
int MBX360_GetDescription(MBX360_HANDLE *h, int which)
{
    Call call("MBX360_GetDescription");
    call.args = QStringLiteral("which=%1").arg(which);
    Mbx360Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (which == MBX360_DESCR_MODULE) {
        putText(h->moduleDescr, "MBX360 carrier");
        return call.ret(MBX_OK);
    }
    for (int i = 0; i < MBX360_SLOTS; ++i) {
        if (which != (2 << i))
            continue;
        const Mbx360Module::Mezzanine &z = m->mezzanines[size_t(i)];
        MBX360_SLOT_DESCR &d = h->descr[i];
        // Clearing the entry removes data of an earlier read, so an empty slot is reported as
        // present = 0 with blank fields and MBX_OK.
        std::memset(&d, 0, sizeof d);
        d.present = z.present ? 1 : 0;
        if (z.present) {
            std::copy(std::begin(z.values), std::end(z.values), d.values);
            d.revision = z.revision;
            putText(d.name, call.s.encode(z.name));
            putText(d.serial, call.s.encode(z.serial));
        }
        return call.ret(MBX_OK);
    }
    return call.ret(MBX_ERR_PARAM);
}

int MBX360_FindAdcFreqParams(double freq, uint16_t *divider, double *result)
{
    Call call("MBX360_FindAdcFreqParams");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // The divider is rounded, then limited to 1..10000. A request for 3 Hz gives 1000 / 3, rounded
    // to 333, and a result of about 3.003 Hz. Zero, negative, infinite and NaN requests take the
    // largest divider, 0.1 Hz; requests above 1000 Hz end at divider 1.
    double d = (freq > 0 && std::isfinite(freq)) ? std::round(MBX360_BASE_CLOCK_HZ / freq) : MBX360_MAX_DIVIDER;
    d = std::max(1.0, std::min(double(MBX360_MAX_DIVIDER), d));
    if (divider)
        *divider = uint16_t(d);
    if (result)
        *result = MBX360_BASE_CLOCK_HZ / d;
    return call.ret(MBX_OK);
}

int MBX360_SetConfig(MBX360_HANDLE *h)
{
    Call call("MBX360_SetConfig");
    if (handleOk(h))
        call.args = QStringLiteral("div=%1").arg(h->divider);
    Mbx360Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (h->divider < 1 || h->divider > MBX360_MAX_DIVIDER)
        return call.ret(MBX_ERR_PARAM);
    m->divider = h->divider;
    m->configured = true;
    return call.ret(MBX_OK);
}

int MBX360_ADCStart(MBX360_HANDLE *h)
{
    Call call("MBX360_ADCStart");
    Mbx360Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    // A second start and a start without configuration give the same state error.
    if (m->running || !m->configured)
        return call.ret(MBX_ERR_STATE);
    Rate rate; // 16 words per frame
    // The frame period in nanoseconds, spread over its 16 words. Divider 100 gives 100000000 / 16,
    // or 6.25 ms per word. The 64-bit cast is needed because divider 10000 gives 10^10.
    rate.num = qint64(m->divider) * (1000000000 / MBX360_BASE_CLOCK_HZ);
    rate.den = MBX360_CHANNELS;
    m->start(call.s.now(), rate, 0, m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

int MBX360_ADCStop(MBX360_HANDLE *h)
{
    return libStop<Mbx360Module>("MBX360_ADCStop", h);
}

int MBX360_Recv(MBX360_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX360_Recv", h, words, timeWords, count, timeoutMs);
}

// Checks the position of each word, including those the mask drops, and packs the selected values
// without gaps. Mask 0x5 over two frames (32 words) gives four values: positions 0 and 2 of the
// first frame, then of the second.
int MBX360_ProcessDataEx(MBX360_HANDLE *h, const uint32_t *words, double *values, int *count, int flags,
                         uint32_t chMask, void *)
{
    Call call("MBX360_ProcessDataEx");
    call.args = QStringLiteral("count=%1 flags=%2 mask=0x%3").arg(count ? *count : -1).arg(flags).arg(chMask, 0, 16);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)) || *count % MBX360_CHANNELS)
        return call.ret(MBX_ERR_PARAM);
    call.lock.unlock();
    int out = 0;
    for (int i = 0; i < *count; ++i) {
        const int pos = i % MBX360_CHANNELS;
        // The whole top byte is compared, so bits 28-31 must be zero as well. On a mismatch *count
        // becomes 0, although values may already hold results of earlier words.
        if (int(words[i] >> 24) != pos) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX360_ERR_DATA);
        }
        if (!(chMask & (1u << pos)))
            continue;
        // Shifting left by 8 drops the position and puts bit 23 in the sign bit; the shift back
        // extends the sign. 0x05FFFFFF becomes 0xFFFFFF00 and then -1.
        const double raw = double(qint32(words[i] << 8) >> 8);
        // Two neighbouring positions share a slot and its calibration: positions 6 and 7 both use
        // slot 3.
        const MBX360_SLOT_CONFIG &s = h->mezz[pos / 2];
        values[out++] = (flags & 1) ? raw * s.values[0] + s.values[1] : raw;
    }
    *count = out;
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"
