/*
 * Supplies the MBX420's DAC and discrete output tables. Each widget owns its channel model and
 * passes column updates to it together with the view. Both read the synchronous state through
 * syncOutput(), so they follow the same output configuration.
 */
#include "hl/devui/mbxout/mbx420dacconfigwidget.h"

#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/mbxout/mbx420configop.h"

namespace {
// A missing device or output configuration counts as not synchronous.
bool syncOutput(const HLConfigDevice *device)
{
    const Acq::MBX420OutConfig *out = device ? MBX420ConfigOp::outOf(*device) : nullptr;
    return out && out->syncModeEnabled();
}
} // namespace

// The base model receives a factory, so that it can create channel rows typed for this module's
// output configuration.
MBX420DacChannelsModel::MBX420DacChannelsModel(QObject *parent)
    : MBXDacChannelsModel([](HLConfigDevice *device, int index) { return new MBX420DacChannelUI(device, index); },
                          parent)
{}

MBX420DacConfigWidget::MBX420DacConfigWidget(QWidget *parent)
    : MBXOutChannelsWidget(parent, tr("DAC Channels"))
{
    setObjectName(QStringLiteral("MBX420DacConfigWidget"));
}

bool MBX420DacConfigWidget::isSyncOutput() const
{
    return syncOutput(device());
}

void MBX420DacConfigWidget::updateViewColumns(bool sync)
{
    m_model.updateViewColumns(channelsView(), sync);
}

MBX420DoutConfigWidget::MBX420DoutConfigWidget(QWidget *parent)
    : MBXOutChannelsWidget(parent, tr("Discrete outputs"))
{
    setObjectName(QStringLiteral("MBX420DoutConfigWidget"));
}

bool MBX420DoutConfigWidget::isSyncOutput() const
{
    return syncOutput(device());
}

void MBX420DoutConfigWidget::updateViewColumns(bool sync)
{
    m_model.updateViewColumns(channelsView(), sync);
}
