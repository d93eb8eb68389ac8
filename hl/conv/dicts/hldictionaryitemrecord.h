#ifndef HLDICTIONARYITEMRECORD_H
#define HLDICTIONARYITEMRECORD_H

#include "hl/core/hlobjectinstanceref.h"

#include <QString>

class AcqError;
class HLConfigInstanceIDNamedObject;
class HLConfigInstanceIDNamedObjectList;

// What an operation on one dictionary item keeps of it: the item's instance reference and its display name when
// the operation was made, so that the operation replays after the item's widgets were rebuilt.
class HLDictionaryItemRecord
{
public:
    explicit HLDictionaryItemRecord(const HLConfigInstanceIDNamedObject &item);

    const HLObjectInstanceRef &ref() const { return m_ref; }
    const QString &name() const { return m_name; }

    // The list's item with the recorded reference; null when it is gone (notFound(name) kept in err) or when err
    // holds an error already.
    HLConfigInstanceIDNamedObject *find(const HLConfigInstanceIDNamedObjectList *list, AcqError &err,
                                        AcqError (*notFound)(const QString &name)) const;

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
};

#endif // HLDICTIONARYITEMRECORD_H
