#ifndef AXWTESTINPUTSUBOP_H
#define AXWTESTINPUTSUBOP_H

// The sub-operation a single channel picker makes, for tests of the editors that embed one.

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "tests/common/axwtestjson.h"

#include <QJsonObject>
#include <QWidget>

namespace AxwTest {

// Points an input at one channel (none for null), as the single channel picker does. Not mergeable unless asked;
// a mergeable one merges with the previous one of its key, keeping that one's state before.
class SetChannelSubOp : public HLInputSingleChConfigSubOp
{
public:
    SetChannelSubOp(HLConfigInput &input, const HLConfigChannel *channel, bool mergeable = false)
        : m_before(AxwTest::saved(*input.channelsRef()))
        , m_mergeable(mergeable)
    {
        m_after[QStringLiteral("TypeKey")] = QStringLiteral("ManualSingle");
        if (channel)
            m_after[QStringLiteral("ChannelPtr")] = QJsonObject{{QStringLiteral("ChKey"), channel->configKey()}};
    }

    QString mergeKey() const override { return QStringLiteral("input_single_ch_change"); }
    QString description(const QString &parentName) const override
    {
        return QStringLiteral("%1 channel change").arg(parentName);
    }
    bool hasEffect() const override { return m_before != m_after; }
    void exec(HLConfigInput &input, AcqError &err) override { input.channelsRef()->load(m_after, err); }
    void undo(HLConfigInput &input, AcqError &err) override { input.channelsRef()->load(m_before, err); }
    const HLInputSingleChConfigWidgetOpFinishUpdater &wgtUpdater() const override
    {
        static const Updater updater;
        return updater;
    }
    bool isMergeable() const override { return m_mergeable; }
    bool mergeWith(HLInputSingleChConfigSubOp &previous) override
    {
        auto *prev = dynamic_cast<SetChannelSubOp *>(&previous);
        if (!prev)
            return false;
        m_before = prev->m_before;
        return true;
    }

private:
    class Updater : public HLInputSingleChConfigWidgetOpFinishUpdater
    {
    public:
        void update(QWidget &widget, const HLInputSingleChConfigSubOp &, const HLConfigModificationOpAction &) const override
        {
            widget.setFocus(Qt::OtherFocusReason);
        }
    };

    QJsonObject m_before;
    QJsonObject m_after;
    bool m_mergeable;
};

} // namespace AxwTest

#endif // AXWTESTINPUTSUBOP_H
