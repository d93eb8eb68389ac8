#ifndef MBX370API_H
#define MBX370API_H

/* Library of the MBX370 module: sixteen multiplexed channels measuring differential voltage or resistance
 * through a table of logical channels, with self-calibration. Codes and texts as in mbxapi.h, plus the
 * MBX370_ERR_... codes below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX370_CHANNELS 16
#define MBX370_MAX_LCH 32
#define MBX370_BASE_CLOCK_HZ 4000 /* ADC frequency = MBX370_BASE_CLOCK_HZ / divider */
#define MBX370_MAX_DIVIDER 4000
#define MBX370_MAX_INTERVAL 65535
#define MBX370_FULL_SCALE_CODE 1000000 /* code of a range's upper bound */

#define MBX370_ERR_NO_CHANNELS (-36) /* empty or oversized logical channel table */
#define MBX370_ERR_CALIBRATION (-37) /* self-calibration failed */
#define MBX370_ERR_DATA (-38)        /* words out of table order */

/* Logical channel modes. */
#define MBX370_LCH_VOLTAGE 0
#define MBX370_LCH_RESISTANCE 32
#define MBX370_LCH_RESISTANCE_REV 40 /* the same resistance with reversed current, averaged with the one before */

/* Range codes: voltage 0 +-10 V, 1 +-2 V, 2 +-0.4 V; resistance 0 400 Ohm, 1 1200 Ohm, 2 4000 Ohm. */
#define MBX370_RANGES 3

/* Sync modes of the handle. */
#define MBX370_SYNC_INT 1
#define MBX370_SYNC_MASTER 2
#define MBX370_SYNC_EXTSLAVE 4

typedef struct MBX370_STATE
{
    uint8_t running;
    uint8_t reserved[3];
    uint32_t wordsPerFrame; /* words of one cycle over the logical channels */
} MBX370_STATE;

typedef struct MBX370_HANDLE
{
    uint32_t size; /* sizeof(MBX370_HANDLE) */
    MBX_CHANNEL channel;

    /* Module description, read by MBX370_GetConfig. */
    char serial[16]; /* zero-terminated Windows-1251 */
    uint16_t mcuVersion;
    uint8_t pldVersion;
    uint8_t reserved0;

    /* ADC settings. */
    uint16_t divider;  /* from MBX370_FindFreqDivider */
    uint16_t syncMode; /* MBX370_SYNC_... */
    uint32_t interval; /* conversions per cycle, from MBX370_FindInterval */
    uint32_t lchCount;
    uint32_t lchTable[MBX370_MAX_LCH];

    MBX370_STATE state;
} MBX370_HANDLE;

int MBX370_Init(MBX370_HANDLE *h);
const char *MBX370_GetErrorString(int code);

int MBX370_Open(MBX370_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX370_IsOpened(MBX370_HANDLE *h);
int MBX370_Close(MBX370_HANDLE *h);
int MBX370_GetConfig(MBX370_HANDLE *h);

/* Nearest achievable ADC frequency (always positive); divider and result may be null. */
int MBX370_FindFreqDivider(double freq, uint16_t *divider, double *result);
/* Conversions per cycle for a channel frequency: at least lchCount x calibration multiplier, so the
 * resulting channel frequency is never above adcFreq / (lchCount x k); 0 or less asks the fastest. */
int MBX370_FindInterval(double chFreq, double adcFreq, int lchCount, int k, uint32_t *interval, double *result);
/* One entry of the logical channel table: mode in bits 8-15, channel in bits 0-7, range code in bits 16-23. */
uint32_t MBX370_CreateLChannel(int mode, int channel, int range);
int MBX370_SetADC(MBX370_HANDLE *h);
int MBX370_Calibrate(MBX370_HANDLE *h);
int MBX370_Start(MBX370_HANDLE *h);
int MBX370_Stop(MBX370_HANDLE *h);

/* Two words per logical channel and cycle: the table position in bits 24-28 of the first, the signed code in
 * the second. */
int MBX370_Recv(MBX370_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Whole cycles of *count words in, one value per table entry out (volts or ohms; a reversed-current entry is
 * averaged into the one before and gives no value of its own). */
int MBX370_ProcessData(MBX370_HANDLE *h, const uint32_t *words, double *values, int *count, int k, int flags);

#ifdef __cplusplus
}
#endif

#endif /* MBX370API_H */
