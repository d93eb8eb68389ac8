#ifndef MBX390API_H
#define MBX390API_H

/* Library of the MBX390 module: eight strain-gauge bridge channels on one delta-sigma converter, digital
 * filters, and hardware tare through the module's user calibration record. Codes and texts as in mbxapi.h,
 * plus the MBX390_ERR_... codes below. */

#include "platform/hwsim/mbx/mbxapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MBX390_CHANNELS 8
#define MBX390_MAX_COEFS 255

#define MBX390_ERR_EEPROM (-63)        /* the module's EEPROM test failed */
#define MBX390_ERR_NO_CHANNELS (-64)   /* empty or bad logical channel table */
#define MBX390_ERR_DATA (-65)          /* words out of table order */
#define MBX390_ERR_PARTIAL_CBR (-2020) /* calibration done for part of the channels only */

/* Module types reported in the handle. */
#define MBX390_TYPE_BASE 0
#define MBX390_TYPE_M1 1
#define MBX390_TYPE_M2 2

/* Acquisition modes: 7680 Hz over 4 channels, 150.15 Hz over 4, 3.4 Hz over 8. */
#define MBX390_ACQ_MED4CH 0
#define MBX390_ACQ_HIGH4CH 1
#define MBX390_ACQ_HIGH8CH 2

/* Calibration flags of the handle. */
#define MBX390_CBR_TARE 0x01
#define MBX390_CBR_FABRIC 0x02

/* Calibration modes of MBX390_Calibrate. */
#define MBX390_CAL_FABRIC_ZERO 0
#define MBX390_CAL_FABRIC_SCALE 1
#define MBX390_CAL_EXT_SCALE 6
#define MBX390_CAL_EXT_ZERO 7

/* Neutral user calibration. */
#define MBX390_DAC_ZERO 32
#define MBX390_OFFSET_ZERO 8388608u
#define MBX390_SCALE_UNITY 5848298u

/* Digital filter record: coefficients in Q15. */
typedef struct MBX390_FILTER
{
    uint8_t enabled;
    uint8_t decimation;
    uint8_t count;
    uint8_t reserved;
    double inputRate;
    int16_t coefs[MBX390_MAX_COEFS];
} MBX390_FILTER;

/* User calibration record of the module, per physical channel. */
typedef struct MBX390_USR_CLB
{
    uint32_t offset[MBX390_CHANNELS];
    uint32_t scale[MBX390_CHANNELS];
    uint8_t dac[MBX390_CHANNELS];
} MBX390_USR_CLB;

typedef struct MBX390_HANDLE
{
    uint32_t size; /* sizeof(MBX390_HANDLE) */
    MBX_CHANNEL channel;

    /* Filled by MBX390_Open. */
    char serial[16];      /* zero-terminated Windows-1251 */
    char biosVersion[16]; /* zero-terminated Windows-1251 */
    uint8_t moduleType;   /* MBX390_TYPE_... */

    /* ADC settings. */
    uint8_t acqMode;  /* MBX390_ACQ_... */
    uint8_t refCode;  /* 1: 5 V, 0: 2.5 V */
    uint8_t cbrFlags; /* MBX390_CBR_... */
    uint8_t altRef;
    uint8_t lchCount;
    uint8_t reserved[2];
    uint32_t lchTable[MBX390_CHANNELS]; /* from MBX390_CreateLChannel2 */

    uint8_t running;
    uint8_t reserved2[3];
} MBX390_HANDLE;

int MBX390_Init(MBX390_HANDLE *h);
const char *MBX390_GetErrorString(int code);

int MBX390_Open(MBX390_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot, int flags);
int MBX390_IsOpened(MBX390_HANDLE *h);
int MBX390_Close(MBX390_HANDLE *h);
int MBX390_TestEEPROM(MBX390_HANDLE *h);

int MBX390_ReadUSR_Clb(MBX390_HANDLE *h, MBX390_USR_CLB *clb);
int MBX390_WriteUSR_Clb(MBX390_HANDLE *h, const MBX390_USR_CLB *clb);
/* Makes the stored user calibration the working one. */
int MBX390_Load_Clb(MBX390_HANDLE *h);
/* Calibrates the logical channels of *mask (bit k: the k-th table entry) in a MBX390_CAL_... mode; on
 * MBX390_ERR_PARTIAL_CBR *mask keeps the channels done. */
int MBX390_Calibrate(MBX390_HANDLE *h, uint32_t *mask, int mode, int flags);

/* Logical channel word: channel (1-based) in bits 0-3, scale code (0-7: b10 b20 b40 b80 u10 u20 u40 u80) in
 * bits 4-6, bridge code (0 full/half, 1-3 quarter 200/350/custom, 4-6 the same with a unipolar supply) in bits
 * 8-10. */
uint32_t MBX390_CreateLChannel2(int channel, int scale, int bridge);
int MBX390_SetADCExpFlt(MBX390_HANDLE *h, const MBX390_FILTER *fir, const MBX390_FILTER *iir);
int MBX390_Start(MBX390_HANDLE *h);
int MBX390_Stop(MBX390_HANDLE *h);

/* Two words per table entry and sample: the table position in bits 24-26 of the first, the signed code (full
 * scale 8388607) in the second. */
int MBX390_Recv(MBX390_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
/* *count words in (whole samples of all entries), values out; flags bit 0: volts, else codes. */
int MBX390_ProcessData(MBX390_HANDLE *h, const uint32_t *words, double *values, int *count, int flags);

#ifdef __cplusplus
}
#endif

#endif /* MBX390API_H */
