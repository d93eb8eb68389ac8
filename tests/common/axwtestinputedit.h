#ifndef AXWTESTINPUTEDIT_H
#define AXWTESTINPUTEDIT_H

// The edit a single channel picker makes, for tests of the editors that embed one.

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "tests/common/axwtestjson.h"

#include <QJsonObject>
#include <QWidget>

namespace AxwTest {

// Points an input at one channel (none for null), as the single channel picker does. Not mergeable unless asked;
// a mergeable one merges with the previous one of its key.
struct SetChannelEdit : HLInputSingleChConfigSubOp
{
    SetChannelEdit(HLConfigInput &input, const HLConfigChannel *channel, bool canMerge = false)
    {
        QJsonObject after{{QStringLiteral("TypeKey"), QStringLiteral("ManualSingle")}};
        if (channel)
            after[QStringLiteral("ChannelPtr")] = QJsonObject{{QStringLiteral("ChKey"), channel->configKey()}};
        key = QStringLiteral("input_single_ch_change");
        describe = [](const QString &parentName, const std::any &) {
            return QStringLiteral("%1 channel change").arg(parentName);
        };
        apply = [after](HLConfigInput &in, AcqError &err) { in.channelsRef()->load(after, err); };
        record = [](HLConfigInput &in, AcqError &) { return HLEmbeddedPart(in.channelsRef()); };
        show = [](QWidget &widget, const HLConfigModificationOpAction &) { widget.setFocus(Qt::OtherFocusReason); };
        mergeable = canMerge;
        changes = AxwTest::saved(*input.channelsRef()) != after;
    }
};

} // namespace AxwTest

#endif // AXWTESTINPUTEDIT_H
