#ifndef U780API_H
#define U780API_H

/* The USB and network side of the U780 and U240: device listing, records by IPv4 address or network
 * service, service browsing and the Ethernet interface settings stored in the device. Codes and texts as
 * in z780api.h. */

#include "platform/hwsim/z780/z780api.h"

#ifdef __cplusplus
extern "C" {
#endif

#define U780_DEFAULT_CMD_PORT 11114
#define U780_DEFAULT_DATA_PORT 11115

/* As P780_GetDevRecordsList, for the devices on USB. */
int U780_UsbGetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t flags, uint32_t *present);
int U240_UsbGetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t flags, uint32_t *present);

/* ipv4 in host order; typeName UTF-8 ("U-780", "U240"). */
int U780_MakeDevRecordByIpAddr2(Z780_DEV_RECORD *record, uint32_t ipv4, uint32_t flags, uint32_t timeoutMs,
                                const char *typeName);
int U780_EthDevRecordSetCmdPort(Z780_DEV_RECORD *record, uint16_t port);
int U780_EthDevRecordSetDataPort(Z780_DEV_RECORD *record, uint16_t port);

/* Network services. */
typedef struct U780_ETH_SVC_RECORD_ST *U780_ETH_SVC_RECORD;
typedef struct U780_ETH_SVC_BROWSE_ST *U780_ETH_SVC_BROWSE;

#define U780_ETH_SVC_EVENT_NONE 0
#define U780_ETH_SVC_EVENT_ADD 1
#define U780_ETH_SVC_EVENT_REMOVE 2
#define U780_ETH_SVC_EVENT_CHANGED 3

int U780_MakeDevRecordByEthSvc(Z780_DEV_RECORD *record, U780_ETH_SVC_RECORD svc, uint32_t flags, uint32_t timeoutMs);
int U780_EthSvcBrowseStart(U780_ETH_SVC_BROWSE *context, uint32_t flags);
/* Waits at most timeoutMs for the next change; *svc gets a record the caller frees (null with event 0). */
int U780_EthSvcBrowseGetEvent(U780_ETH_SVC_BROWSE context, U780_ETH_SVC_RECORD *svc, uint32_t *event, uint32_t flags,
                              uint32_t timeoutMs);
int U780_EthSvcBrowseStop(U780_ETH_SVC_BROWSE context);
int U780_EthSvcRecordFree(U780_ETH_SVC_RECORD svc);
/* Texts into buf of size bytes: names UTF-8, serial Windows-1251. */
int U780_EthSvcRecordGetInstanceName(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size);
int U780_EthSvcRecordGetDevName(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size);
int U780_EthSvcRecordGetDevSerial(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size);
int U780_EthSvcRecordResolveIPv4Addr(U780_ETH_SVC_RECORD svc, uint32_t *ipv4, uint32_t timeoutMs);
/* 0 when both records are the same service instance. */
int U780_EthSvcRecordIsSameInstance(U780_ETH_SVC_RECORD a, U780_ETH_SVC_RECORD b);

/* Ethernet interface settings of an opened device. Addresses in host order, MACs 6 bytes. */
typedef struct U780_ETH_CONFIG_ST *U780_ETH_CONFIG;

U780_ETH_CONFIG U780_EthConfigCreate(void);
int U780_EthConfigFree(U780_ETH_CONFIG cfg);
int U780_EthConfigRead(Z780_HANDLE h, U780_ETH_CONFIG cfg);
/* password UTF-8: the device's current settings password. */
int U780_EthConfigWrite(Z780_HANDLE h, U780_ETH_CONFIG cfg, const char *password);
int U780_EthConfigGetIPv4Addr(U780_ETH_CONFIG cfg, uint32_t *addr);
int U780_EthConfigSetIPv4Addr(U780_ETH_CONFIG cfg, uint32_t addr);
int U780_EthConfigGetIPv4Mask(U780_ETH_CONFIG cfg, uint32_t *mask);
int U780_EthConfigSetIPv4Mask(U780_ETH_CONFIG cfg, uint32_t mask);
int U780_EthConfigGetIPv4Gate(U780_ETH_CONFIG cfg, uint32_t *gate);
int U780_EthConfigSetIPv4Gate(U780_ETH_CONFIG cfg, uint32_t gate);
int U780_EthConfigGetEnabled(U780_ETH_CONFIG cfg, int *enabled);
int U780_EthConfigSetEnabled(U780_ETH_CONFIG cfg, int enabled);
int U780_EthConfigGetAutoIPEnabled(U780_ETH_CONFIG cfg, int *enabled);
int U780_EthConfigSetAutoIPEnabled(U780_ETH_CONFIG cfg, int enabled);
int U780_EthConfigGetUserMACEnabled(U780_ETH_CONFIG cfg, int *enabled);
int U780_EthConfigSetUserMACEnabled(U780_ETH_CONFIG cfg, int enabled);
int U780_EthConfigGetUserMac(U780_ETH_CONFIG cfg, uint8_t *mac);
int U780_EthConfigSetUserMac(U780_ETH_CONFIG cfg, const uint8_t *mac);
int U780_EthConfigGetFactoryMac(U780_ETH_CONFIG cfg, uint8_t *mac);
int U780_EthConfigGetInstanceName(U780_ETH_CONFIG cfg, char *name, uint32_t size);
int U780_EthConfigSetInstanceName(U780_ETH_CONFIG cfg, const char *name);
int U780_EthConfigSetTcpCmdPort(U780_ETH_CONFIG cfg, uint16_t port);
int U780_EthConfigSetTcpDataPort(U780_ETH_CONFIG cfg, uint16_t port);
int U780_EthConfigSetNewPassword(U780_ETH_CONFIG cfg, const char *password);

#ifdef __cplusplus
}
#endif

#endif /* U780API_H */
