#ifndef TDSXAPI_H
#define TDSXAPI_H

/* TEDS decoding library: basic TEDS (IEEE 1451.4) of a raw image, 64 bits least significant first:
 * manufacturer 14, model 15, version letter 5, version number 6, serial 24. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TDSX_MAX_IMAGE 512
#define TDSX_ERR_SHORT (-66) /* fewer than 8 bytes */
#define TDSX_ERR_BLANK (-67) /* erased memory */
#define TDSX_ERR_PARAM (-68)

typedef struct TDSX_BASIC_INFO
{
    uint16_t manufacturerId;
    uint16_t modelNumber;
    uint8_t versionLetter;
    uint8_t versionNumber;
    uint16_t reserved;
    uint32_t serialNumber;
} TDSX_BASIC_INFO;

typedef struct TDSX_CONTEXT
{
    uint8_t data[TDSX_MAX_IMAGE];
    int32_t size;
    int32_t flags;
} TDSX_CONTEXT;

int TDSX_DecodeInit(TDSX_CONTEXT *ctx, const uint8_t *data, int size, int flags);
int TDSX_GetBasicInfo(TDSX_CONTEXT *ctx, TDSX_BASIC_INFO *info);
const char *TDSX_GetErrorString(int code);
/* Builds an 8-byte basic TEDS image (for the rig and tests). */
void TDSX_EncodeBasic(const TDSX_BASIC_INFO *info, uint8_t out[8]);

#ifdef __cplusplus
}
#endif

#endif /* TDSXAPI_H */
