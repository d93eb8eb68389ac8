#include "hl/chui/hlconfiglistops.h"

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <memory>

void HLConfigListOps::applyInputRef(HLConfigInput *input, const HLChannelsRefChangeJson *change, bool after,
                                    const QString &name, AcqError &err)
{
    if (!input || !change) {
        err.keepFirst(HLErrors::objectNotFound(name));
        return;
    }
    AcqError refErr;
    std::unique_ptr<HLConfigChannelsRef> ref(after ? change->afterRef(input->candidatesRef(), refErr)
                                                   : change->beforeRef(input->candidatesRef(), refErr));
    if (!refErr.isSuccess()) {
        err.keepFirst(refErr);
        return;
    }
    input->setChannelsRef(ref.release());
    // As the editor marks a change it makes itself: the script has changed.
    input->setModified();
}
