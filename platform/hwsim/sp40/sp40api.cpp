/*
 * Simulates the SP40 sensor library: a table of standard types, the decoding of a sensor's TEDS
 * image and the gain correction of samples. SP40_ProcessInit must mark a processing record before
 * the other processing calls accept it; SP40_TEDSDecode then stores nominal and actual sensitivity
 * in it, and SP40_ProcessData multiplies by their ratio. Until a decode has set the nominal value
 * the samples pass unchanged. The records belong to the caller.
 */
#include "platform/hwsim/sp40/sp40api.h"

#include "platform/hwsim/hwsimstate.h"
#include "platform/hwsim/sp40/tdsxapi.h"

#include <cmath>
#include <cstddef>
#include <cstring>

using namespace HwSim;

// The size follows from 4-byte packing: 12 bytes of codes, 132 of name, 24 of doubles and 256
// reserved make 424. The asserts stop the build if the layout moves.
static_assert(sizeof(SP40_INFO) == 424, "SP40 information record is 424 bytes");
static_assert(offsetof(SP40_INFO, serial) == 8 && offsetof(SP40_INFO, sensitivity) == 144 &&
                  offsetof(SP40_INFO, rOut10) == 152 && offsetof(SP40_INFO, rOut286) == 160,
              "SP40 information offsets");
// Packing matters here: with natural alignment the sensitivity would move from offset 4 to 8.
static_assert(sizeof(SP40_STATE) == 516, "SP40 processing record is 516 bytes");
static_assert(offsetof(SP40_STATE, sensitivity) == 4 && offsetof(SP40_STATE, fs) == 12, "SP40 state offsets");

namespace {

constexpr uint32_t kMagic = 0x53503430; // "SP40"

struct StdType
{
    int code;
    const char *name;
    double sensitivity, r10, r286;
};

// Nominal values by type code. A code absent from this table is refused by both SP40_InfoStdFill
// and SP40_TEDSDecode.
const StdType kTypes[] = {
    {2500, "SP40-U-2-230-1 ch1", 0.0077, 51.0, 48.5},
    {2501, "SP40-U-2-230-1 ch2", 0.0077, 51.0, 48.5},
    {2502, "SP40-I-1-5-1", 0.49, 101.0, 97.2},
    {2503, "SP40-I-1-5-2", 0.49, 101.0, 97.2},
};

const StdType *stdType(int code)
{
    for (const StdType &t : kTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

// The mark is set by SP40_ProcessInit, or copied from a marked record by SP40_ProcessCopy.
bool stateOk(const SP40_STATE *s)
{
    return s && s->magic == kMagic;
}

// Common body of start and stop: only the running flag changes, so sensitivities and type survive
// a restart.
int simple(const char *name, SP40_STATE *s, uint32_t running)
{
    Call call(name);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!stateOk(s))
        return call.ret(SP40_ERR_STATE);
    s->running = running;
    return call.ret(0);
}

} // namespace

extern "C" {

double SP40_NominalSensitivity(int typeCode)
{
    const StdType *t = stdType(typeCode);
    return t ? t->sensitivity : 0.0;
}

int SP40_InfoStdFill(SP40_INFO *info, int typeCode)
{
    Call call("SP40_InfoStdFill");
    call.args = QStringLiteral("type=%1").arg(typeCode);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    const StdType *t = stdType(typeCode);
    if (!info)
        return call.ret(SP40_ERR_PARAM);
    if (!t)
        return call.ret(SP40_ERR_TYPE);
    std::memset(info, 0, sizeof(*info));
    info->typeCode = uint32_t(typeCode);
    info->version = 1;
    // The record was zeroed and the copy stops one byte short of the field, so the name stays
    // terminated.
    std::strncpy(info->name, t->name, sizeof(info->name) - 1);
    info->sensitivity = t->sensitivity;
    info->rOut10 = t->r10;
    info->rOut286 = t->r286;
    return call.ret(0);
}

int SP40_ProcessInit(SP40_STATE *state)
{
    Call call("SP40_ProcessInit");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!state)
        return call.ret(SP40_ERR_PARAM);
    std::memset(state, 0, sizeof(*state));
    state->magic = kMagic;
    // A neutral value, since SP40_ProcessData refuses a sensitivity that is not positive.
    state->sensitivity = 1.0;
    return call.ret(0);
}

int SP40_ProcessCopy(SP40_STATE *dst, const SP40_STATE *src)
{
    Call call("SP40_ProcessCopy");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!dst || !stateOk(src))
        return call.ret(SP40_ERR_STATE);
    // Copying a record onto itself is skipped, as memcpy must not get overlapping areas. The
    // target keeps its own running flag, or gets 0 if it was not initialised, so settings can be
    // copied into a started record.
    if (dst != src) {
        const uint32_t running = stateOk(dst) ? dst->running : 0;
        std::memcpy(dst, src, sizeof(*dst));
        dst->running = running;
    }
    return call.ret(0);
}

