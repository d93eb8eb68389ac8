#ifndef MBXAPI_H
#define MBXAPI_H

/* Client library of the crate server mbxd: control connections to servers and crates, crate
 * listing and statistics, crate synchronisation and the word streams of module channels.
 * Every call returns 0 (or a word count for MBX_Recv / MBX_Send) or a negative error code whose
 * text MBX_GetErrorString gives in Windows-1251. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MBX_DEFAULT_PORT 11111
#define MBX_SERIAL_SIZE 16 /* crate serial: zero-terminated Windows-1251 text */
#define MBX_MAX_CRATES 16  /* capacity of MBX_GetCrates */
#define MBX_MAX_SLOTS 16

/* Error codes. */
#define MBX_OK 0
#define MBX_ERR_FAILED (-1)
#define MBX_ERR_PARAM (-2)
#define MBX_ERR_NOT_OPEN (-3)
#define MBX_ERR_NO_SERVER (-4)
#define MBX_ERR_NO_CRATE (-5)
#define MBX_ERR_NO_MODULE (-6)
#define MBX_ERR_TIMEOUT (-7)
#define MBX_ERR_BUSY (-8)
#define MBX_ERR_NOT_SUPPORTED (-9)
#define MBX_ERR_CONN_LOST (-10) /* the channel is closed; close the record and open again */
#define MBX_ERR_OVERFLOW (-11)  /* module receive buffer overflow; stop and start again */
#define MBX_ERR_STATE (-12)

/* Crate interface codes. */
#define MBX_IFACE_ANY 0
#define MBX_IFACE_USB 1
#define MBX_IFACE_ETH 2

/* Crate states reported by MBX_GetCrateStatistic. */
#define MBX_CRATE_STATE_NONE 0
#define MBX_CRATE_STATE_INIT 1
#define MBX_CRATE_STATE_READY 2
#define MBX_CRATE_STATE_ERROR 3

/* Server parameters (4-byte values, sizes in 32-bit words). */
#define MBX_PARAM_MODULE_SEND_BUF 512
#define MBX_PARAM_MODULE_RECV_BUF 513

/* Sources of START and SECOND marks. */
#define MBX_MARK_OFF 0
#define MBX_MARK_DIGIN1_RISE 1
#define MBX_MARK_DIGIN1_FALL 2
#define MBX_MARK_DIGIN2_RISE 3
#define MBX_MARK_DIGIN2_FALL 4
#define MBX_MARK_INTERNAL 5

/* Modes of the SYNC connector outputs DIGOUT1 and DIGOUT2. */
#define MBX_DOUT_CONST0 0
#define MBX_DOUT_CONST1 1
#define MBX_DOUT_DIGIN1 4
#define MBX_DOUT_DIGIN2 5
#define MBX_DOUT_START_MARKS 6
#define MBX_DOUT_SECOND_MARKS 7

/* Module identifiers as crates report them; 0 and 0xFFFF mark an empty slot. */
#define MBX_MODULE_NONE 0x0000
#define MBX_MODULE_EMPTY 0xFFFF
#define MBX_MODULE_MBX310 0x0310
#define MBX_MODULE_MBX320 0x0320
#define MBX_MODULE_MBX330 0x0330
#define MBX_MODULE_MBX340 0x0340
#define MBX_MODULE_MBX350 0x0350
#define MBX_MODULE_MBX360 0x0360
#define MBX_MODULE_MBX370 0x0370
#define MBX_MODULE_MBX380 0x0380
#define MBX_MODULE_MBX390 0x0390
#define MBX_MODULE_MBX395 0x0395
#define MBX_MODULE_MBX410 0x0410
#define MBX_MODULE_MBX420 0x0420
#define MBX_MODULE_MBX510 0x0510
#define MBX_MODULE_MBX520 0x0520
#define MBX_MODULE_MBX530 0x0530
#define MBX_MODULE_MBX610 0x0610

/* Time word that accompanies each received data word. */
#define MBX_TIME_START(t) ((uint16_t)((uint32_t)(t) >> 16))
#define MBX_TIME_SECOND(t) ((uint16_t)((uint32_t)(t)&0xFFFFu))

/* Connection record. MBX_Init sets the local default server (127.0.0.1:11111), an empty crate
 * serial and channel code 0; MBX_Open uses those fields. */
