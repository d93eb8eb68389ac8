#ifndef MBX330API_H
#define MBX330API_H

/* Library of the MBX330 module: four simultaneously sampled inputs in six ranges, 25 fixed frequencies
 * (5 MHz divided). */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX330_CHANNELS 4
#define MBX330_BASE_CLOCK_HZ 5000000
#define MBX330_FULL_SCALE_CODE 30000

#define MBX330_ERR_CONFIG (-45)
#define MBX330_ERR_DATA (-46)

/* Range codes: 0 +-1 V, 1 +-0.3 V, 2 +-0.1 V, 3 +-0.03 V, 4 +-10 V, 5 +-3 V. */
#define MBX330_RANGE_CODES 6

/* Words: position in the scan in bits 24-25, overload in bit 16, signed code in bits 0-15. */
typedef struct MBX330_HANDLE
{
    uint32_t size;
    MBX_CHANNEL channel;
    char serial[16];      /* read by MBX330_GetConfig */
    uint32_t mcuVersion;  /* four bytes, most significant first */
    uint16_t rateDivider; /* 5 MHz / divider */
    uint16_t rateMult;
    uint8_t acdc;     /* 1: AC+DC coupling, 0: AC only */
    uint8_t zeroMode; /* 1: shorted inputs */
    uint8_t reserved; /* 0 */
    uint8_t adcStarted;
    uint8_t rangeCode[MBX330_CHANNELS];
    uint8_t enabled[MBX330_CHANNELS];
} MBX330_HANDLE;

int MBX330_Init(MBX330_HANDLE *h);
const char *MBX330_GetErrorString(int code);
int MBX330_Open(MBX330_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX330_IsOpened(MBX330_HANDLE *h);
int MBX330_Close(MBX330_HANDLE *h);
int MBX330_GetConfig(MBX330_HANDLE *h);
/* Nearest achievable frequency for any request (a request that is not positive gives the lowest). */
int MBX330_FindAdcFreqParams(double freq, uint16_t *divider, uint16_t *mult, double *result);
int MBX330_SetConfig(MBX330_HANDLE *h);
int MBX330_StartADC(MBX330_HANDLE *h, int flags);
int MBX330_StopADC(MBX330_HANDLE *h);
int MBX330_ClearBuffer(MBX330_HANDLE *h, int flags);
int MBX330_Recv(MBX330_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* overload: four flags by module channel (may be null); reserved must be null. */
int MBX330_ProcessDataEx(MBX330_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                         uint8_t *overload, void *reserved);

#ifdef __cplusplus
}
#endif

#endif /* MBX330API_H */
