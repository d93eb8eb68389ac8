#ifndef MBX350API_H
#define MBX350API_H

/* Library of the MBX350 module: eight simultaneously sampled ICP inputs (+-10 V), 20- or 24-bit, with
 * access to the TEDS memory of the sensors. Word format and processing as for the MBX340 (mbx340api.h). */

#include "platform/hwsim/mbx/mbx340api.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX350_CHANNELS 8
#define MBX350_FREQ_CODES 8

#define MBX350_ERR_NO_TEDS (-33)   /* no TEDS node on the channel */
#define MBX350_ERR_TEDS_CHIP (-34) /* node found, chip family unknown */
#define MBX350_ERR_POWER (-35)     /* sensors not in TEDS power mode */

/* Channel status of MBX350_ProcessData: 0 ok, 1 open circuit, 2 short circuit, other: supply fault. */

/* Sensor power modes: 0 measurement, 2 TEDS access. */
#define MBX350_POWER_MEAS 0
#define MBX350_POWER_TEDS 2

typedef struct MBX350_DESCR
{
    char serial[16];
    uint8_t industrial;
    uint8_t boardRev;
    uint8_t flags; /* bit 0: extended low-frequency ICP band */
    uint8_t reserved;
    uint16_t pldVersion;
    uint16_t fpgaVersion;
} MBX350_DESCR;

typedef struct MBX350_CH
{
    uint8_t enabled;
    uint8_t reserved[3];
    float rOut;
} MBX350_CH;

typedef struct MBX350_HANDLE
{
    uint32_t size;
    MBX_CHANNEL channel;
    MBX350_DESCR descr;
    uint8_t freqCode; /* 0-7 */
    uint8_t fmt24;
    uint8_t isrc10mA;
    uint8_t running;
    MBX350_CH ch[MBX350_CHANNELS];
} MBX350_HANDLE;

typedef struct MBX350_TEDS_NODE
{
    uint8_t found;  /* 1: a node answered */
    uint8_t family; /* chip family code */
    uint16_t dataSize;
    uint8_t romId[8];
} MBX350_TEDS_NODE;

int MBX350_Init(MBX350_HANDLE *h);
const char *MBX350_GetErrorString(int code);
int MBX350_Open(MBX350_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX350_IsOpened(MBX350_HANDLE *h);
int MBX350_Close(MBX350_HANDLE *h);
int MBX350_GetConfig(MBX350_HANDLE *h);
int MBX350_SetADC(MBX350_HANDLE *h);
int MBX350_Start(MBX350_HANDLE *h);
int MBX350_Stop(MBX350_HANDLE *h);
int MBX350_Recv(MBX350_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* status: one code per module channel (8 entries, may be null). */
int MBX350_ProcessData(MBX350_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                       uint8_t *status);
int MBX350_SetSensorsPowerMode(MBX350_HANDLE *h, int mode);
int MBX350_TEDSNodeDetect(MBX350_HANDLE *h, int channel, MBX350_TEDS_NODE *node);
int MBX350_TEDSReadData(MBX350_HANDLE *h, int channel, uint8_t *data, int size, int *read);

#ifdef __cplusplus
}
#endif

#endif /* MBX350API_H */
