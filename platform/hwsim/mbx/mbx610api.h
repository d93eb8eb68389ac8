#ifndef MBX610API_H
#define MBX610API_H

/* Library of the MBX610 counter and frequency module: up to 16 pulse inputs on eight mezzanines. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX610_CHANNELS 16
#define MBX610_WORDS_PER_BASE 32 /* two words per channel and base interval */
#define MBX610_DEFAULT_FS 500000.0
#define MBX610_DEFAULT_BASE_PERIODS 5000

#define MBX610_ERR_CONFIG (-50)
#define MBX610_ERR_DATA (-51)

/* Stream: per base interval and channel two words: pulses in bits 16-31 and the Fs periods from the
 * interval start to the last edge in bits 0-15; then the Fs periods to the first edge. A frame is the k
 * base intervals of one acquisition interval. */

typedef struct MBX610_HANDLE
{
    uint32_t size;
    MBX_CHANNEL channel;
    char serial[16]; /* read by MBX610_Open */
    char mcuVersion[16];
    char fpgaVersion[16];
    uint16_t mezzanineMask; /* two bits per position, position 0 lowest */
    uint8_t lchCount;
    uint8_t customFs;
    uint32_t lch[MBX610_CHANNELS]; /* MBX610_CreateLChannel entries */
    uint32_t acqTimeMs;
    double fs;            /* custom Fs, Hz */
    uint16_t basePeriods; /* custom base interval in Fs periods */
    uint16_t k;           /* base intervals per acquisition interval, set by MBX610_Config */
    uint8_t running;
    uint8_t reserved[7];
} MBX610_HANDLE;

int MBX610_Init(MBX610_HANDLE *h);
const char *MBX610_GetErrorString(int code);
int MBX610_Open(MBX610_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot, int flags);
int MBX610_IsOpened(MBX610_HANDLE *h);
int MBX610_Close(MBX610_HANDLE *h);
/* Entry of channel (1-based, 0 for none); high and low thresholds move to what the DAC can set.
 * Bits 0-4 channel, bit 5 range U1.2, bit 6 falling edge, bits 8-19 high code, 20-31 low code. */
uint32_t MBX610_CreateLChannel(int channel, double *high, double *low, int range, int edge);
int MBX610_Config(MBX610_HANDLE *h);
int MBX610_Start(MBX610_HANDLE *h);
int MBX610_Stop(MBX610_HANDLE *h);
int MBX610_Recv(MBX610_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* One frame (frameSize = 32 * k words): k words per enabled channel to cntr (interval by interval) and
 * one frequency per enabled channel to freq; either may be null. */
int MBX610_ProcessData(MBX610_HANDLE *h, const uint32_t *frame, uint32_t *cntr, double *freq, int frameSize);

#ifdef __cplusplus
}
#endif

#endif /* MBX610API_H */
