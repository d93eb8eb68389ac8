#ifndef MBX380API_H
#define MBX380API_H

/* Library of the MBX380 module: two simultaneous 16-bit channels up to 10 MHz, acquired continuously or in
 * triggered frames, its logic in an FPGA that must be loaded before use. Codes and texts as in mbxapi.h, plus
 * the MBX380_ERR_... codes below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX380_CHANNELS 2
#define MBX380_RANGES 5
#define MBX380_FULL_SCALE_CODE 32000 /* code of a range's upper bound */
#define MBX380_BASE_CLOCK_HZ 10000000
#define MBX380_MAX_DIVIDER 1000000
#define MBX380_MAX_FRAME_POINTS 16776704 /* points of all enabled channels together */
#define MBX380_CONT_WORD_RATE 500000     /* words per second outside frame mode */

#define MBX380_ERR_FPGA_NOT_LOADED (-59)
#define MBX380_ERR_FPGA_FILE (-60)    /* firmware file missing or empty */
#define MBX380_ERR_RATE (-61)         /* continuous word rate above MBX380_CONT_WORD_RATE */
#define MBX380_ERR_DATA (-62)         /* words out of channel order */
#define MBX380_ERR_KEEPALIVE (-10523) /* the module's keep-alive words stopped */

/* Sync modes. */
#define MBX380_SYNC_INTERNAL 0 /* frames on MBX380_FrameStart */
#define MBX380_SYNC_CH1_RISE 1
#define MBX380_SYNC_CH1_FALL 2
#define MBX380_SYNC_CH2_RISE 3
#define MBX380_SYNC_CH2_FALL 4
#define MBX380_SYNC_EXT_RISE 5 /* module sync input */
#define MBX380_SYNC_EXT_FALL 6
#define MBX380_SYNC_PERIODIC 7
#define MBX380_SYNC_CONT 8 /* continuous stream */

/* Group modes. */
#define MBX380_GROUP_INDIV 0
#define MBX380_GROUP_MASTER 1
#define MBX380_GROUP_SLAVE 2

/* Configuration flags (frame mode). */
#define MBX380_FLAG_KEEPALIVE 0x01
#define MBX380_FLAG_WR_AUTOSUSPEND 0x02

/* Events of MBX380_WaitEvent. */
#define MBX380_EVENT_NONE 0
#define MBX380_EVENT_FRAME_READY 2

/* Frame status of MBX380_ProcessData. */
#define MBX380_FRAME_ENDED_INVALID 0
#define MBX380_FRAME_CONTINUES 1
#define MBX380_FRAME_ENDED 2

/* Processing flags. */
#define MBX380_PROC_VOLTS 0x01
#define MBX380_PROC_CALIBRATE 0x02
#define MBX380_PROC_FRAMES 0x04

typedef struct MBX380_CH_CONFIG
{
    uint8_t enabled;
    uint8_t range; /* 0 +-10 V, 1 +-5 V, 2 +-2 V, 3 +-1 V, 4 +-0.5 V */
    uint8_t mode;  /* 0 AC+DC, 1 AC only, 2 input on zero */
    uint8_t reserved;
    double syncLow; /* volts: level trigger thresholds */
    double syncHigh;
} MBX380_CH_CONFIG;

typedef struct MBX380_CONFIG
{
    uint32_t adcDivider;    /* ADC frequency = MBX380_BASE_CLOCK_HZ / adcDivider */
    uint32_t framePeriodUs; /* periodic frames */
    uint32_t frameSize;     /* points per channel */
    uint32_t histSize;      /* points before the trigger */
    uint8_t groupMode;
    uint8_t syncMode;
    uint8_t transfRate; /* 0..5: 500000, 200000, 100000, 50000, 25000, 10000 words/s */
    uint8_t flags;      /* MBX380_FLAG_... */
    MBX380_CH_CONFIG ch[MBX380_CHANNELS];
} MBX380_CONFIG;

typedef struct MBX380_MODULE_INFO
{
    char serial[16]; /* zero-terminated Windows-1251 */
    uint8_t pldVersion;
    uint8_t reserved[3];
} MBX380_MODULE_INFO;

typedef struct MBX380_STATE
{
    uint8_t running;
    uint8_t frameMode;
    uint8_t reserved[2];
    uint32_t frameWords; /* words of the frame last announced by MBX380_WaitEvent */
    uint32_t framePos;   /* words of that frame processed so far */
    uint32_t chPos;      /* channel position of the next word outside frames */
} MBX380_STATE;

typedef struct MBX380_HANDLE
{
    uint32_t size; /* sizeof(MBX380_HANDLE) */
    MBX_CHANNEL channel;
    MBX380_MODULE_INFO info; /* filled by MBX380_Open */
    MBX380_CONFIG cfg;       /* written by the caller before MBX380_SetADC */
    MBX380_STATE state;
} MBX380_HANDLE;

/* Progress of MBX380_LoadFPGA in bytes. */
typedef void (*MBX380_LOAD_PROGRESS)(void *context, uint32_t done, uint32_t total);

int MBX380_Init(MBX380_HANDLE *h);
const char *MBX380_GetErrorString(int code);

int MBX380_Open(MBX380_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot);
int MBX380_IsOpened(MBX380_HANDLE *h);
int MBX380_Close(MBX380_HANDLE *h);

/* 0 when the FPGA is loaded, MBX380_ERR_FPGA_NOT_LOADED when not. */
int MBX380_FPGAIsLoaded(MBX380_HANDLE *h);
/* An empty file name loads the library's own firmware; progress may be null. */
int MBX380_LoadFPGA(MBX380_HANDLE *h, const char *fileName, MBX380_LOAD_PROGRESS progress, void *context);

/* Nearest achievable frequencies (always positive); cfg and result may be null. */
int MBX380_FillAdcFreq(MBX380_CONFIG *cfg, double freq, int flags, double *result);
int MBX380_FillFrameFreq(MBX380_CONFIG *cfg, double freq, double *result);
int MBX380_SetADC(MBX380_HANDLE *h);
int MBX380_Start(MBX380_HANDLE *h);
int MBX380_Stop(MBX380_HANDLE *h);
int MBX380_FrameStart(MBX380_HANDLE *h);
/* Waits up to timeoutMs for an event; on MBX380_EVENT_FRAME_READY state.frameWords holds the frame's words. */
int MBX380_WaitEvent(MBX380_HANDLE *h, int *event, void *reserved, int timeoutMs);
/* Milliseconds since the last word (data or keep-alive) of the module. */
int MBX380_GetLastWordInterval(MBX380_HANDLE *h, uint32_t *intervalMs);

/* Each data word holds the channel in bits 16-17 and the signed code in bits 0-15. */
int MBX380_Recv(MBX380_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* *count words in, values out; frameStatus (may be null) gets MBX380_FRAME_... with MBX380_PROC_FRAMES. */
int MBX380_ProcessData(MBX380_HANDLE *h, const uint32_t *words, double *values, int *count, int flags, int *frameStatus,
                       void *reserved);

#ifdef __cplusplus
}
#endif

#endif /* MBX380API_H */
