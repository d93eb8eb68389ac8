#ifndef MBX420API_H
#define MBX420API_H

/* Library of the MBX420 module: up to 8 DACs (modification 1: +-10 V / +-1 V, modification 2: -2..+20 V,
 * modification 3: none), 8 or 16 digital outputs, 2 digital inputs, four arithmetic sine generators and one
 * module stream that carries the output words one way and the digital inputs (or the echo of one output
 * channel) the other way. Codes and texts as in mbxapi.h, plus the MBX420_ERR_... codes. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX420_MAX_DAC 8
#define MBX420_ARITH_GENS 4
#define MBX420_ERR_NOT_DONE (-86)      /* start or page switch not done yet */
#define MBX420_ERR_CONFIG (-87)        /* invalid configuration */
#define MBX420_ERR_ARITH_SRC (-10202)  /* invalid arithmetic generator source */

/* Output clock 49.152 MHz / divisor, divisor at least 256 (192 kHz). DI clock 36.864 MHz / divisor, divisor at
 * least 4 (9.216 MHz). */
#define MBX420_OUT_BASE_HZ 49152000
#define MBX420_DI_BASE_HZ 36864000

/* Input modes. */
#define MBX420_IN_NONE 0
#define MBX420_IN_ECHO 1
#define MBX420_IN_DI 2

/* Configuration written by MBX420_Configure. */
typedef struct MBX420_CONFIG
{
    uint8_t stream;     /* 1: stream output, 0: cycle pages */
    uint8_t dataFormat; /* 1: 20-bit values (one word each), 0: 24-bit values (two words each) */
    uint16_t flags;     /* 1: AFC correction off, 256: periodic status off */
    uint8_t startMode;  /* 0 internal, 1 master, 2 slave */
    uint8_t slaveSrc;   /* 0 DI2 rising, 1 DI2 falling */
    uint8_t inMode;     /* MBX420_IN_... */
    uint8_t echoChannel;
    uint8_t diMode; /* bit 0: DI1, bit 1: DI2 */
    uint8_t reserved0[3];
    uint32_t outDivisor;
    uint32_t diDivisor;
    uint32_t arithPhaseStep[MBX420_ARITH_GENS]; /* 2^32 = 360 degrees */
    uint32_t arithInitPhase[MBX420_ARITH_GENS];
    uint8_t dacRange[MBX420_MAX_DAC];
    uint8_t dacEnabled[MBX420_MAX_DAC];
    uint8_t dacSource[MBX420_MAX_DAC]; /* 0 data, 2g + 1 sine of generator g, 2g + 2 cosine */
} MBX420_CONFIG;

typedef struct MBX420_HANDLE
{
    uint32_t size;       /* sizeof(MBX420_HANDLE) */
    MBX_CHANNEL channel; /* crate server channel of the module */

    /* Module information, filled by MBX420_Open. */
    char serial[16]; /* zero-terminated Windows-1251 */
    uint8_t modification;
    uint8_t dacCount;
    uint16_t fpgaVersion;
    uint16_t pldVersion;
    uint16_t reserved0;

    MBX420_CONFIG config;
    double arithAmp[MBX420_MAX_DAC];
    double arithOffset[MBX420_MAX_DAC];

    /* State kept by the library. */
    uint8_t streamRunning;
    uint8_t reserved1[3];
} MBX420_HANDLE;

int MBX420_Init(MBX420_HANDLE *h);
const char *MBX420_GetErrorString(int code);
int MBX420_Open(MBX420_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX420_IsOpened(MBX420_HANDLE *h);
int MBX420_Close(MBX420_HANDLE *h);

/* Nearest achievable frequencies for any input, written into the configuration. */
int MBX420_FillOutFreq(MBX420_CONFIG *cfg, double freq, double *result);
int MBX420_FillDIAcqFreq(MBX420_CONFIG *cfg, double freq, double *result);
int MBX420_FillArithPhaseDegree(double degrees, uint32_t *phase);
int MBX420_SetArithAmp(MBX420_HANDLE *h, int channel, double amplitude, double offset);
int MBX420_Configure(MBX420_HANDLE *h);

int MBX420_Stop(MBX420_HANDLE *h, int flags);
int MBX420_StopWithTout(MBX420_HANDLE *h, int flags, int timeoutMs);
int MBX420_StreamStart(MBX420_HANDLE *h, int flags);
int MBX420_StreamStartRequest(MBX420_HANDLE *h, int flags);
/* 0 when the start is done, MBX420_ERR_NOT_DONE while it is not. */
int MBX420_StreamStartWaitDone(MBX420_HANDLE *h, int timeoutMs);
int MBX420_SwitchCyclePageRequest(MBX420_HANDLE *h, int page);
int MBX420_SwitchCyclePageWaitDone(MBX420_HANDLE *h, int timeoutMs);

/* Output words of points: per point the DAC values (dacCount / points of them) and, with DOUT words, one DOUT
 * word; each value one word (20-bit format) or two (24-bit). Words: bits 20-23 tag (DAC index, 0xF DOUT), bit
 * 19 marks the second word of a 24-bit value. A lone DOUT word 0x30000 starts a new cycle page. physical: the
 * values are volts, else DAC codes. */
int MBX420_PrepareData(MBX420_HANDLE *h, const double *dacValues, int dacCount, const uint32_t *doutWords,
                       int doutCount, int physical, uint32_t *words, int wordCount);
int MBX420_Send(MBX420_HANDLE *h, const uint32_t *words, int count, int timeoutMs);
/* Input stream words: 24-bit DI words (24 samples of one input, bit 23 first, or 12 of each with both inputs:
 * DI1 in bits 11-0, DI2 in bits 23-12) or echo words. */
int MBX420_RecvInStreamData(MBX420_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
int MBX420_DIAsyncIn(MBX420_HANDLE *h, uint8_t *value);

#ifdef __cplusplus
}
#endif

#endif /* MBX420API_H */
