#ifndef MBX310API_H
#define MBX310API_H

/* Library of the MBX310 module: multiplexed 16-bit ADC with 32 logical channels in four ranges.
 * Codes and texts as in mbxapi.h, plus the MBX310_ERR_... codes below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX310_CHANNELS 32

#define MBX310_ERR_NO_CHANNELS (-20) /* empty or oversized logical channel table */
#define MBX310_ERR_RATE (-21)        /* ADC rate parameters out of range */
#define MBX310_ERR_DATA (-22)        /* words out of scan order */

/* Start modes. */
#define MBX310_START_INT 0
#define MBX310_START_EXTRISE 1
#define MBX310_START_EXTFALL 2

/* Conversion (clock) modes. */
#define MBX310_CONV_EXTRISE 0
#define MBX310_CONV_EXTFALL 1
#define MBX310_CONV_INT 2

/* Logical channel modes for MBX310_CreateLChannel. */
#define MBX310_MODE_DIFF 0
#define MBX310_MODE_COMM 1
#define MBX310_MODE_ZERO 2

/* Ranges: 0 +-10 V, 1 +-2.5 V, 2 +-0.625 V, 3 +-0.156 V. A range's full scale is 8000 codes. */
#define MBX310_RANGES 4
#define MBX310_FULL_SCALE_CODE 8000

/* Internal ADC clock: frequency = MBX310_BASE_CLOCK_HZ / (ratePrescaler * rateDivider). */
#define MBX310_BASE_CLOCK_HZ 24000000
#define MBX310_MAX_FREQ_HZ 400000

/* Module handle. MBX310_Init fills it; the device writes the ADC settings before MBX310_SetADC. */
typedef struct MBX310_HANDLE
{
    uint32_t size;       /* sizeof(MBX310_HANDLE) */
    MBX_CHANNEL channel; /* crate server channel of the module */

    /* Module description, read by MBX310_GetConfig. */
    char serial[16];     /* zero-terminated Windows-1251 */
    uint16_t mcuVersion; /* upper byte major, lower byte minor */
    uint16_t reserved0;
    double calOffset[MBX310_RANGES]; /* codes */
    double calGain[MBX310_RANGES];

    /* ADC settings. */
    uint8_t startMode;      /* MBX310_START_... */
    uint8_t convMode;       /* MBX310_CONV_... */
    uint8_t adcMode;        /* acquisition mode, 0: continuous */
    uint8_t lchCount;       /* entries of lchTable in use */
    uint16_t ratePrescaler; /* 1, 8, 64 or 256 */
    uint16_t rateDivider;   /* prescaler * divider at least 60 */
    uint8_t lchTable[MBX310_CHANNELS];
} MBX310_HANDLE;

int MBX310_Init(MBX310_HANDLE *h);
const char *MBX310_GetErrorString(int code);

int MBX310_Open(MBX310_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX310_IsOpened(MBX310_HANDLE *h);
int MBX310_Close(MBX310_HANDLE *h);
int MBX310_GetConfig(MBX310_HANDLE *h);

/* Nearest frequency the internal clock makes: rate parameters and resulting frequency (each may be
 * null). */
int MBX310_FindAdcFreqParams(double freq, uint16_t *prescaler, uint16_t *divider, double *result);
/* One byte of the logical channel table: bits 0-5 source (0-31 input, 32-47 differential pair
 * n/n+16, 48-63 module zero), bits 6-7 range. */
uint8_t MBX310_CreateLChannel(int channel, int mode, int range);
int MBX310_SetADC(MBX310_HANDLE *h);
int MBX310_Start(MBX310_HANDLE *h);
int MBX310_Stop(MBX310_HANDLE *h);

/* Words as MBX_Recv on the module's channel. Each data word holds the logical channel index in
 * bits 16-20 and the signed ADC code in bits 0-15. */
int MBX310_Recv(MBX310_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Turns whole scans of words into values (*count words in, values out): calibrated when calibrate
 * is non-zero, in volts when toVolts is non-zero, else in codes. */
int MBX310_ProcessData(MBX310_HANDLE *h, const uint32_t *words, double *values, int *count, int calibrate, int toVolts);

#ifdef __cplusplus
}
#endif

#endif /* MBX310API_H */
