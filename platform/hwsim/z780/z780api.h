#ifndef Z780API_H
#define Z780API_H

/* Library of the Z780 family (P780, U780, U240): one handle per device, opened by a device record.
 * Every call returns 0 (or a word count for Z780_Recv / Z780_Send) or a negative Z780_ERR_... code whose
 * text Z780_GetErrorString gives in Windows-1251. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define Z780_ERR_FAILED (-1)
#define Z780_ERR_NOT_SUPPORTED (-2)  /* the device has no such function */
#define Z780_ERR_PARAM (-3)
#define Z780_ERR_NOT_OPENED (-4)
#define Z780_ERR_NO_DEVICE (-5)      /* nothing answers at the record's place */
#define Z780_ERR_BUSY (-6)           /* opened by another handle */
#define Z780_ERR_TIMEOUT (-7)
#define Z780_ERR_STATE (-8)          /* not allowed while the streams run */
#define Z780_ERR_CYCLE_SIZE (-9)     /* cycle beyond the device's memory */
#define Z780_ERR_CONN_LOST (-10)
#define Z780_ERR_AUTH (-11)          /* wrong Ethernet settings password */
#define Z780_ERR_FIRMWARE (-12)      /* Blackfin firmware file missing or bad */
#define Z780_ERR_DATA (-13)          /* words that are not the device's */
#define Z780_ERR_UNSUP_FEATURE (-18) /* pull-up flags the device cannot set */
#define Z780_ERR_OVERFLOW (-20)      /* input buffer overflow: streams must be restarted */

/* Interface byte of a record. */
#define Z780_IFACE_USB 1
#define Z780_IFACE_ETH 2
#define Z780_IFACE_PCIE 3

/* Device flags. */
#define Z780_DEVFLAG_DAC 0x1
#define Z780_DEVFLAG_GALV 0x2
#define Z780_DEVFLAG_BF 0x4
#define Z780_DEVFLAG_ETH 0x200
#define Z780_DEVFLAG_INDUSTRIAL 0x8000
#define Z780_DEVFLAG_REV2 0x2000000

/* Stream mask bits. */
#define Z780_STREAM_ADC 0x01
#define Z780_STREAM_DIN 0x02
#define Z780_STREAM_DAC1 0x10
#define Z780_STREAM_DAC2 0x20
#define Z780_STREAM_DOUT 0x40
#define Z780_STREAM_ALL 0x73

/* Status flags of Z780_OutGetStatusFlags. */
#define Z780_OUT_STATUS_UNDERFLOW 0x2

/* Words of the input stream: bit 31 set for a digital input word (inputs in bits 0-17), else an ADC word
 * with the logical channel index in bits 24-29 and the signed 24-bit code in bits 0-23 (Z780_ADC_FULL_SCALE
 * codes at the range's maximum). Output words: stream in bits 24-26 (1 DAC 1, 2 DAC 2, 4 digital outputs),
 * a DAC word holds the signed 16-bit code (32767 at the DAC range's maximum), a digital word the outputs. */
#define Z780_ADC_FULL_SCALE 6000000
#define Z780_DAC_FULL_SCALE 32767

/* Device record, 264 bytes. */
typedef struct Z780_DEV_RECORD
{
    uint32_t id;           /* 0-3: the library's own */
    char name[32];         /* 4-35: "U780", "U240", "P780" */
    char serial[32];       /* 36-67: Windows-1251 */
    char location[64];     /* 68-131: UTF-8 */
    uint32_t devFlags;     /* 132-135 */
    uint8_t iface;         /* 136: Z780_IFACE_... */
    uint8_t reserved0[3];  /* 137-139 */
    uint32_t ipv4;         /* 140-143: network records */
    uint16_t cmdPort;      /* 144-145 */
    uint16_t dataPort;     /* 146-147 */
    uint32_t conTimeoutMs; /* 148-151 */
    uint8_t reserved[112]; /* 152-263 */
} Z780_DEV_RECORD;

/* Device information, 128 bytes. */
typedef struct Z780_DEV_INFO
{
    char name[32];        /* 0-31 */
    char serial[32];      /* 32-63: Windows-1251 */
    uint32_t devFlags;    /* 64-67 */
    uint16_t fpgaVersion; /* 68-69 */
    uint8_t pldaVersion;  /* 70 */
    uint8_t reserved0;    /* 71 */
    uint32_t mcuVersion;  /* 72-75 */
    uint8_t reserved[52]; /* 76-127 */
} Z780_DEV_INFO;

