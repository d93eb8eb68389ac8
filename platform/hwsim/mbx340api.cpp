/*
 * Implements the MBX340_ calls on top of simulated ADC modules. A call that needs the module goes
 * from the caller's handle through moduleOf, which checks the record and finds the IcpModule
 * behind its channel. MBX340_SetADC copies format, scan list and ranges from the handle into the
 * module, MBX340_Start needs that configuration and a non-empty scan, and a running module refuses
 * a new configuration until MBX340_Stop. MBX340_ProcessData converts words from the settings in
 * the handle alone, so the handle must still hold those the words were acquired with.
 */
#include "platform/hwsim/mbx340api.h"

#include "platform/hwsim/hwsimadcmodules.h"

#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Full scale in volts, indexed by the range code of a channel: code 0 gives 10 V and code 1 gives
// 2 V.
const double kRanges[2] = {10.0, 2.0};

bool handleOk(const MBX340_HANDLE *h)
{
    // MBX340_Init writes the size, so a record that was never initialised or has another layout is
    // normally refused here.
    return h && h->size == sizeof(MBX340_HANDLE);
}

// Returns 0 with *m set, or a negative code. A channel that is open on another module type gives
// MBX_ERR_PARAM, so callers can rely on the module being an MBX340.
int moduleOf(Call &call, MBX340_HANDLE *h, IcpModule **m)
{
    if (!handleOk(h)) {
        call.check();
        return MBX_ERR_PARAM;
    }
    if (int code = modelOf(call, &h->channel, m))
        return code;
    return (*m)->id == MBX_MODULE_MBX340 ? 0 : MBX_ERR_PARAM;
}

// Lists the enabled channels in ascending order: with 0, 2 and 5 enabled the result is {0, 2, 5}.
// Configuration and data processing both use it and so agree on the order.
std::vector<int> scanOf(const MBX340_HANDLE *h)
{
    std::vector<int> scan;
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch)
        if (h->ch[ch].enabled)
            scan.push_back(ch);
    return scan;
}

} // namespace

extern "C" {

int MBX340_Init(MBX340_HANDLE *h)
{
    Call call("MBX340_Init");
    if (!h)
        return call.ret(MBX_ERR_PARAM);
    std::memset(h, 0, sizeof(*h));
    h->size = sizeof(MBX340_HANDLE);
    h->channel.address = 0x7F000001;
    h->channel.port = MBX_DEFAULT_PORT;
    return call.ret(MBX_OK);
}

const char *MBX340_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX340_Open(MBX340_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX340_Open");
    call.args = QStringLiteral("slot=%1").arg(slot);
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    // Slot 0 is handed on as -1; other slot numbers pass unchanged.
    return call.ret(openOnRecord(call, &h->channel, address, port, MBX_IFACE_ANY, crateSerial, slot ? slot : -1,
                                 MBX_MODULE_MBX340));
}

int MBX340_IsOpened(MBX340_HANDLE *h)
{
    Call call("MBX340_IsOpened");
    IcpModule *m = nullptr;
    return call.ret(moduleOf(call, h, &m));
}

int MBX340_Close(MBX340_HANDLE *h)
{
    Call call("MBX340_Close");
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    if (Connection *c = call.s.connection(&h->channel))
        call.target = c->path;
    call.check();
    int code = 0;
    // The forced result is only remembered here. The connection is closed and the handle zeroed
    // first, so a close that reports a failure has still closed.
    const bool fail = call.failed(&code);
    call.s.close(h->channel.handle);
    h->channel.handle = 0;
    return call.ret(fail ? code : MBX_OK);
}

int MBX340_GetConfig(MBX340_HANDLE *h)
{
    Call call("MBX340_GetConfig");
    IcpModule *m = nullptr;
    if (int code = moduleOf(call, h, &m))
        return call.ret(code);
    const QByteArray serial = call.s.encode(m->serial);
    std::memset(h->descr.serial, 0, sizeof(h->descr.serial));
    // The field is zeroed first and at most 15 bytes are copied, so a longer serial is cut.
    std::memcpy(h->descr.serial, serial.constData(), size_t(std::min<int>(serial.size(), 15)));
    h->descr.icpSupport = m->icpSupport ? 1 : 0;
    h->descr.flags = m->extBand ? 1 : 0;
    h->descr.pldVersion = quint16(m->pldVersion);
    call.args = QStringLiteral("serial=%1 icp=%2").arg(m->serial).arg(int(m->icpSupport));
    return call.ret(MBX_OK);
}

int MBX340_SetADC(MBX340_HANDLE *h)
{
    Call call("MBX340_SetADC");
    if (handleOk(h)) {
        call.args = QStringLiteral("code=%1 fmt24=%2 isrc10=%3 test=%4").arg(h->freqCode).arg(h->fmt24).arg(h->isrc10mA).arg(h->testMode);
        for (const MBX340_CH &c : h->ch)
            call.args += QStringLiteral(" [%1,%2,%3,%4,%5]").arg(c.enabled).arg(c.range).arg(c.ac).arg(c.icp).arg(double(c.rOut));
    }
    IcpModule *m = nullptr;
    if (int code = moduleOf(call, h, &m))
        return call.ret(code);
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    if (h->freqCode >= MBX340_FREQ_CODES)
        return call.ret(MBXICP_ERR_CONFIG);
    // Checked before anything is stored: the range code later indexes kRanges, which has two
    // entries, and a rejected record leaves the previous configuration in force.
    for (const MBX340_CH &c : h->ch) {
        if (c.range > 1 || (c.icp && !m->icpSupport))
            return call.ret(MBXICP_ERR_CONFIG);
    }
    m->configured = true;
    m->fmt24 = h->fmt24 != 0;
    m->wordsPerValue = m->fmt24 ? 2 : 1;
    m->scanChannels = scanOf(h);
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch)
        m->rangeVolts[size_t(ch)] = kRanges[h->ch[ch].range];
    return call.ret(MBX_OK);
}

