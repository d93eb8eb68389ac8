/*
 * Remembers a dictionary item by reference and name instead of by pointer, and looks it up afresh
 * for each use.
 */
#include "hl/conv/dicts/hldictionaryitemrecord.h"

#include "acq/core/acqerror.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"

HLDictionaryItemRecord::HLDictionaryItemRecord(const HLConfigInstanceIDNamedObject &item)
    : m_ref(item.instanceRef())
    , m_name(item.displayName())
{}

// The list is dereferenced unchecked, so it must not be null.
HLConfigInstanceIDNamedObject *HLDictionaryItemRecord::find(const HLConfigInstanceIDNamedObjectList *list,
                                                            AcqError &err,
                                                            AcqError (*notFound)(const QString &name)) const
{
    HLConfigInstanceIDNamedObject *item = list->findByInstanceRef(m_ref);
    if (!item) {
        err.keepFirst(notFound(m_name));
        return nullptr;
    }
    // An earlier error hides even a found item, so callers testing for null do not go on after a
    // failure.
    return err.isSuccess() ? item : nullptr;
}
