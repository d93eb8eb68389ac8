/*
 * Lets a caller drive a simulated eight-input ICP module and read the TEDS memory of its sensors.
 * Acquisition runs from MBX350_SetADC through MBX350_Start and MBX350_Recv to MBX350_ProcessData,
 * which takes the scan and word format from the handle but the channel status from the module. The
 * TEDS functions form a separate path: they need MBX350_SetSensorsPowerMode to have selected TEDS
 * power first. The handle also carries a running flag, set on start and cleared on stop or close.
 */
#include "platform/hwsim/mbx/mbx350api.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cstring>

using namespace HwSim;

namespace {

// Ascending list of enabled channels; the index in it is the position in the scan. With channels 1
// and 6 enabled, position 0 is channel 1 and position 1 is channel 6.
std::vector<int> scanOf(const MBX350_HANDLE *h)
{
    std::vector<int> scan;
    for (int ch = 0; ch < MBX350_CHANNELS; ++ch)
        if (h->ch[ch].enabled)
            scan.push_back(ch);
    return scan;
}

} // namespace

extern "C" {

int MBX350_Init(MBX350_HANDLE *h)
{
    return libInit("MBX350_Init", h);
}

const char *MBX350_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX350_Open(MBX350_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX350_Open");
    return call.ret(libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX350));
}

int MBX350_IsOpened(MBX350_HANDLE *h)
{
    return libIsOpened<IcpModule>("MBX350_IsOpened", h, MBX_MODULE_MBX350);
}

int MBX350_Close(MBX350_HANDLE *h)
{
    // The flag is cleared before the close and whatever code the close returns; handleOk comes
    // first because the handle is written to here.
    if (handleOk(h))
        h->running = 0;
    return libClose("MBX350_Close", h);
}

