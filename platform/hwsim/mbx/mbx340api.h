#ifndef MBX340API_H
#define MBX340API_H

/* Library of the MBX340 module: four simultaneously sampled inputs (differential or ICP), 20- or 24-bit.
 * Codes and texts as in mbxapi.h, plus MBXICP_ERR_... below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX340_CHANNELS 4
#define MBX340_FREQ_CODES 16

#define MBXICP_ERR_CONFIG (-30) /* settings out of range */
#define MBXICP_ERR_DATA (-31)   /* words out of scan order */
#define MBXICP_ERR_NO_CHANNELS (-32)

/* Processing flags: bit 0 volts, bit 1 overload flags, bit 3 scaling, bit 4 phase correction. */
#define MBX340_PROC_PHASE_COR 16

/* Word format: bits 24-27 position in the scan. 20-bit: one word per value, code in bits 0-19,
 * overload in bit 20. 24-bit: two words per value, the code in bits 0-23 of the first, the overload in
 * bit 0 of the second. Full scale of a range is 2^(bits-1) - 1 codes. */

typedef struct MBX340_DESCR
{
    char serial[16];    /* zero-terminated Windows-1251 */
    uint8_t icpSupport; /* 1: the inputs can supply ICP sensors */
    uint8_t flags;      /* bit 0: extended low-frequency ICP band */
    uint16_t pldVersion;
} MBX340_DESCR;

typedef struct MBX340_CH
{
    uint8_t enabled;
    uint8_t range; /* 0: +-10 V, 1: +-2 V */
    uint8_t ac;    /* 1: AC coupling */
    uint8_t icp;   /* 1: ICP supply on */
    float rOut;    /* sensor output resistance, ohm */
} MBX340_CH;

typedef struct MBX340_HANDLE
{
    uint32_t size; /* sizeof(MBX340_HANDLE) */
    MBX_CHANNEL channel;
    MBX340_DESCR descr; /* read by MBX340_GetConfig */
    uint8_t freqCode;   /* 0-15 */
    uint8_t fmt24;
    uint8_t isrc10mA;
    uint8_t testMode;
    MBX340_CH ch[MBX340_CHANNELS];
} MBX340_HANDLE;

int MBX340_Init(MBX340_HANDLE *h);
const char *MBX340_GetErrorString(int code);
int MBX340_Open(MBX340_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX340_IsOpened(MBX340_HANDLE *h);
int MBX340_Close(MBX340_HANDLE *h);
int MBX340_GetConfig(MBX340_HANDLE *h);
int MBX340_SetADC(MBX340_HANDLE *h);
int MBX340_Start(MBX340_HANDLE *h);
int MBX340_Stop(MBX340_HANDLE *h);
int MBX340_Recv(MBX340_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Whole scans of words into values (*count words in, values out); overload gets one flag per value
 * (may be null). */
int MBX340_ProcessData(MBX340_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                       uint8_t *overload);

#ifdef __cplusplus
}
#endif

#endif /* MBX340API_H */
