/*
 * Implements the MBX390 calls on a simulated module whose measurements follow a table of logical
 * channels. MBX390_SetADCExpFlt checks the handle's settings and copies them to the module, and
 * calibration and start refuse to work before that. Each table entry yields two words per cycle, a
 * marker with the table position and then a signed code, which MBX390_ProcessData verifies and
 * turns into one value. Calibration coefficients live in the module and are shared by the read,
 * write and calibrate calls.
 */
#include "platform/hwsim/mbx/mbx390api.h"

#include "platform/hwsim/mbx/hwsimmbx390module.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Full-scale volts by the three scale bits of a table entry. Codes 4 to 7 repeat the voltages of 0
// to 3, so all eight values of the masked field are valid indexes.
const double kScaleVolts[8] = {0.010, 0.020, 0.040, 0.080, 0.010, 0.020, 0.040, 0.080};

// A null or disabled filter passes whatever its other fields hold; an enabled one needs a
// decimation and count of at least 1 and a positive input rate.
bool filterOk(const MBX390_FILTER *f)
{
    return !f || !f->enabled || (f->decimation >= 1 && f->count >= 1 && f->inputRate > 0);
}

} // namespace

extern "C" {

int MBX390_Init(MBX390_HANDLE *h)
{
    return libInit("MBX390_Init", h);
}

const char *MBX390_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX390_Open(MBX390_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot, int flags)
{
    Call call("MBX390_Open");
    const int code = libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX390);
    // Appended once libOpen has returned, so a failed opening shows the flags too; they have no
    // other effect.
    call.args += QStringLiteral(" flags=%1").arg(flags);
    if (code)
        return call.ret(code);
    Connection *c = call.s.connection(&h->channel);
    if (const auto *m = c ? dynamic_cast<const Mbx390Module *>(c->module) : nullptr) {
        putText(h->serial, call.s.encode(m->serial));
        putText(h->biosVersion, call.s.encode(m->biosVersion));
        h->moduleType = uint8_t(m->moduleType);
    }
    h->running = 0;
    return call.ret(MBX_OK);
}

int MBX390_IsOpened(MBX390_HANDLE *h)
{
    return libIsOpened<Mbx390Module>("MBX390_IsOpened", h);
}

int MBX390_Close(MBX390_HANDLE *h)
{
    Call call("MBX390_Close");
    const int code = libClose(call, h);
    // Cleared whatever code libClose returned, so the handle does not keep claiming a running
    // acquisition.
    if (handleOk(h))
        h->running = 0;
    return call.ret(code);
}

int MBX390_TestEEPROM(MBX390_HANDLE *h)
{
    Call call("MBX390_TestEEPROM");
    Mbx390Module *m = nullptr;
    // The result is that of the handle and module check alone.
    return call.ret(handleModule(call, h, &m));
}

int MBX390_ReadUSR_Clb(MBX390_HANDLE *h, MBX390_USR_CLB *clb)
{
    Call call("MBX390_ReadUSR_Clb");
    Mbx390Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!clb)
        return call.ret(MBX_ERR_PARAM);
    *clb = m->clb;
    return call.ret(MBX_OK);
}

int MBX390_WriteUSR_Clb(MBX390_HANDLE *h, const MBX390_USR_CLB *clb)
{
    Call call("MBX390_WriteUSR_Clb");
    Mbx390Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!clb)
        return call.ret(MBX_ERR_PARAM);
    // Coefficients may not change under a running acquisition. The whole structure is replaced, so
    // a caller changing one channel should read it first.
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    m->clb = *clb;
    QStringList parts;
    for (int ch = 0; ch < MBX390_CHANNELS; ++ch)
        parts << QStringLiteral("%1/%2/%3").arg(clb->dac[ch]).arg(clb->offset[ch]).arg(clb->scale[ch]);
    call.args = parts.join(QLatin1Char(' '));
    return call.ret(MBX_OK);
}

int MBX390_Load_Clb(MBX390_HANDLE *h)
{
    Call call("MBX390_Load_Clb");
    Mbx390Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    // Moves no data, since the coefficients are already in the module; it only reports whether the
    // module is stopped.
    return call.ret(m->running ? MBX_ERR_STATE : MBX_OK);
}

