#ifndef HLCHANNELSREFCHANGEJSON_H
#define HLCHANNELSREFCHANGEJSON_H

#include "acq/core/acqerror.h"

#include <QJsonObject>

class HLConfigChannelsRef;
class HLConfigInput;

// A change of an input's channel reference: the reference's JSON before and after. An empty side means no
// reference. Held by the owner's operation, which applies a side with HLConfigInput::setChannelsRef.
class HLChannelsRefChangeJson
{
public:
    // Saves both sides; either may be null. Saving clears the saved reference's modified flag.
    HLChannelsRefChangeJson(HLConfigChannelsRef *before, HLConfigChannelsRef *after);

    // A new reference over refSource built from the side, owned by the caller; null for an empty side. A side
    // whose "TypeKey" names no known kind gives null and records an error in err; load errors go there too.
    HLConfigChannelsRef *afterRef(HLConfigChannelsRef *refSource, AcqError &err) const;
    HLConfigChannelsRef *beforeRef(HLConfigChannelsRef *refSource, AcqError &err) const;
    // Gives input the reference built from the after side (after) or the before side; true when given. A side that
    // cannot be built leaves input as it is and records its error in err.
    bool applyTo(HLConfigInput *input, bool after, AcqError &err) const;

    QJsonObject before;
    QJsonObject after;

private:
    static HLConfigChannelsRef *refFromJson(HLConfigChannelsRef *refSource, const QJsonObject &json, AcqError &err);
};

// The owner of an input reference editor: turns a change made there into an undoable operation of its own.
class HLInputConfigRefChangeOpExecutor
{
public:
    virtual ~HLInputConfigRefChangeOpExecutor() = default;

    // Called in the GUI thread when the user changed input's reference; takes ownership of change, which the
    // owner's operation keeps. True when the change was made.
    virtual bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) = 0;
};

#endif // HLCHANNELSREFCHANGEJSON_H
