#ifndef MBX360API_H
#define MBX360API_H

/* Library of the MBX360 module: a carrier of eight mezzanines with one or two channels each, sixteen channel
 * positions sampled together. Codes and texts as in mbxapi.h, plus the MBX360_ERR_... codes below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX360_CHANNELS 16
#define MBX360_SLOTS 8
#define MBX360_BASE_CLOCK_HZ 1000 /* ADC frequency = MBX360_BASE_CLOCK_HZ / divider */
#define MBX360_MAX_DIVIDER 10000
#define MBX360_DESCR_MODULE 1 /* MBX360_GetDescription: the module; 2 << i: mezzanine slot i */

#define MBX360_ERR_DATA (-55) /* words out of position order */

/* A mezzanine slot's description: the four calibration values first (value = code x values[0] + values[1]). */
typedef struct MBX360_SLOT_DESCR
{
    double values[4];
    uint8_t present;
    char revision;
    uint8_t reserved[2];
    char name[12];   /* zero-terminated Windows-1251, e.g. "U10" */
    char serial[16]; /* zero-terminated Windows-1251 */
} MBX360_SLOT_DESCR;

typedef struct MBX360_SLOT_CONFIG
{
    char name[12]; /* "EMPTY" for an empty slot */
    double values[4];
} MBX360_SLOT_CONFIG;

typedef struct MBX360_HANDLE
{
    uint32_t size; /* sizeof(MBX360_HANDLE) */
    MBX_CHANNEL channel;

    /* MBX360_GetConfig. */
    char serial[16]; /* zero-terminated Windows-1251 */
    uint32_t mcuVersion;
    uint8_t pldVersion;
    uint8_t reserved0;
    uint16_t divider; /* written by the caller before MBX360_SetConfig */
    MBX360_SLOT_CONFIG mezz[MBX360_SLOTS];

    /* MBX360_GetDescription. */
    char moduleDescr[32];
    MBX360_SLOT_DESCR descr[MBX360_SLOTS];
} MBX360_HANDLE;

int MBX360_Init(MBX360_HANDLE *h);
const char *MBX360_GetErrorString(int code);

int MBX360_Open(MBX360_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX360_IsOpened(MBX360_HANDLE *h);
int MBX360_Close(MBX360_HANDLE *h);
int MBX360_GetConfig(MBX360_HANDLE *h);
int MBX360_GetDescription(MBX360_HANDLE *h, int which);

/* Nearest achievable frequency (always positive); divider and result may be null. */
int MBX360_FindAdcFreqParams(double freq, uint16_t *divider, double *result);
int MBX360_SetConfig(MBX360_HANDLE *h);
int MBX360_ADCStart(MBX360_HANDLE *h);
int MBX360_ADCStop(MBX360_HANDLE *h);

/* Sixteen words per frame, one per channel position: the position in bits 24-27, a signed 24-bit code below. */
int MBX360_Recv(MBX360_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Whole frames of *count words in, values of the positions in chMask out (flags bit 0: calibrated values). */
int MBX360_ProcessDataEx(MBX360_HANDLE *h, const uint32_t *words, double *values, int *count, int flags,
                         uint32_t chMask, void *reserved);

#ifdef __cplusplus
}
#endif

#endif /* MBX360API_H */
