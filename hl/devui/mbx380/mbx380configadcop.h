#ifndef MBX380CONFIGADCOP_H
#define MBX380CONFIGADCOP_H

#include "acq/mbx/mbx380/acqmbx380config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbx380/mbx380channelsmodel.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

#include <QCoreApplication>

// The edits made on the MBX380's ADC page, each one history entry, never merged; descriptions are translated in
// the context "MBX380ConfigAdcPage". The key of a property is the object name of its editor on the page, which
// gets the focus after undo and redo (MBX380ConfigAdcPage::focusField). The edits of the ADC and frame
// frequencies and of the frame and history sizes update the device's configuration after every change, so that
// the achieved values follow. Doubles compare by Acq::fuzzyEqual.
class MBX380ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX380AdcConfig>
{
public:
    using Adc = Acq::MBX380AdcConfig;

    // The ADC page to the front, the page's editor of the edited field focused.
    static HLDeviceEditPlace<Adc> place();

    // The requested frequencies, in Hz.
    static const HLEditProperty<Adc, double> &adcFreq();
    static const HLEditProperty<Adc, double> &frameFreq();
    // The requested sizes, in points.
    static const HLEditProperty<Adc, int> &frameSize();
    static const HLEditProperty<Adc, int> &histSize();
    // Values of Adc::SyncMode, Adc::GroupMode and Adc::IfaceTransfRate.
    static const HLEditProperty<Adc, int> &syncMode();
    static const HLEditProperty<Adc, int> &groupMode();
    static const HLEditProperty<Adc, int> &ifaceRate();
    static const HLEditProperty<Adc, bool> &keepAlive();
    static const HLEditProperty<Adc, bool> &wrAutoSuspend();

    // The object name of the frame generation event picker.
    static QString frameGenEventKey();
};

using MBX380ConfigOpSetAdcFreq = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::adcFreq, true>;
using MBX380ConfigOpSetFrameFreq = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::frameFreq, true>;
using MBX380ConfigOpSetFrameSize = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::frameSize, true>;
using MBX380ConfigOpSetHistSize = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::histSize, true>;
using MBX380ConfigOpSetSyncMode = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::syncMode, true>;
using MBX380ConfigOpSetGroupMode = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::groupMode, true>;
using MBX380ConfigOpSetIfaceRate = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::ifaceRate>;
using MBX380ConfigOpKeepAliveEn = HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::keepAlive>;
using MBX380ConfigOpWriteAutoSuspEn =
    HLDevicePropertyOpOf<&MBX380ConfigAdcOp::place, &MBX380ConfigAdcOp::wrAutoSuspend>;

// A change of the frame generation event made by the page's picker: runs the picker's edit on the device's frame
// request generator input; undo and redo load the device as it was before and after. Known to change nothing when
// the edit is. Never merged. A device without a frame request generator fails with HLErrors::objectNotFound.
class MBX380ConfigOpFrameGenEvent : public HLDeviceSnapshotOp
{
public:
    MBX380ConfigOpFrameGenEvent(const HLConfigDevice &device, HLInputSingleChConfigSubOp edit);

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override;
    void focusEditor(HLDeviceConfigWidget *widget) override;

private:
    HLInputSingleChConfigSubOp m_edit;
};

// The channel edits of the MBX380's table, made through the row. Translated in the context "MBX380ChannelUI".
class MBX380ConfigOpSetChMode : public HLDevChannelTypedRowOp<MBX380ChannelUI>
{
public:
    // A mode that is none of Acq::MBX380AdcConfig::ChMode fails with Acq::StdErrors::featureNotSupported.
    MBX380ConfigOpSetChMode(MBX380ChannelUI *row, int mode);
};

// A synchronisation threshold, in volts.
class MBX380ConfigOpSetChThreshold : public HLDevChannelTypedRowOp<MBX380ChannelUI>
{
protected:
    MBX380ConfigOpSetChThreshold(MBX380ChannelUI *row, double value, bool high);
};

class MBX380ConfigOpSetChThresholdHigh : public MBX380ConfigOpSetChThreshold
{
public:
    MBX380ConfigOpSetChThresholdHigh(MBX380ChannelUI *row, double value)
        : MBX380ConfigOpSetChThreshold(row, value, true)
    {}
};

class MBX380ConfigOpSetChThresholdLow : public MBX380ConfigOpSetChThreshold
{
public:
    MBX380ConfigOpSetChThresholdLow(MBX380ChannelUI *row, double value)
        : MBX380ConfigOpSetChThreshold(row, value, false)
    {}
};

#endif // MBX380CONFIGADCOP_H
