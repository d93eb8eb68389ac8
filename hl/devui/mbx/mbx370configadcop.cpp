/*
 * Undoable edits of the MBX370's device-wide modes and of a channel's mode. The two device-wide
 * ones only hand a getter and a setter to MBXConfigAdcIntOp, which writes the new value on
 * execution and the old one on undo. The channel mode goes through the channel's row instead, so
 * that the row can refuse it.
 */
#include "hl/devui/mbx/mbx370configadcop.h"

#include "hl/devui/mbx/mbx370channelsmodel.h"

#include <QCoreApplication>

using Adc = Acq::MBX370AdcConfig;

// The lambdas capture nothing, as they must to convert to the base's plain function pointers. The
// enum travels as int and is cast back in the setter.
MBX370ConfigOpSetSyncMode::MBX370ConfigOpSetSyncMode(const HLConfigDevice &device, int mode)
    : MBXConfigAdcIntOp(
          device, mode, [](const Adc &adc) { return int(adc.syncMode()); },
          [](Adc &adc, int value) { adc.setSyncMode(Adc::SyncMode(value)); })
{}

QString MBX370ConfigOpSetSyncMode::description() const
{
    return QCoreApplication::translate("MBX370ConfigAdcPage", "Change device '%1' syncronization mode")
        .arg(target().name());
}

MBX370ConfigOpSetAutoCbrMode::MBX370ConfigOpSetAutoCbrMode(const HLConfigDevice &device, int mode)
    : MBXConfigAdcIntOp(
          device, mode, [](const Adc &adc) { return int(adc.autoCbrMode()); },
          [](Adc &adc, int value) { adc.setAutoCbrMode(Adc::AutoCbrMode(value)); }, true)
{}

QString MBX370ConfigOpSetAutoCbrMode::description() const
{
    return QCoreApplication::translate("MBX370ConfigAdcPage", "Change device '%1' autocalbration mode")
        .arg(target().name());
}

MBX370ConfigOpSetChannelMode::MBX370ConfigOpSetChannelMode(MBX370ChannelUI *row, int mode)
    : HLDevChannelOpFullRestore(row)
    , m_mode(mode)
{}

QString MBX370ConfigOpSetChannelMode::description() const
{
    return QCoreApplication::translate("MBX370ChannelUI", "Change device'%1' channel '%2' mode")
        .arg(target().name(), channelName());
}

void MBX370ConfigOpSetChannelMode::applyToChannelUI(HLDevChannelConfigUI *row, AcqError &err)
{
    // Null for a null row as well as for a row of another model, so setMode runs only on a
    // matching row.
    auto *mbx = qobject_cast<MBX370ChannelUI *>(row);
    if (!mbx || !mbx->setMode(m_mode))
        err.keepFirst(Acq::StdErrors::featureNotSupported());
}