typedef struct Z780_HANDLE_ST *Z780_HANDLE;

Z780_HANDLE Z780_Create(void *reserved);
int Z780_Free(Z780_HANDLE h);
const char *Z780_GetErrorString(int code);
int Z780_FreeDevRecordList(Z780_DEV_RECORD *records, int count);

int Z780_OpenByDevRecord(Z780_HANDLE h, const Z780_DEV_RECORD *record);
int Z780_Close(Z780_HANDLE h);
int Z780_GetDevInfo(Z780_HANDLE h, Z780_DEV_INFO *info);
/* 0 while the streams run, else Z780_ERR_STATE. */
int Z780_IsRunning(Z780_HANDLE h);
int Z780_FlashRead(Z780_HANDLE h, uint32_t address, uint8_t *data, uint32_t size);

/* Configuration: the settings take effect with Z780_Configure. */
int Z780_SetMode(Z780_HANDLE h, int mode);
int Z780_BfLoadFirmware(Z780_HANDLE h, const char *path);
/* mode: 0 common, 1 differential, 2 zero; averaging 0..128. */
int Z780_SetLChannel(Z780_HANDLE h, int index, int channel, int mode, int range, int averaging);
int Z780_SetLChannelCount(Z780_HANDLE h, int count);
int Z780_SetSyncMode(Z780_HANDLE h, int mode);
int Z780_SetSyncStartMode(Z780_HANDLE h, int mode);
int Z780_SetRefFreq(Z780_HANDLE h, double freq);
int Z780_SetExtRefFreqValue(Z780_HANDLE h, double freq);
int Z780_SetAdcSyncStartValue(Z780_HANDLE h, int channel, int mode, int range, double threshold);
/* The frequencies are rewritten to those achieved. */
int Z780_SetAdcFreq(Z780_HANDLE h, double *adcFreq, double *frameFreq);
int Z780_SetDinFreq(Z780_HANDLE h, double *freq);
int Z780_SetOutFreq(Z780_HANDLE h, double *freq);
int Z780_SetDigInPullup(Z780_HANDLE h, uint32_t flags);
int Z780_Configure(Z780_HANDLE h, uint32_t flags);

/* Streams. */
int Z780_StreamsEnable(Z780_HANDLE h, uint32_t mask);
int Z780_StreamsDisable(Z780_HANDLE h, uint32_t mask);
int Z780_GetEnabledStreams(Z780_HANDLE h, uint32_t *mask);
int Z780_StreamsStart(Z780_HANDLE h);
int Z780_StreamsStop(Z780_HANDLE h);
int Z780_Recv(Z780_HANDLE h, uint32_t *words, uint32_t count, uint32_t timeoutMs);
int Z780_Send(Z780_HANDLE h, const uint32_t *words, uint32_t count, uint32_t timeoutMs);
/* Splits words into volts (flags 1) and digital input words; *adcCount and *dinCount give the room and
 * get the counts produced. */
int Z780_ProcessData(Z780_HANDLE h, const uint32_t *words, uint32_t count, uint32_t flags, double *adcData,
                     uint32_t *adcCount, uint32_t *dinData, uint32_t *dinCount);
/* points output points (DAC values in volts) into words for the enabled output streams; flags 3. */
int Z780_PrepareData(Z780_HANDLE h, const double *dac1, const double *dac2, const uint32_t *dout, uint32_t points,
                     uint32_t flags, uint32_t *words);

/* Cyclic output. */
int Z780_OutCycleLoadStart(Z780_HANDLE h, uint32_t words);
/* flags 2: the cycle starts with the streams; 0: switch to it now. */
int Z780_OutCycleSetup(Z780_HANDLE h, uint32_t flags);
int Z780_OutCycleStop(Z780_HANDLE h, uint32_t flags);
int Z780_OutCycleCheckSetupDone(Z780_HANDLE h, uint32_t *done);
int Z780_OutGetStatusFlags(Z780_HANDLE h, uint32_t *flags);

/* Asynchronous I/O; flags 3 for volts. */
int Z780_AsyncOutDac(Z780_HANDLE h, int channel, double value, uint32_t flags);
int Z780_AsyncOutDig(Z780_HANDLE h, uint32_t value, uint32_t mask);
int Z780_AsyncInDig(Z780_HANDLE h, uint32_t *value);

#ifdef __cplusplus
}
#endif

#endif /* Z780API_H */
