#ifndef MBX530API_H
#define MBX530API_H

/* Library of the MBX530 module: 32 digital lines in four ports of 8, each port an input or an output.
 * Codes and texts as in mbxapi.h. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Module handle. MBX530_Init fills it; MBX530_Open fills the module information; the device writes the
 * settings before MBX530_Config. */
typedef struct MBX530_HANDLE
{
    uint32_t size;       /* sizeof(MBX530_HANDLE) */
    MBX_CHANNEL channel; /* crate server channel of the module */

    /* Module information, filled by MBX530_Open. */
    char serial[16];     /* zero-terminated Windows-1251 */
    char mcuVersion[16]; /* zero-terminated Windows-1251 */

    /* Settings. */
    uint8_t portOut[4];    /* port p (lines 8p .. 8p + 7): 1 output, 0 input */
    double streamReadFreq; /* Hz */
} MBX530_HANDLE;

int MBX530_Init(MBX530_HANDLE *h);
const char *MBX530_GetErrorString(int code);
int MBX530_Open(MBX530_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX530_IsOpened(MBX530_HANDLE *h);
int MBX530_Close(MBX530_HANDLE *h);
int MBX530_Config(MBX530_HANDLE *h);
int MBX530_ReadPort(MBX530_HANDLE *h, uint32_t *value);
int MBX530_WritePort(MBX530_HANDLE *h, uint32_t value);
/* Stream read clock: 2 MHz / divider, divider 20 .. 65535 (at most 100 kHz). */
int MBX530_CalcStreamReadFreq(double freq, double *result);
int MBX530_StartStreamRead(MBX530_HANDLE *h);
int MBX530_StopStreamRead(MBX530_HANDLE *h);
/* Words as MBX_Recv on the module's channel. */
int MBX530_Recv(MBX530_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Turns stream words (two per sample: lines 0-15, then lines 16-31 with bit 16 set) into samples: *count
 * words in, samples out. */
int MBX530_ProcessData(MBX530_HANDLE *h, const uint32_t *words, uint32_t *samples, int *count);

#ifdef __cplusplus
}
#endif

#endif /* MBX530API_H */