int SP40_ProcessStart(SP40_STATE *state)
{
    return simple("SP40_ProcessStart", state, 1);
}

int SP40_ProcessStop(SP40_STATE *state)
{
    return simple("SP40_ProcessStop", state, 0);
}

int SP40_ProcessData(SP40_STATE *state, const double *in, double *out, int count, int flags)
{
    Call call("SP40_ProcessData");
    call.args = QStringLiteral("count=%1 flags=%2").arg(count).arg(flags);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!stateOk(state))
        return call.ret(SP40_ERR_STATE);
    // The negated comparison also refuses a NaN sensitivity.
    if (count < 0 || (count > 0 && (!in || !out)) || !(state->sensitivity > 0))
        return call.ret(SP40_ERR_PARAM);
    call.lock.unlock();
    // Nominal 0.0077 with an actual 0.0070 gives a gain of 1.1, raising the signal of a less
    // sensitive unit to the nominal scale.
    const double gain = state->nominal > 0 ? state->nominal / state->sensitivity : 1.0;
    for (int i = 0; i < count; ++i)
        out[i] = in[i] * gain;
    call.lock.lock();
    return call.ret(0);
}

int SP40_TEDSDecode(const uint8_t *data, int size, int flags, SP40_STATE *state, SP40_INFO *info, uint8_t *status)
{
    Call call("SP40_TEDSDecode");
    call.args = QStringLiteral("size=%1 flags=%2").arg(size).arg(flags);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!data || !info || !stateOk(state))
        return call.ret(SP40_ERR_PARAM);
    if (size < SP40_TEDS_SIZE)
        return call.ret(SP40_ERR_TEDS);
    // Assembles the basic TEDS with byte 0 lowest, so the shifts below count from the first bit of
    // the image.
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | data[i];
    const int manufacturer = int(v & 0x3FFF);
    const int model = int((v >> 14) & 0x7FFF);
    const StdType *t = stdType(model);
    double sens = 0, r10 = 0, r286 = 0;
    // The three doubles are copied bytewise because the image has no guaranteed alignment; they
    // are read in the byte order of the host.
    std::memcpy(&sens, data + 8, 8);
    std::memcpy(&r10, data + 16, 8);
    std::memcpy(&r286, data + 24, 8);
    // All checks come before the first write, so a refused image leaves both the information
    // record and the state as they were.
    if (manufacturer != 1873 || !t || !(sens > 0) || !std::isfinite(sens) || !std::isfinite(r10) ||
        !std::isfinite(r286))
        return call.ret(SP40_ERR_TEDS);
    std::memset(info, 0, sizeof(*info));
    info->typeCode = uint32_t(model);
    info->version = uint32_t((v >> 34) & 0x3F);
    info->serial = uint32_t((v >> 40) & 0xFFFFFF);
    std::strncpy(info->name, t->name, sizeof(info->name) - 1);
    info->sensitivity = sens;
    info->rOut10 = r10;
    info->rOut286 = r286;
    state->typeCode = uint32_t(model);
    // The nominal value comes from the type table and the actual one from the image; their ratio
    // is the gain.
    state->nominal = t->sensitivity;
    state->sensitivity = sens;
    if (status)
        *status = 0;
    call.args += QStringLiteral(" type=%1 serial=%2").arg(model).arg(info->serial);
    return call.ret(0);
}

const char *SP40_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

} // extern "C"
