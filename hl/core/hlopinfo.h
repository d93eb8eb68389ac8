#ifndef HLOPINFO_H
#define HLOPINFO_H

#include "hl/core/hlbgtask.h"

#include <QMetaType>
#include <QString>

// A kind of long operation; each kind has one static instance.
class HLOpTypeDescription
{
public:
    virtual ~HLOpTypeDescription();
    // Translated; the progress dialog's title and first label.
    virtual QString name() const = 0;
    virtual bool reportSuccess() const { return false; }
    virtual bool reportError() const { return false; }
};

// The operation being started.
struct HLOpInfo
{
    HLOpInfo() = default;
    HLOpInfo(const HLOpTypeDescription *opType, const QString &opId, HLCancelTrigger *trigger = nullptr)
        : type(opType)
        , id(opId)
        , cancelTrigger(trigger)
    {}

    const HLOpTypeDescription *type = nullptr;
    QString id;
    // Null when the operation cannot be cancelled.
    HLCancelTrigger *cancelTrigger = nullptr;
};

Q_DECLARE_METATYPE(HLOpInfo)

#endif // HLOPINFO_H
