#ifndef MBX510API_H
#define MBX510API_H

/* Library of the MBX510 module: 16 digital inputs, read once or streamed at up to 100 kHz.
 * Codes and texts as in mbxapi.h. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Module handle. MBX510_Init fills it; MBX510_Open fills the module information; the device writes the
 * settings before MBX510_Config. */
typedef struct MBX510_HANDLE
{
    uint32_t size;       /* sizeof(MBX510_HANDLE) */
    MBX_CHANNEL channel; /* crate server channel of the module */

    /* Module information, filled by MBX510_Open. */
    char serial[16];     /* zero-terminated Windows-1251 */
    char mcuVersion[16]; /* zero-terminated Windows-1251 */

    /* Settings. */
    double streamReadFreq; /* Hz */
} MBX510_HANDLE;

int MBX510_Init(MBX510_HANDLE *h);
const char *MBX510_GetErrorString(int code);
int MBX510_Open(MBX510_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX510_IsOpened(MBX510_HANDLE *h);
int MBX510_Close(MBX510_HANDLE *h);
int MBX510_Config(MBX510_HANDLE *h);
int MBX510_ReadPort(MBX510_HANDLE *h, uint16_t *value);
/* Stream read clock: 2 MHz / divider, divider 20 .. 65535 (at most 100 kHz). */
int MBX510_CalcStreamReadFreq(double freq, double *result);
int MBX510_StartStreamRead(MBX510_HANDLE *h);
int MBX510_StopStreamRead(MBX510_HANDLE *h);
/* Words as MBX_Recv on the module's channel. */
int MBX510_Recv(MBX510_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Turns stream words (one per sample, inputs in bits 0-15) into samples: *count words in, samples out. */
int MBX510_ProcessData(MBX510_HANDLE *h, const uint32_t *words, uint16_t *samples, int *count);

#ifdef __cplusplus
}
#endif

#endif /* MBX510API_H */
