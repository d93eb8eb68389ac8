#include "hl/devui/hldinsyncfreqconfigop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstderrors.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/hldeviceconfigwidget.h"

#include <QLocale>
#include <QWidget>

HLDinSyncFreqConfigOpSetFreq::HLDinSyncFreqConfigOpSetFreq(const HLConfigDevice &device, double freq)
    : HLDeviceConfigOpDevspec(device)
    , m_newFreq(freq)
{
    const Acq::DevInDigSyncBaseConfig *din = dinConfig(device);
    m_oldFreq = din ? din->inDigReqFreq() : 0;
}

Acq::DevInDigSyncBaseConfig *HLDinSyncFreqConfigOpSetFreq::dinConfig(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    return config ? qobject_cast<Acq::DevInDigSyncBaseConfig *>(config->inDigConfig()) : nullptr;
}

QString HLDinSyncFreqConfigOpSetFreq::description() const
{
    const QLocale locale = QTranslationSwitch::instance()->locale();
    return HLDeviceConfigWidget::tr("Change device '%1' discrete input frequency from %2 to %3 %4")
        .arg(target().name(), locale.toString(m_oldFreq, 'f', 0), locale.toString(m_newFreq, 'f', 0),
             Acq::Units::Frequency::Hz().symbol());
}

bool HLDinSyncFreqConfigOpSetFreq::hasEffect() const
{
    return !Acq::fuzzyEqual(m_oldFreq, m_newFreq);
}

void HLDinSyncFreqConfigOpSetFreq::execDev(HLConfigDevice *device, AcqError &err)
{
    run(device, true, err);
}

void HLDinSyncFreqConfigOpSetFreq::undoDev(HLConfigDevice *device, AcqError &err)
{
    run(device, false, err);
}

void HLDinSyncFreqConfigOpSetFreq::run(HLConfigDevice *device, bool apply, AcqError &err)
{
    Acq::DevInDigSyncBaseConfig *din = dinConfig(*device);
    if (!din) {
        err.keepFirst(Acq::StdErrors::invalidConfigType());
        return;
    }
    if (apply)
        applyToDin(device, din);
    else
        revertOnDin(device, din);
    device->devConfig()->update();
}

void HLDinSyncFreqConfigOpSetFreq::applyToDin(HLConfigDevice *, Acq::DevInDigSyncBaseConfig *din)
{
    din->inDigSetFreq(m_newFreq);
}

void HLDinSyncFreqConfigOpSetFreq::revertOnDin(HLConfigDevice *, Acq::DevInDigSyncBaseConfig *din)
{
    din->inDigSetFreq(m_oldFreq);
}

void HLDinSyncFreqConfigOpSetFreq::updateWidget(HLDeviceConfigWidget *widget)
{
    widget->showDinPage();
    if (QWidget *editor = widget->dinSyncFreqWidget())
        editor->setFocus(Qt::OtherFocusReason);
}
