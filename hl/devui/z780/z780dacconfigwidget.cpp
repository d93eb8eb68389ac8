/*
 * Provides the DAC channel table of the output page: the column for synchronous play, the model
 * that holds the rows and the widget around them. A click in the column goes through the
 * modification tracker instead of changing the channel directly. When the device changes, the
 * widget has the model rebuild its rows.
 */
#include "hl/devui/z780/z780dacconfigwidget.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/devui/channels/hldacchannelconfigmodelparam.h"
#include "hl/devui/z780/z780outconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

namespace {
// Null for a null row or a channel that is no DAC; the column then reads as unticked and refuses
// changes.
HLConfigChannelDac *dacOf(HLDevChannelConfigUI *row)
{
    return row ? qobject_cast<HLConfigChannelDac *>(row->channel()) : nullptr;
}
} // namespace

QString Z780DacChannelParamSyncMode::name() const
{
    return QCoreApplication::translate("Z780DacChannelsModel", "Sync");
}

bool Z780DacChannelParamSyncMode::boolValue(HLDevChannelConfigUI *row) const
{
    const HLConfigChannelDac *dac = dacOf(row);
    return dac && dac->isSyncMode();
}

bool Z780DacChannelParamSyncMode::setBoolValue(HLDevChannelConfigUI *row, bool sync)
{
    HLConfigChannelDac *dac = dacOf(row);
    return dac && HLConfigModificationTracker::instance()->execute(new Z780DacConfigOpSetChannelSyncMode(*dac, sync));
}

Z780DacChannelsModel::Z780DacChannelsModel(QObject *parent)
    : HLDacChannelsConfigModel(parent)
{
    addParam(new Z780DacChannelParamSyncMode);
    addParam(new HLDacChannelConfigModelParamAsyncInitValue);
    addParam(new HLDacChannelConfigModelParamSyncSignal);
}

void Z780DacChannelsModel::setDevice(HLConfigDevice *device)
{
    beginRebuild();
    // A null device counts as having no channels, so no row is added.
    const int count = device ? device->channels(HLDeviceChannelKindId::Dac).size() : 0;
    for (int i = 0; i < count; ++i)
        appendChannelUI(new Z780DacChannelUI(device, i));
    endRebuild();
}

Z780DacConfigWidget::Z780DacConfigWidget(QWidget *parent)
    : MBXOutChannelsWidget(parent, tr("DAC Channels"))
{
    setObjectName(QStringLiteral("Z780DacConfigWidget"));
    setHeightUpdateFlags(1);
}
