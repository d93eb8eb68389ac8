/*
 * Connects a channel picker to a reference that holds one chosen channel. The constructor loads
 * the picker from the reference, and from then on data flows the other way, from the picker's
 * channelChanged through onChannelChanged() into the reference.
 */
#include "hl/chui/chrefs/hlchannelsrefmanualsingleparamswidget.h"

#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/widgets/channels/hlconfigchannelselectionwidget.h"

#include <QVBoxLayout>

HLChannelsRefManualSingleParamsWidget::HLChannelsRefManualSingleParamsWidget(HLChannelsRefManualSingleConfig *ref,
                                                                             bool editEnabled, QWidget *parent)
    : HLChannelsRefParamsWidget(parent, editEnabled)
    , m_ref(ref)
    , m_channelWidget(new HLConfigChannelSelectionWidget(this))
{
    setObjectName(QStringLiteral("HLChannelsRefManualSingleParamsWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_channelWidget->setObjectName(QStringLiteral("channelWidget"));
    layout->addWidget(m_channelWidget);

    HLConfigChannel *current = nullptr;
    if (ref) {
        // Only the first channel is shown as the current one; an empty list or a null reference
        // starts the picker without a choice.
        const QList<HLConfigChannel *> chs = ref->channels();
        current = chs.isEmpty() ? nullptr : chs.first();
    }
    m_channelWidget->setChannelsRef(ref ? ref->sourceRef() : nullptr, current);
    m_channelWidget->setEnabled(editEnabled);
    // Connected after the picker is loaded, so that showing the initial channel cannot write back
    // to the reference.
    connect(m_channelWidget, &HLConfigChannelSelectionWidget::channelChanged, this,
            &HLChannelsRefManualSingleParamsWidget::onChannelChanged);
    connect(m_channelWidget, &HLConfigChannelSelectionWidget::configFinish, this,
            &HLChannelsRefManualSingleParamsWidget::configFinish);
}

HLChannelsRefManualSingleParamsWidget::~HLChannelsRefManualSingleParamsWidget() = default;

bool HLChannelsRefManualSingleParamsWidget::canReset() const
{
    return true;
}

void HLChannelsRefManualSingleParamsWidget::resetConfig()
{
    // Acts on the picker alone; the reference is written only in onChannelChanged().
    m_channelWidget->clearSelection();
}

void HLChannelsRefManualSingleParamsWidget::onChannelChanged(HLConfigChannel *ch)
{
    // The reference may be gone by now, and a read-only editor must not change it even if the
    // picker reports a channel.
    if (m_ref && isEditEnabled())
        m_ref->setChannel(ch);
}
