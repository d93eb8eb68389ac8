/*
 * Decodes and encodes the 8-byte basic TEDS block. TDSX_DecodeInit copies the raw image into the
 * context, so the caller's buffer is no longer needed when TDSX_GetBasicInfo splits the fields.
 */
#include "platform/hwsim/sp40/tdsxapi.h"

#include "platform/hwsim/hwsimstate.h"

#include <cstring>

using namespace HwSim;

namespace {

// Byte 0 becomes the lowest byte. The caller must provide 8 readable bytes.
quint64 bitsOf(const uint8_t *data)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | data[i];
    return v;
}

} // namespace

extern "C" {

int TDSX_DecodeInit(TDSX_CONTEXT *ctx, const uint8_t *data, int size, int flags)
{
    Call call("TDSX_DecodeInit");
    call.args = QStringLiteral("size=%1").arg(size);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!ctx || size < 0 || (size > 0 && !data))
        return call.ret(TDSX_ERR_PARAM);
    std::memset(ctx, 0, sizeof(*ctx));
    // A longer image is cut to TDSX_MAX_IMAGE bytes without an error.
    ctx->size = std::min(size, TDSX_MAX_IMAGE);
    ctx->flags = flags;
    if (ctx->size > 0)
        std::memcpy(ctx->data, data, size_t(ctx->size));
    return call.ret(0);
}

int TDSX_GetBasicInfo(TDSX_CONTEXT *ctx, TDSX_BASIC_INFO *info)
{
    Call call("TDSX_GetBasicInfo");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!ctx || !info)
        return call.ret(TDSX_ERR_PARAM);
    if (ctx->size < 8)
        return call.ret(TDSX_ERR_SHORT);
    const quint64 v = bitsOf(ctx->data);
    // Eight bytes of all ones or all zeros count as blank and yield no fields.
    if (v == ~0ull || v == 0)
        return call.ret(TDSX_ERR_BLANK);
    std::memset(info, 0, sizeof(*info));
    info->manufacturerId = quint16(v & 0x3FFF);
    info->modelNumber = quint16((v >> 14) & 0x7FFF);
    info->versionLetter = quint8((v >> 29) & 0x1F);
    info->versionNumber = quint8((v >> 34) & 0x3F);
    info->serialNumber = quint32((v >> 40) & 0xFFFFFF);
    call.args = QStringLiteral("manufacturer=%1 model=%2 serial=%3")
                    .arg(info->manufacturerId)
                    .arg(info->modelNumber)
                    .arg(info->serialNumber);
    return call.ret(0);
}

const char *TDSX_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

void TDSX_EncodeBasic(const TDSX_BASIC_INFO *info, uint8_t out[8])
{
    // Inverse of TDSX_GetBasicInfo; each field is masked to its width so that a large value cannot
    // spill into its neighbour. Manufacturer 1873 and model 2502 with the other fields 0 give
    // 0x2718751, stored as 51 87 71 02 and four zero bytes.
    const quint64 v = quint64(info->manufacturerId & 0x3FFF) | (quint64(info->modelNumber & 0x7FFF) << 14) |
                      (quint64(info->versionLetter & 0x1F) << 29) | (quint64(info->versionNumber & 0x3F) << 34) |
                      (quint64(info->serialNumber & 0xFFFFFF) << 40);
    for (int i = 0; i < 8; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

} // extern "C"
