#ifndef MBX520API_H
#define MBX520API_H

/* Library of the MBX520 module: 16 digital outputs written as one word.
 * Codes and texts as in mbxapi.h. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Module handle. MBX520_Init fills it; MBX520_Open fills the module information; the device writes the
 * settings before MBX520_Config. */
typedef struct MBX520_HANDLE
{
    uint32_t size;       /* sizeof(MBX520_HANDLE) */
    MBX_CHANNEL channel; /* crate server channel of the module */

    /* Module information, filled by MBX520_Open. */
    char serial[16];     /* zero-terminated Windows-1251 */
    char mcuVersion[16]; /* zero-terminated Windows-1251 */
} MBX520_HANDLE;

int MBX520_Init(MBX520_HANDLE *h);
const char *MBX520_GetErrorString(int code);
int MBX520_Open(MBX520_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX520_IsOpened(MBX520_HANDLE *h);
int MBX520_Close(MBX520_HANDLE *h);
int MBX520_Config(MBX520_HANDLE *h);
int MBX520_WritePort(MBX520_HANDLE *h, uint32_t value);

#ifdef __cplusplus
}
#endif

#endif /* MBX520API_H */