int MBX350_GetConfig(MBX350_HANDLE *h)
{
    Call call("MBX350_GetConfig");
    IcpModule *m = nullptr;
    if (int code = handleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    putSerial(call, h->descr.serial, m->serial);
    h->descr.industrial = m->industrial ? 1 : 0;
    h->descr.boardRev = quint8(m->boardRev);
    h->descr.flags = m->extBand ? 1 : 0;
    h->descr.pldVersion = quint16(m->pldVersion);
    h->descr.fpgaVersion = quint16(m->fpgaVersion);
    call.args =
        QStringLiteral("serial=%1 industrial=%2 rev=%3").arg(m->serial).arg(int(m->industrial)).arg(m->boardRev);
    return call.ret(MBX_OK);
}

int MBX350_SetADC(MBX350_HANDLE *h)
{
    Call call("MBX350_SetADC");
    if (handleOk(h)) {
        call.args = QStringLiteral("code=%1 fmt24=%2 isrc10=%3").arg(h->freqCode).arg(h->fmt24).arg(h->isrc10mA);
        for (const MBX350_CH &c : h->ch)
            call.args += QStringLiteral(" [%1,%2]").arg(c.enabled).arg(double(c.rOut));
    }
    IcpModule *m = nullptr;
    if (int code = idleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    // The rate code is the one setting that can be refused, as the channels have no range choice.
    // The module is untouched until this check has passed.
    if (h->freqCode >= MBX350_FREQ_CODES)
        return call.ret(MBXICP_ERR_CONFIG);
    m->configured = true;
    m->fmt24 = h->fmt24 != 0;
    // A 24-bit value takes two words and a 20-bit value one, so the module's word count per value
    // has to change together with the format.
    m->wordsPerValue = m->fmt24 ? 2 : 1;
    m->scanChannels = scanOf(h);
    return call.ret(MBX_OK);
}

int MBX350_Start(MBX350_HANDLE *h)
{
    Call call("MBX350_Start");
    IcpModule *m = nullptr;
    if (int code = idleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    if (!m->configured || m->scanChannels.empty())
        return call.ret(MBXICP_ERR_NO_CHANNELS);
    // Each code step halves the rate: code 0 gives 78125 Hz, code 3 gives 9765.625 Hz and code 7
    // about 610.35 Hz.
    m->startScans(call.s.now(), 78125.0 / double(1 << h->freqCode), 0, m->crate->server->recvBufferWords());
    h->running = 1;
    return call.ret(MBX_OK);
}

int MBX350_Stop(MBX350_HANDLE *h)
{
    return libStop<IcpModule>("MBX350_Stop", h, MBX_MODULE_MBX350, [h] { h->running = 0; });
}

int MBX350_Recv(MBX350_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX350_Recv", h, words, timeWords, count, timeoutMs);
}

// The module itself is looked up here because the status codes are its own, so the handle must
// lead to an MBX350 module even when the words were received earlier.
int MBX350_ProcessData(MBX350_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                       uint8_t *status)
{
    Call call("MBX350_ProcessData");
    call.args = processArgs(count, flags);
    IcpModule *m = nullptr;
    if (int code = handleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    const double ranges[MBX350_CHANNELS] = {10, 10, 10, 10, 10, 10, 10, 10};
    // Status is indexed by module channel, not by scan position, and a disabled channel reports 0.
    // It is read while the lock is held and before the conversion, so the caller gets it even if
    // the words turn out to be bad.
    if (status) {
        for (int ch = 0; ch < MBX350_CHANNELS; ++ch)
            status[ch] = h->ch[ch].enabled ? quint8(m->status[size_t(ch)]) : 0;
    }
    call.lock.unlock();
    // The null argument is the overload output: this module reports channel status instead of
    // overload flags.
    const int code = icpProcess(words, values, count, scanOf(h), h->fmt24 != 0, ranges, nullptr);
    call.lock.lock();
    return call.ret(code);
}

int MBX350_SetSensorsPowerMode(MBX350_HANDLE *h, int mode)
{
    Call call("MBX350_SetSensorsPowerMode");
    call.args = QStringLiteral("mode=%1").arg(mode);
    IcpModule *m = nullptr;
    if (int code = handleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    if (mode != MBX350_POWER_MEAS && mode != MBX350_POWER_TEDS)
        return call.ret(MBX_ERR_PARAM);
    m->powerMode = mode;
    return call.ret(MBX_OK);
}

// Looks up the sensor memory image of one channel and describes it in node. The channel is checked
// before the power mode, and the power mode before the image, so MBX350_ERR_NO_TEDS is reported
// only in TEDS power mode.
int MBX350_TEDSNodeDetect(MBX350_HANDLE *h, int channel, MBX350_TEDS_NODE *node)
{
    Call call("MBX350_TEDSNodeDetect");
    call.args = QStringLiteral("ch=%1").arg(channel);
    IcpModule *m = nullptr;
    if (int code = handleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    if (!node || channel < 0 || channel >= MBX350_CHANNELS)
        return call.ret(MBX_ERR_PARAM);
    // Clearing first means that the power and missing-node errors leave found at 0, and that the
    // bytes of romId after the first two are 0.
    std::memset(node, 0, sizeof(*node));
    if (m->powerMode != MBX350_POWER_TEDS)
        return call.ret(MBX350_ERR_POWER);
    const QByteArray &image = m->teds[size_t(channel)];
    if (image.isEmpty())
        return call.ret(MBX350_ERR_NO_TEDS);
    node->found = 1;
    node->family = quint8(m->tedsFamily[size_t(channel)]);
    node->dataSize = quint16(image.size());
    node->romId[0] = node->family;
    node->romId[1] = quint8(channel);
    // An unknown chip family is an error, but node is already filled in, so the caller can still
    // see the family and data size.
    if (node->family != 0x2D && node->family != 0x23)
        return call.ret(MBX350_ERR_TEDS_CHIP);
    return call.ret(MBX_OK);
}

// Copies the image from its start, there being no offset argument. On an error *read is left
// unchanged.
int MBX350_TEDSReadData(MBX350_HANDLE *h, int channel, uint8_t *data, int size, int *read)
{
    Call call("MBX350_TEDSReadData");
    call.args = QStringLiteral("ch=%1 size=%2").arg(channel).arg(size);
    IcpModule *m = nullptr;
    if (int code = handleModule(call, h, &m, MBX_MODULE_MBX350))
        return call.ret(code);
    if (channel < 0 || channel >= MBX350_CHANNELS || size < 0 || (size > 0 && !data) || !read)
        return call.ret(MBX_ERR_PARAM);
    if (m->powerMode != MBX350_POWER_TEDS)
        return call.ret(MBX350_ERR_POWER);
    const QByteArray &image = m->teds[size_t(channel)];
    if (image.isEmpty())
        return call.ret(MBX350_ERR_NO_TEDS);
    // The length is the smallest of the request, the image and, if not negative, the channel's
    // tedsShort limit. A request for 256 bytes of a 128-byte image with a limit of 40 yields 40.
    // The call still returns MBX_OK, so the caller must compare *read with the size it expects.
    int n = std::min(size, int(image.size()));
    if (m->tedsShort[size_t(channel)] >= 0)
        n = std::min(n, m->tedsShort[size_t(channel)]);
    std::memcpy(data, image.constData(), size_t(n));
    *read = n;
    return call.ret(MBX_OK);
}

} // extern "C"
