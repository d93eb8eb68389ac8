#include "hl/chui/hlconfiglistops.h"

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <memory>

namespace {
const QString nameKey = QStringLiteral("name");
} // namespace

QJsonObject HLConfigListOps::nameState(const QString &name)
{
    return QJsonObject{{nameKey, name}};
}

QString HLConfigListOps::stateName(const QJsonObject &state)
{
    return state.value(nameKey).toString();
}

void HLConfigListOps::loadName(HLConfigInstanceIDNamedObjectList *list, HLConfigInstanceIDNamedObject *item,
                               const QJsonObject &state, AcqError &err)
{
    const QString name = stateName(state);
    if (item->customName() == name)
        return;
    if (!list) {
        err.keepFirst(HLErrors::objectNotFound(item->customName()));
        return;
    }
    list->renameObject(item, name, err);
}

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
