#include "hl/devui/hlseqadcfreqconfigops.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstderrors.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>

namespace {

QString hzSymbol()
{
    return Acq::Units::Frequency::Hz().symbol();
}

// A frequency as QString::arg writes a double. The numbers are formatted first and the texts go in with one
// multi-argument arg, so that a device name holding "%2" stays as typed.
QString freqText(double val)
{
    return QStringLiteral("%1").arg(val);
}

void focus(QWidget *widget)
{
    if (widget)
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace

HLSeqAdcFreqConfigOp::HLSeqAdcFreqConfigOp(const HLConfigDevice &device)
    : HLDeviceConfigOpDevspec(device)
{}

Acq::DevAdcSeqBaseConfig *HLSeqAdcFreqConfigOp::seqAdcConfig(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    return config ? qobject_cast<Acq::DevAdcSeqBaseConfig *>(config->adcConfig()) : nullptr;
}

void HLSeqAdcFreqConfigOp::execDev(HLConfigDevice *device, AcqError &err)
{
    Acq::DevAdcSeqBaseConfig *adc = seqAdcConfig(*device);
    if (!adc) {
        err.keepFirst(Acq::StdErrors::invalidConfigType());
        return;
    }
    applyToAdc(device, adc);
    device->devConfig()->update();
}

void HLSeqAdcFreqConfigOp::undoDev(HLConfigDevice *device, AcqError &err)
{
    Acq::DevAdcSeqBaseConfig *adc = seqAdcConfig(*device);
    if (!adc) {
        err.keepFirst(Acq::StdErrors::invalidConfigType());
        return;
    }
    revertOnAdc(device, adc);
    device->devConfig()->update();
}

void HLSeqAdcFreqConfigOp::updateWidget(HLDeviceConfigWidget *widget)
{
    widget->showAdcPage();
    if (HLSeqAdcFreqConfigCtl *ctl = widget->adcFreqCtl())
        focusControl(ctl);
}

// --- ADC frequency

HLSeqAdcFreqConfigOpSetFreq::HLSeqAdcFreqConfigOpSetFreq(const HLConfigDevice &device, double freq)
    : HLSeqAdcFreqConfigOp(device)
    , m_newFreq(freq)
{
    const Acq::DevAdcSeqBaseConfig *adc = seqAdcConfig(device);
    m_oldFreq = adc ? adc->adcReqFreq() : 0;
}

QString HLSeqAdcFreqConfigOpSetFreq::description() const
{
    return HLSeqAdcFreqConfigCtl::tr("Change device '%1' adc frequency from %2 to %3 %4")
        .arg(target().name(), freqText(m_oldFreq), freqText(m_newFreq), hzSymbol());
}

bool HLSeqAdcFreqConfigOpSetFreq::hasEffect() const
{
    return !Acq::fuzzyEqual(m_oldFreq, m_newFreq);
}

void HLSeqAdcFreqConfigOpSetFreq::applyToAdc(HLConfigDevice *, Acq::DevAdcSeqBaseConfig *adc)
{
    adc->adcSetFreq(m_newFreq);
}

void HLSeqAdcFreqConfigOpSetFreq::revertOnAdc(HLConfigDevice *, Acq::DevAdcSeqBaseConfig *adc)
{
    adc->adcSetFreq(m_oldFreq);
}

void HLSeqAdcFreqConfigOpSetFreq::focusControl(HLSeqAdcFreqConfigCtl *ctl)
{
    focus(ctl->adcFreqWidget());
}

// --- channel frequency

HLSeqAdcFreqConfigOpSetChFreq::HLSeqAdcFreqConfigOpSetChFreq(const HLConfigDevice &device, double freq)
    : HLSeqAdcFreqConfigOp(device)
    , m_newFreq(freq)
{
    const Acq::DevAdcSeqBaseConfig *adc = seqAdcConfig(device);
    m_oldFreq = adc ? adc->adcReqChFreq() : 0;
}

QString HLSeqAdcFreqConfigOpSetChFreq::description() const
{
    if (m_oldFreq > 0)
        return HLSeqAdcFreqConfigCtl::tr("Change device '%1' adc channel frequency from %2 to %3 %4")
            .arg(target().name(), freqText(m_oldFreq), freqText(m_newFreq), hzSymbol());
    return HLSeqAdcFreqConfigCtl::tr("Set device '%1' adc channel frequency to %2 %3")
        .arg(target().name(), freqText(m_newFreq), hzSymbol());
}

bool HLSeqAdcFreqConfigOpSetChFreq::hasEffect() const
{
    return !Acq::fuzzyEqual(m_oldFreq, m_newFreq);
}

void HLSeqAdcFreqConfigOpSetChFreq::applyToAdc(HLConfigDevice *, Acq::DevAdcSeqBaseConfig *adc)
{
    adc->adcSetChFreq(m_newFreq);
}

void HLSeqAdcFreqConfigOpSetChFreq::revertOnAdc(HLConfigDevice *, Acq::DevAdcSeqBaseConfig *adc)
{
    adc->adcSetChFreq(m_oldFreq);
}

void HLSeqAdcFreqConfigOpSetChFreq::focusControl(HLSeqAdcFreqConfigCtl *ctl)
{
    focus(ctl->adcChFreqWidget());
}

// --- maximal channel frequency

HLSeqAdcFreqConfigOpSetEnMaxChFreq::HLSeqAdcFreqConfigOpSetEnMaxChFreq(const HLConfigDevice &device, bool enable)
    : HLSeqAdcFreqConfigOp(device)
    , m_newEnable(enable)
{
    const Acq::DevAdcSeqBaseConfig *adc = seqAdcConfig(device);
    m_oldEnable = adc ? adc->adcUseMaxChFreq() : enable;
}

QString HLSeqAdcFreqConfigOpSetEnMaxChFreq::description() const
{
    return HLSeqAdcFreqConfigCtl::tr("%2 device '%1' maximal channel frequency usage")
        .arg(target().name(), HLConfigModificationOpsTextHelpers::enableText(m_newEnable));
}

bool HLSeqAdcFreqConfigOpSetEnMaxChFreq::hasEffect() const
{
    return m_oldEnable != m_newEnable;
}

void HLSeqAdcFreqConfigOpSetEnMaxChFreq::applyToAdc(HLConfigDevice *, Acq::DevAdcSeqBaseConfig *adc)
{
    adc->adcSetUseMaxChFreq(m_newEnable);
}

void HLSeqAdcFreqConfigOpSetEnMaxChFreq::revertOnAdc(HLConfigDevice *, Acq::DevAdcSeqBaseConfig *adc)
{
    adc->adcSetUseMaxChFreq(m_oldEnable);
}

void HLSeqAdcFreqConfigOpSetEnMaxChFreq::focusControl(HLSeqAdcFreqConfigCtl *ctl)
{
    focus(ctl->maxChFreqCheckBox());
}
