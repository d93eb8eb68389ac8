#ifndef MBX320API_H
#define MBX320API_H

/* Library of the MBX320 module: multiplexed current inputs, 32 logical channels, +-20 mA. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX320_CHANNELS 32
#define MBX320_MAX_BG_CHANNELS 128
#define MBX320_FULL_SCALE_CODE 8000 /* codes of 20 mA */
#define MBX320_BASE_CLOCK_HZ 24000000
#define MBX320_MAX_FREQ_HZ 400000

#define MBX320_ERR_NO_CHANNELS (-40)
#define MBX320_ERR_RATE (-41)
#define MBX320_ERR_DATA (-42)

/* Processing flags. */
#define MBX320_PROC_CALIBRATE 0x1
#define MBX320_PROC_TO_MA 0x2
#define MBX320_PROC_ZERO 0x10000
#define MBX320_PROC_ZERO_BG 0x20000

/* Logical channel modes. */
#define MBX320_MODE_COMM 0
#define MBX320_MODE_DIFF 1
#define MBX320_MODE_ZERO 2

typedef struct MBX320_RATE
{
    uint16_t prescaler; /* 1, 8, 64 or 256 */
    uint16_t divider;
} MBX320_RATE;

/* Words: logical index in bits 16-20, signed code in bits 0-15. */
typedef struct MBX320_HANDLE
{
    uint32_t size;
    MBX_CHANNEL channel;
    char serial[16];     /* read by MBX320_Open */
    uint16_t mcuVersion; /* upper byte major, lower byte minor */
    uint8_t startMode;   /* 0 internal, 1 external rising, 2 external falling */
    uint8_t convMode;
    MBX320_RATE rate;
    uint8_t lchCount;
    uint8_t bgChCount;
    uint8_t lch[MBX320_CHANNELS]; /* bits 0-4 input, bits 5-6 mode */
    double zeroOffset;            /* codes, measured by MBX320_MeasAdcZeroOffset */
    double calOffset;
    double calGain;
} MBX320_HANDLE;

int MBX320_Init(MBX320_HANDLE *h);
const char *MBX320_GetErrorString(int code);
int MBX320_Open(MBX320_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX320_IsOpened(MBX320_HANDLE *h);
int MBX320_Close(MBX320_HANDLE *h);
/* Nearest achievable frequency for any request (a request that is not positive gives the lowest). */
int MBX320_FindAdcFreqParams(double freq, MBX320_RATE *rate, double *result);
int MBX320_FillAdcFreqParams(MBX320_HANDLE *h, double freq, double *result);
int MBX320_FillLChannel(MBX320_HANDLE *h, int index, int channel, int mode);
int MBX320_SetADC(MBX320_HANDLE *h);
int MBX320_MeasAdcZeroOffset(MBX320_HANDLE *h, int flags);
int MBX320_Start(MBX320_HANDLE *h);
int MBX320_Stop(MBX320_HANDLE *h);
int MBX320_Recv(MBX320_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
int MBX320_ProcessData(MBX320_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags);

#ifdef __cplusplus
}
#endif

#endif /* MBX320API_H */
