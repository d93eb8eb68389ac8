#ifndef MBX410API_H
#define MBX410API_H

/* Library of the MBX410 module: 8 or 4 DAC channels, ranges +-10 V and +-1 V, output up to 500 kHz, played
 * from a stream (FIFO) or from a cycle in the module's memory (ring mode), with an optional echo of every
 * output word on the module's receive stream. Codes and texts as in mbxapi.h, plus the MBX410_ERR_... codes. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX410_MAX_CHANNELS 8
#define MBX410_ERR_EEPROM (-80)  /* module memory test failed */
#define MBX410_ERR_CONFIG (-81)  /* invalid channel list or divisor */
#define MBX410_ERR_DATA (-82)    /* value not a number */

/* Point clock: 48 MHz / (divisor x channel mode), channel mode the channel count rounded up to 1, 2, 4 or 8;
 * at most 500 kHz. */
#define MBX410_BASE_CLOCK_HZ 48000000
#define MBX410_MAX_FREQ_HZ 500000

typedef struct MBX410_HANDLE
{
    uint32_t size;       /* sizeof(MBX410_HANDLE) */
    MBX_CHANNEL channel; /* crate server channel of the module */

    /* Module information, filled by MBX410_Open. */
    char serial[16];      /* zero-terminated Windows-1251 */
    char fpgaVersion[16]; /* zero-terminated Windows-1251 */
    uint8_t dacCount;     /* 8 or 4 */
    uint8_t reserved0[3];

    /* Configuration, written by MBX410_Config. MBX410_Init lists every channel in range 0. */
    uint16_t freqDivisor;
    uint8_t lchCount; /* entries of lchTable in use */
    uint8_t flag;     /* must be 1 */
    uint8_t echo;     /* 1: echo words on the receive stream */
    uint8_t extStart; /* 1: the start waits for the external start input */
    uint8_t ringMode; /* 1: the sent words form a cycle played repeatedly */
    uint8_t reserved1;
    uint32_t lchTable[MBX410_MAX_CHANNELS];

    /* State kept by the library. */
    uint8_t dacRunning;
    uint8_t reserved2[3];
} MBX410_HANDLE;

int MBX410_Init(MBX410_HANDLE *h);
const char *MBX410_GetErrorString(int code);
int MBX410_Open(MBX410_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX410_IsOpened(MBX410_HANDLE *h);
int MBX410_Close(MBX410_HANDLE *h);
int MBX410_TestEEPROM(MBX410_HANDLE *h);

/* Divisor and point frequency nearest to freq for a channel mode (each result may be null). */
int MBX410_FindDacFreqDivisor(double freq, int chMode, uint16_t *divisor, double *result);
/* Entry of the channel list: channel counted from 1 in bits 0-3, range in bit 8. */
uint32_t MBX410_CreateLChannel(int channel, int range);
int MBX410_Reset(MBX410_HANDLE *h);
int MBX410_Config(MBX410_HANDLE *h);
int MBX410_DACStart(MBX410_HANDLE *h);
int MBX410_DACStop(MBX410_HANDLE *h);
int MBX410_DACStopRequest(MBX410_HANDLE *h);
int MBX410_DACStopResponseWait(MBX410_HANDLE *h, int timeoutMs);

/* One word per value, the values in list order point by point: list index in bits 16-19, the 16-bit code
 * (full scale 32767 at the range's maximum) in bits 0-15. */
int MBX410_ProcessData(MBX410_HANDLE *h, const double *values, uint32_t *words, int count, int flag);
/* Words taken (waiting up to timeoutMs for room in the module's buffer) or a negative code. */
int MBX410_Send(MBX410_HANDLE *h, const uint32_t *words, int count, int timeoutMs);
/* Echo words, as MBX_Recv. */
int MBX410_Recv(MBX410_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);

#ifdef __cplusplus
}
#endif

#endif /* MBX410API_H */
