#include "hl/devui/mbxadc/mbx320configadcop.h"

#include <QCoreApplication>

using Adc = Acq::MBX320AdcConfig;

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::startMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "startMode", [](const Adc &adc) { return adc.startMode(); }, [](Adc &adc, int v) { adc.setStartMode(v); },
        "MBX320ConfigAdcPage", QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' start mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::convMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "convMode", [](const Adc &adc) { return adc.convMode(); }, [](Adc &adc, int v) { adc.setConvMode(v); },
        "MBX320ConfigAdcPage", QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' conversion mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX320ConfigAdcOp::bgChCnt()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "bgChCnt", [](const Adc &adc) { return adc.bgChCnt(); }, [](Adc &adc, int v) { adc.setBgChCnt(v); },
        "MBX320ConfigAdcPage",
        QT_TRANSLATE_NOOP("MBX320ConfigAdcPage", "Change device '%1' background measurement count"));
    return p;
}

MBX320ConfigOpSetZeroMeasMode::MBX320ConfigOpSetZeroMeasMode(const HLConfigDevice &device, Adc::ZeroMeasMode mode)
    : HLDeviceSnapshotOp(
          device,
          [this] {
              return QCoreApplication::translate("MBX320ConfigAdcPage", "Change device '%1' zero measurement mode")
                  .arg(target().name());
          },
          HLEditFocusKey{HLDeviceConfigPageIds::adc(), QString(), QStringLiteral("zeroMeasMode")})
    , m_mode(mode)
{
    const Adc *adc = MBX320ConfigAdcOp::adcOf(device);
    setUnchanged(!adc || adc->zeroMeasMode() == mode);
    setRefreshOnLoad(true);
}

void MBX320ConfigOpSetZeroMeasMode::applyDev(HLConfigDevice *device, AcqError &err)
{
    Adc *adc = MBX320ConfigAdcOp::adcOf(*device);
    if (!adc) {
        err.keepFirst(Acq::StdErrors::invalidConfigType());
        return;
    }
    const Adc::ZeroMeasMode oldMode = adc->zeroMeasMode();
    const int oldCount = adc->bgChCnt();
    adc->setZeroMeasMode(m_mode);
    if (oldMode == Adc::ZeroMeasOnOperation && oldCount == 1) {
        adc->setBgChCnt(0);
    } else {
        const int minimum = adc->bgZeroMeasActive() ? 1 : 0;
        if (oldCount < minimum)
            adc->setBgChCnt(minimum);
    }
    refreshDevConfig(device);
}