typedef struct MBX_CHANNEL
{
    uint32_t handle;      /* connection inside the library, 0 when none */
    uint32_t address;     /* IPv4 address of the server, host order */
    uint16_t port;        /* TCP port of the server */
    uint16_t channelCode; /* 0: crate control channel */
    char crateSerial[MBX_SERIAL_SIZE];
} MBX_CHANNEL;

/* Crate information of the crate list: type code and interface code. */
typedef struct MBX_CRATE_INFO
{
    uint8_t typeCode;
    uint8_t ifaceCode;
} MBX_CRATE_INFO;

/* Crate descriptor, 280 bytes. */
typedef struct MBX_CRATE_DESCR
{
    char serial[MBX_SERIAL_SIZE];
    char firmwareVer[32];
    char fpgaVer[32];
    char bootloaderVer[32];
    char boardRev[32];
    uint8_t reserved[136];
} MBX_CRATE_DESCR;

/* Crate statistic, 416 bytes. slotCount is what the crate reports and may exceed MBX_MAX_SLOTS. */
typedef struct MBX_CRATE_STAT
{
    uint16_t typeCode;
    uint16_t ifaceCode;
    uint16_t state;
    uint16_t slotCount;
    uint16_t moduleIds[MBX_MAX_SLOTS];
    uint8_t reserved[376];
} MBX_CRATE_STAT;

/* Module statistic, 328 bytes. */
typedef struct MBX_MODULE_STAT
{
    uint16_t moduleId;
    uint16_t slot;
    uint8_t reserved[324];
} MBX_MODULE_STAT;

/* Crate configuration: seven 16-bit words. */
typedef struct MBX_CRATE_CONFIG
{
    uint16_t reserved[4]; /* must be 0 */
    uint16_t doutMode[2]; /* MBX_DOUT_... of DIGOUT1, DIGOUT2 */
    uint16_t doutEnable;  /* 1: outputs driven */
} MBX_CRATE_CONFIG;

int MBX_Init(MBX_CHANNEL *ch);
const char *MBX_GetErrorString(int code);

/* Server control connection. */
int MBX_OpenSvcControl(MBX_CHANNEL *ch, uint32_t address, uint16_t port);
int MBX_GetServerVersion(MBX_CHANNEL *ch, uint32_t *version);
int MBX_SetServerParameter(MBX_CHANNEL *ch, int id, const void *value, int size);
int MBX_GetCratesEx(MBX_CHANNEL *ch, int max, int flags, int *found, int *returned, char (*serials)[MBX_SERIAL_SIZE],
                    MBX_CRATE_INFO *infos);
int MBX_GetCrates(MBX_CHANNEL *ch, char serials[MBX_MAX_CRATES][MBX_SERIAL_SIZE]);
int MBX_GetCrateDescr(MBX_CHANNEL *ch, int iface, const char *serial, MBX_CRATE_DESCR *descr, int size);
int MBX_GetCrateStatistic(MBX_CHANNEL *ch, int iface, const char *serial, MBX_CRATE_STAT *stat, int size);
int MBX_GetModuleStatistic(MBX_CHANNEL *ch, int iface, const char *serial, int slot, MBX_MODULE_STAT *stat, int size);

/* Crate control connection. */
int MBX_Open(MBX_CHANNEL *ch);
int MBX_OpenCrate(MBX_CHANNEL *ch, uint32_t address, uint16_t port, int iface, const char *serial);
int MBX_GetCrateInfo(MBX_CHANNEL *ch, MBX_CRATE_INFO *info);
int MBX_GetCrateModules(MBX_CHANNEL *ch, uint16_t ids[MBX_MAX_SLOTS]);
int MBX_Config(MBX_CHANNEL *ch, const MBX_CRATE_CONFIG *config);
int MBX_MakeStartMark(MBX_CHANNEL *ch, int source);
int MBX_StartSecondMark(MBX_CHANNEL *ch, int source);
int MBX_StopSecondMark(MBX_CHANNEL *ch);

/* Any connection. MBX_IsOpened returns 0 when the record is open. */
int MBX_IsOpened(MBX_CHANNEL *ch);
int MBX_Close(MBX_CHANNEL *ch);

/* Module channel word streams: number of words moved, or a negative code. */
int MBX_Recv(MBX_CHANNEL *ch, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs);
int MBX_Send(MBX_CHANNEL *ch, const uint32_t *words, int count, int timeoutMs);

#ifdef __cplusplus
}
#endif

#endif /* MBXAPI_H */
