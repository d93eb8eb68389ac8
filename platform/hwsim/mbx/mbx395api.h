#ifndef MBX395API_H
#define MBX395API_H

/* Library of the MBX395 module: sixteen bridge channels on one multiplexed converter with a programmable
 * sensor current, settling-time aware filters, background measurements and per-channel tare records kept in
 * the module. Nearly every derived value is computed here from a copy of the module information. Codes and
 * texts as in mbxapi.h, plus the MBX395_ERR_... codes below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX395_CHANNELS 16
#define MBX395_RANGES 2 /* 0 +-35 mV, 1 +-70 mV */
#define MBX395_SYNC_CLOCK_HZ 1000000
#define MBX395_MIN_SYNC_DIV 4 /* 250 kHz */
#define MBX395_MAX_SYNC_DIV 1000000
#define MBX395_ODR_CODES 13

#define MBX395_ERR_NO_CHANNELS (-52) /* empty or bad logical channel table */
#define MBX395_ERR_DATA (-53)        /* words out of table order */
#define MBX395_ERR_TARE (-10712)     /* tare impossible: the input is beyond the correction range */

/* Filter types. */
#define MBX395_FILTER_SINC5_1 0
#define MBX395_FILTER_SINC3 1
#define MBX395_FILTER_EH50HZ 2

/* Measurement parameter modes of MBX395_InitMeasParams. */
#define MBX395_MEAS_TARE_OFFSET 1
#define MBX395_MEAS_TARE_SCALE 2
#define MBX395_MEAS_ACQUISITION 3

typedef struct MBX395_TARE_INFO
{
    uint8_t dacValid;
    uint8_t offsetValid;
    uint8_t scaleValid;
    uint8_t reserved[5];
    double dacValue; /* volts */
    double offset;   /* volts */
    double scale;
} MBX395_TARE_INFO;

/* Sensor current source: code = (current - minCurrent) / step, real current = (minCurrent + code x step) x gain. */
typedef struct MBX395_ISRC_INFO
{
    double minCurrent;
    double step;
    double gain;
    uint16_t maxCode;
    uint16_t reserved[3];
} MBX395_ISRC_INFO;

typedef struct MBX395_MODULE_INFO
{
    char serial[16]; /* zero-terminated Windows-1251 */
    uint16_t fpgaVersion;
    uint16_t reserved[3];
    MBX395_ISRC_INFO isrc;
    MBX395_TARE_INFO tare[MBX395_CHANNELS];
} MBX395_MODULE_INFO;

typedef struct MBX395_FILTER_PARAMS
{
    uint8_t type; /* MBX395_FILTER_... */
    uint8_t odr;  /* output data rate code, 0 fastest */
    uint8_t reserved[2];
} MBX395_FILTER_PARAMS;

typedef struct MBX395_FILTER_OUT
{
    double freq;        /* results per second on one channel */
    double settleUs;    /* settling after a channel switch */
    double notchFreq;   /* the filter's first notch, Hz (50 for the enhanced 50/60 Hz filter) */
    double rejectionDb; /* the enhanced filter's 50/60 Hz rejection; 0 for the others */
} MBX395_FILTER_OUT;

typedef struct MBX395_LCH
{
    uint8_t channel;
    uint8_t range;
} MBX395_LCH;

typedef struct MBX395_CONFIG
{
    uint8_t singleCh;
    uint8_t useCh16Uref;
    uint8_t tareEnabled;
    uint8_t reserved0;
    uint16_t iSrcCode;
    uint16_t reserved1;
    uint32_t syncDiv; /* conversion clock = MBX395_SYNC_CLOCK_HZ / syncDiv */
    double switchTimeUs;
    double chFreq; /* 0: as fast as the table allows */
    MBX395_FILTER_PARAMS filter;
    uint32_t bgMask;
    double shortThresholdR;
    double cableLength;
    double cableCapacityPerUnit;
    uint32_t lchCount;
    MBX395_LCH lch[MBX395_CHANNELS];
} MBX395_CONFIG;

typedef struct MBX395_RAW_TABLES
{
    uint32_t cycleLength; /* conversions per cycle: the table plus background and reference slots */
    uint32_t reserved[3];
} MBX395_RAW_TABLES;

typedef struct MBX395_STATE
{
    uint8_t running;
    uint8_t reserved[3];
    uint32_t wordsPerCycle;
} MBX395_STATE;

typedef struct MBX395_HANDLE
{
    uint32_t size; /* sizeof(MBX395_HANDLE) */
    MBX_CHANNEL channel;
    MBX395_MODULE_INFO info; /* read by MBX395_Open */
    MBX395_CONFIG cfg;       /* written by the caller before MBX395_SetADC */
    MBX395_STATE state;
} MBX395_HANDLE;

int MBX395_Init(MBX395_HANDLE *h);
const char *MBX395_GetErrorString(int code);
void MBX395_InitDefaultModuleInfo(MBX395_MODULE_INFO *info);

int MBX395_Open(MBX395_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX395_IsOpened(MBX395_HANDLE *h);
int MBX395_Close(MBX395_HANDLE *h);

/* Searches; every result is achievable and positive for any input. Result pointers may be null. */
int MBX395_FindISrcCode(const MBX395_ISRC_INFO *isrc, double current, uint16_t *code, double *real);
int MBX395_CalcISrcValue(const MBX395_ISRC_INFO *isrc, uint16_t code, double *real);
int MBX395_FindSyncFreqDiv(double freq, uint32_t *div, double *result);
int MBX395_FindFilterParams(int singleCh, double freq, double switchTimeUs, MBX395_FILTER_PARAMS *result,
                            void *reserved);
int MBX395_GetFilterOutParams(int singleCh, int type, int odr, MBX395_FILTER_OUT *out);
int MBX395_FillRawTables(const MBX395_MODULE_INFO *info, const MBX395_CONFIG *cfg, MBX395_RAW_TABLES *tables);

int MBX395_SetADC(MBX395_HANDLE *h);
int MBX395_InitMeasParams(MBX395_HANDLE *h, int mode, int reserved1, int reserved2);
int MBX395_Start(MBX395_HANDLE *h);
int MBX395_Stop(MBX395_HANDLE *h);

/* Tare of the channels of mask (bit n: channel n) into the handle's tare records; done gets the channels tared.
 * MBX395_ERR_TARE when none could be. */
int MBX395_TareOffset(MBX395_HANDLE *h, uint32_t mask, uint32_t *done);
int MBX395_TareScale(MBX395_HANDLE *h, uint32_t mask, uint32_t *done);
/* Stores the handle's tare records of the channels of mask in the module. */
int MBX395_WriteTareInfo(MBX395_HANDLE *h, uint32_t mask);

/* Two words per conversion of the cycle: the slot in bits 24-28 of the first (background slots have bit 29),
 * the signed code (full scale 8388607 = the range) in the second. */
int MBX395_Recv(MBX395_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* Whole cycles of *count words in, one value (volts) per table entry out; background slots are dropped. */
int MBX395_ProcessData(MBX395_HANDLE *h, const uint32_t *words, double *values, int *count, int flags, void *reserved1,
                       void *reserved2);

#ifdef __cplusplus
}
#endif

#endif /* MBX395API_H */
