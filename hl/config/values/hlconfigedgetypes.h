#ifndef HLCONFIGEDGETYPES_H
#define HLCONFIGEDGETYPES_H

#include "acq/core/acqunit.h"

#include <QList>

// Which edges of a discrete signal a consumer reacts to.
class HLConfigEdgeType : public Acq::EnumNamedValue<QString>
{
public:
    // A change of a discrete signal to 1 / to 0 counts.
    virtual bool detectsRise() const = 0;
    virtual bool detectsFall() const = 0;

protected:
    HLConfigEdgeType() = default;
};

class HLConfigEdgeTypes
{
public:
    static const HLConfigEdgeType &rise();
    static const HLConfigEdgeType &fall();
    static const HLConfigEdgeType &both();
    // In the order rise, fall, both.
    static QList<const HLConfigEdgeType *> all();
};

// The first value of list whose id is key, or null.
template <typename T> const T *findEnumValue(const QString &key, const QList<const T *> &list)
{
    for (const T *v : list) {
        if (v && v->id() == key)
            return v;
    }
    return nullptr;
}

#endif // HLCONFIGEDGETYPES_H
