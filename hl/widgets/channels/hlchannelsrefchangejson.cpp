/*
 * Keeps two JSON snapshots of a channel reference and turns either one back into a live reference.
 * The constructor fills them, and beforeRef, afterRef and applyTo share refFromJson, where an
 * empty side and a failed build both give null and only the error tells them apart.
 */
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrors.h"

#include <memory>

HLChannelsRefChangeJson::HLChannelsRefChangeJson(HLConfigChannelsRef *before_, HLConfigChannelsRef *after_)
{
    if (before_)
        before_->save(before);
    if (after_)
        after_->save(after);
}

HLConfigChannelsRef *HLChannelsRefChangeJson::refFromJson(HLConfigChannelsRef *refSource, const QJsonObject &json,
                                                          AcqError &err)
{
    if (json.isEmpty())
        return nullptr;
    HLConfigChannelsRef *ref = HLConfigChannelsRefPlugins::configFromJson(refSource, json, err);
    if (!ref)
        err.keepFirst(HLErrors::invalidConfigFormat());
    return ref;
}

HLConfigChannelsRef *HLChannelsRefChangeJson::afterRef(HLConfigChannelsRef *refSource, AcqError &err) const
{
    return refFromJson(refSource, after, err);
}

HLConfigChannelsRef *HLChannelsRefChangeJson::beforeRef(HLConfigChannelsRef *refSource, AcqError &err) const
{
    return refFromJson(refSource, before, err);
}

bool HLChannelsRefChangeJson::applyTo(HLConfigInput *input, bool after_, AcqError &err) const
{
    AcqError built = AcqError::success();
    // Errors gather in a local value, so an error the caller already holds in err cannot make a
    // good build look failed. For an empty side ref is null while built stays a success, so input
    // is given null.
    std::unique_ptr<HLConfigChannelsRef> ref(refFromJson(input->candidatesRef(), after_ ? after : before, built));
    if (!built.isSuccess()) {
        err.keepFirst(built);
        return false;
    }
    input->setChannelsRef(ref.release());
    return true;
}
