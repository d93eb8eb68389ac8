#ifndef P780API_H
#define P780API_H

/* Listing of the P780 PCI Express boards. Codes and texts as in z780api.h. */

#include "platform/hwsim/z780/z780api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* With null records: returns the number present. Otherwise fills at most max records and returns their
 * number; *present gets the number present. flags 0. */
int P780_GetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t flags, uint32_t *present);

#ifdef __cplusplus
}
#endif

#endif /* P780API_H */