int MBX340_Start(MBX340_HANDLE *h)
{
    Call call("MBX340_Start");
    IcpModule *m = nullptr;
    if (int code = moduleOf(call, h, &m))
        return call.ret(code);
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    if (!m->configured || m->scanChannels.empty())
        return call.ret(MBXICP_ERR_NO_CHANNELS);
    // Scan rate: 30 MHz / 256 = 117187.5 Hz, halved for every two steps of the code and divided by
    // 1.5 for odd codes. Code 0 gives 117187.5, code 1 gives 78125, code 2 gives 58593.75 and code
    // 3 gives 39062.5 Hz.
    m->startScans(call.s.now(), 30000000.0 / 256 / std::pow(2.0, h->freqCode / 2) / (h->freqCode % 2 ? 1.5 : 1.0), 0,
                  m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

int MBX340_Stop(MBX340_HANDLE *h)
{
    Call call("MBX340_Stop");
    IcpModule *m = nullptr;
    if (int code = moduleOf(call, h, &m))
        return call.ret(code);
    m->stop();
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

int MBX340_Recv(MBX340_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    Call call("MBX340_Recv");
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    return receiveWords(call, &h->channel, words, timeWords, count, timeoutMs);
}

int MBX340_ProcessData(MBX340_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                       uint8_t *overload)
{
    Call call("MBX340_ProcessData");
    call.args = processArgs(count, flags);
    if (handleOk(h)) {
        if (Connection *c = call.s.connection(&h->channel))
            call.target = c->path;
    }
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!handleOk(h))
        return call.ret(MBX_ERR_PARAM);
    double ranges[MBX340_CHANNELS];
    // The record need not have passed MBX340_SetADC, so the mask keeps the index inside the
    // two-entry table.
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch)
        ranges[ch] = kRanges[h->ch[ch].range & 1];
    // The conversion works on caller memory and locals, so other calls may run meanwhile; the lock
    // is taken again before the result is reported.
    call.lock.unlock();
    code = icpProcess(words, values, count, scanOf(h), h->fmt24 != 0, ranges, overload);
    call.lock.lock();
    return call.ret(code);
}

} // extern "C"