int MBX390_Calibrate(MBX390_HANDLE *h, uint32_t *mask, int mode, int flags)
{
    Call call("MBX390_Calibrate");
    call.args = QStringLiteral("mask=0x%1 mode=%2 flags=%3").arg(mask ? *mask : 0, 0, 16).arg(mode).arg(flags);
    Mbx390Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!mask || (mode != MBX390_CAL_FABRIC_ZERO && mode != MBX390_CAL_FABRIC_SCALE && mode != MBX390_CAL_EXT_SCALE &&
                  mode != MBX390_CAL_EXT_ZERO))
        return call.ret(MBX_ERR_PARAM);
    if (m->running || !m->configured)
        return call.ret(MBX_ERR_STATE);
    // Mask bits stand for table positions, not channel numbers, and bits past the table are
    // dropped: with three entries, 0xFF becomes 0x7.
    uint32_t done = *mask & ((1u << m->table.size()) - 1u);
    int code = MBX_OK;
    // A negative partialMask means no limit. Otherwise only the positions it allows are calibrated
    // and the call reports a partial result: 0x7 limited by 0x5 leaves 0x5, even though those two
    // are stored.
    if (m->partialMask >= 0) {
        done &= uint32_t(m->partialMask);
        code = MBX390_ERR_PARTIAL_CBR;
    }
    const bool zero = mode == MBX390_CAL_FABRIC_ZERO || mode == MBX390_CAL_EXT_ZERO;
    for (size_t k = 0; k < m->table.size(); ++k) {
        if (!(done & (1u << k)))
            continue;
        // Table entries number channels from 1, while the coefficient arrays start at 0.
        const int ch = int(m->table[k] & 0xF) - 1;
        if (ch < 0 || ch >= MBX390_CHANNELS)
            continue;
        // Zero modes set only dac and offset, scale modes only scale, so the two can be run one
        // after the other. The values depend on the channel, which makes a mix-up visible: the
        // third channel gets a scale of MBX390_SCALE_UNITY + 30000.
        if (zero) {
            m->clb.dac[ch] = uint8_t(MBX390_DAC_ZERO + 4 + ch);
            m->clb.offset[ch] = MBX390_OFFSET_ZERO + 1000u + uint32_t(ch);
        } else {
            m->clb.scale[ch] = MBX390_SCALE_UNITY + 10000u * uint32_t(ch + 1);
        }
    }
    call.s.sleepFor(call.lock, 100000000);
    *mask = done;
    call.args += QStringLiteral(" -> 0x%1").arg(done, 0, 16);
    return call.ret(code);
}

uint32_t MBX390_CreateLChannel2(int channel, int scale, int bridge)
{
    Call call("MBX390_CreateLChannel2");
    call.args = QStringLiteral("channel=%1 scale=%2 bridge=%3").arg(channel).arg(scale).arg(bridge);
    // Channel in bits 0-3, scale in bits 4-6, bridge in bits 8-10: channel 1, scale 2, bridge 3
    // give 0x321. Each field is masked, so channel 17 turns into 1 without an error.
    const uint32_t e = uint32_t(channel & 0xF) | (uint32_t(scale & 7) << 4) | (uint32_t(bridge & 7) << 8);
    call.ret(int(e));
    return e;
}

