#include "hl/chui/hlconfiglistops.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

void HLConfigListOps::applyInputRef(HLConfigInput *input, const HLChannelsRefChangeJson *change, bool after,
                                    const QString &name, AcqError &err)
{
    if (!input || !change) {
        err.keepFirst(HLErrors::objectNotFound(name));
        return;
    }
    if (!change->applyTo(input, after, err))
        return;
    // As the editor marks a change it makes itself: the script has changed.
    input->setModified();
}
