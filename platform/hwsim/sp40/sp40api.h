#ifndef SP40API_H
#define SP40API_H

/* Library of the SP40 sensor module: information records, TEDS decoding and the digital correction of
 * the acquired signal (gain = nominal / actual sensitivity). */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SP40_ERR_TYPE (-70) /* unknown type code */
#define SP40_ERR_TEDS (-71) /* TEDS image not of an SP40 */
#define SP40_ERR_PARAM (-72)
#define SP40_ERR_STATE (-73)

#define SP40_TEDS_SIZE 32 /* basic TEDS, then actual sensitivity, R at 10 mA, R at 2.86 mA (doubles) */

#pragma pack(push, 4)
typedef struct SP40_INFO
{
    uint32_t typeCode;  /* 0 */
    uint32_t version;   /* 4 */
    uint32_t serial;    /* 8 */
    char name[132];     /* 12 */
    double sensitivity; /* 144: V per input unit */
    double rOut10;      /* 152: output resistance at 10 mA, ohm */
    double rOut286;     /* 160: at 2.86 mA */
    uint8_t reserved[256];
} SP40_INFO;

typedef struct SP40_STATE
{
    uint32_t magic;     /* 0 */
    double sensitivity; /* 4: actual, V per input unit */
    double fs;          /* 12: sampling frequency, Hz */
    double nominal;     /* 20: nominal sensitivity, 0 while unknown */
    uint32_t running;   /* 28 */
    uint32_t typeCode;  /* 32 */
    uint8_t reserved[480];
} SP40_STATE;
#pragma pack(pop)

int SP40_InfoStdFill(SP40_INFO *info, int typeCode);
int SP40_ProcessInit(SP40_STATE *state);
int SP40_ProcessCopy(SP40_STATE *dst, const SP40_STATE *src);
int SP40_ProcessStart(SP40_STATE *state);
int SP40_ProcessStop(SP40_STATE *state);
int SP40_ProcessData(SP40_STATE *state, const double *in, double *out, int count, int flags);
int SP40_TEDSDecode(const uint8_t *data, int size, int flags, SP40_STATE *state, SP40_INFO *info, uint8_t *status);
const char *SP40_GetErrorString(int code);
/* Nominal sensitivity of a type code, 0 for none. */
double SP40_NominalSensitivity(int typeCode);

#ifdef __cplusplus
}
#endif

#endif /* SP40API_H */