int MBX390_SetADCExpFlt(MBX390_HANDLE *h, const MBX390_FILTER *fir, const MBX390_FILTER *iir)
{
    Call call("MBX390_SetADCExpFlt");
    if (handleOk(h)) {
        QStringList entries;
        // This runs before lchCount is checked, so the loop has its own bound to stay inside the
        // table.
        for (int i = 0; i < std::min<int>(h->lchCount, MBX390_CHANNELS); ++i)
            entries << QString::number(h->lchTable[i], 16);
        call.args = QStringLiteral("acq=%1 ref=%2 cbr=%3 alt=%4 lch=[%5] fir=%6/%7/%8 iir=%9/%10")
                        .arg(h->acqMode)
                        .arg(h->refCode)
                        .arg(h->cbrFlags)
                        .arg(h->altRef)
                        .arg(entries.join(QLatin1Char(' ')))
                        .arg(fir ? fir->enabled : 0)
                        .arg(fir ? fir->decimation : 0)
                        .arg(fir ? fir->count : 0)
                        .arg(iir ? iir->enabled : 0)
                        .arg(iir ? iir->count : 0);
    }
    Mbx390Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (h->acqMode > MBX390_ACQ_HIGH8CH || h->refCode > 1 || h->cbrFlags > 3 || !filterOk(fir) || !filterOk(iir))
        return call.ret(MBX_ERR_PARAM);
    // The high-speed eight-channel mode accepts channels 1 to 8, the others 1 to 4. An empty table
    // passes here and is refused by MBX390_Start.
    const int maxCh = h->acqMode == MBX390_ACQ_HIGH8CH ? 8 : 4;
    if (h->lchCount > MBX390_CHANNELS)
        return call.ret(MBX390_ERR_NO_CHANNELS);
    for (int i = 0; i < h->lchCount; ++i) {
        const int ch = int(h->lchTable[i] & 0xF);
        if (ch < 1 || ch > maxCh || ((h->lchTable[i] >> 8) & 7) > 6)
            return call.ret(MBX390_ERR_NO_CHANNELS);
    }
    // Nothing is stored until all checks have passed, so a refused call keeps the earlier setup.
    m->configured = true;
    m->acqMode = h->acqMode;
    // Only an enabled FIR filter in MBX390_ACQ_MED4CH lowers the rate; in other cases decimation
    // is 1. The IIR filter is checked but leaves the module unchanged.
    m->decimation = (h->acqMode == MBX390_ACQ_MED4CH && fir && fir->enabled) ? fir->decimation : 1;
    // A copy, so later edits of the handle's table do not reach the module, though
    // MBX390_ProcessData scales by the handle's own table.
    m->table.assign(h->lchTable, h->lchTable + h->lchCount);
    return call.ret(MBX_OK);
}

int MBX390_Start(MBX390_HANDLE *h)
{
    Call call("MBX390_Start");
    Mbx390Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured || m->table.empty())
        return call.ret(MBX390_ERR_NO_CHANNELS);
    qint64 num = 1, den = 1;
    m->sampleRate(&num, &den);
    Rate rate;
    // Nanoseconds per word as an exact fraction, with two words per table entry. At 1000 samples
    // per second and four entries this is 10^9 / 8000, or 125000 ns.
    rate.num = den * 1000000000;
    rate.den = num * qint64(m->table.size()) * 2;
    m->start(call.s.now(), rate, 0, m->crate->server->recvBufferWords());
    h->running = 1;
    return call.ret(MBX_OK);
}

int MBX390_Stop(MBX390_HANDLE *h)
{
    return libStop<Mbx390Module>("MBX390_Stop", h, 0, [h] { h->running = 0; });
}

int MBX390_Recv(MBX390_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX390_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX390_ProcessData(MBX390_HANDLE *h, const uint32_t *words, double *values, int *count, int flags)
{
    Call call("MBX390_ProcessData");
    call.args = QStringLiteral("count=%1 flags=%2").arg(count ? *count : -1).arg(flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)))
        return call.ret(MBX_ERR_PARAM);
    // Words per cycle. No position is kept between calls, so each block must start at the first
    // table entry and hold whole cycles: four entries need a multiple of 8 words.
    const int wps = int(h->lchCount) * 2;
    if (wps == 0 || h->lchCount > MBX390_CHANNELS)
        return call.ret(MBX390_ERR_NO_CHANNELS);
    if (*count % wps)
        return call.ret(MBX_ERR_PARAM);
    call.lock.unlock();
    int out = 0;
    for (int i = 0; i < *count; i += 2) {
        const int pos = (i % wps) / 2;
        // The marker must carry the expected table position in bits 24-26 and 0x390 in its low
        // half, so position 2 reads 0x02000390 when the other bits are zero. A lost or shifted
        // word fails here instead of giving values for the wrong channel.
        if (int((words[i] >> 24) & 7) != pos || (words[i] & 0xFFFF) != 0x390) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX390_ERR_DATA);
        }
        double v = double(qint32(words[i + 1]));
        // Flag bit 0 asks for volts: code 4194304 on scale 1 is about half of 0.020, or 0.010 V.
        // Without it the raw code is returned.
        if (flags & 1)
            v = v / 8388607.0 * kScaleVolts[(h->lchTable[pos] >> 4) & 7];
        values[out++] = v;
    }
    *count = out;
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"
