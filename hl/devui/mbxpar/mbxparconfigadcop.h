#ifndef MBXPARCONFIGADCOP_H
#define MBXPARCONFIGADCOP_H

#include "acq/core/acqunits.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"

#include <QString>

// The edits of the parallel crate ADC modules' pages (MBX330, MBX340, MBX350), over the module's ADC item Adc:
// never merged, the ADC page shown after undo and redo, the focus left where it is.
template <class Adc> class MBXParConfigAdcOp : public MBXConfigAdcOp<Adc>
{
public:
    // An integer field; text is the undo text with the device's name and the two values.
    static HLEditProperty<Adc, int> field(const char *key, int (*get)(const Adc &), void (*set)(Adc &, int),
                                          typename HLEditProperty<Adc, int>::Text text)
    {
        return HLEditProperty<Adc, int>(QLatin1String(key), get, [set](Adc &adc, const int &value) { set(adc, value); })
            .withText(std::move(text));
    }
    // Every edit of the property one history entry, also for the value the module has already.
    template <class Object> static HLEditProperty<Object, int> always(const HLEditProperty<Object, int> &property)
    {
        return property.withEqual([](const int &, const int &) { return false; });
    }
    // format (translated, "... from %2 to %3 %4") with the device's name and the two frequencies in Hz, 'g' form
    // with 6 significant digits and a decimal point whatever the language.
    static QString freqChangeText(const QString &format, const QString &name, double fromHz, double toHz)
    {
        return format.arg(name, QString::number(fromHz, 'g', 6), QString::number(toHz, 'g', 6),
                          Acq::Units::Frequency::Hz().symbol());
    }
};

// A named edit of a property of the parallel modules' pages that enters the history even with the value the module
// has already (its undo and redo then change nothing); Prop declared with MBXParConfigAdcOp::always.
template <auto Place, auto Prop, bool Refresh = false>
class MBXParConfigOpAlways : public HLDevicePropertyOpOf<Place, Prop, Refresh>
{
public:
    using HLDevicePropertyOpOf<Place, Prop, Refresh>::HLDevicePropertyOpOf;

    bool hasEffect() const override { return true; }
};

// The ICP modules (MBX340, MBX350): their ICP item Icp beside the ADC item, and the frequency and data format
// edits, which switch off the enabled channels beyond the new limit in the same step (so that undo and redo give
// the channels back with the value) and update the device's configuration.
template <class Adc, class Icp> class MBXIcpConfigAdcOp : public MBXParConfigAdcOp<Adc>
{
public:
    using Text = typename HLEditProperty<Adc, int>::Text;

    static Icp *icpOf(const HLConfigDevice &device)
    {
        const Acq::DeviceConfig *config = device.devConfig().data();
        return config ? qobject_cast<Icp *>(config->adcICPConfig()) : nullptr;
    }
    static HLDeviceEditPlace<Icp> icpPlace() { return {&icpOf, HLDeviceConfigPageIds::adc(), false, false, nullptr}; }

    // Switches off the enabled channels beyond the number the frequency and format allow, in channel order.
    static void limitEnabledChannels(Adc &adc)
    {
        const int limit = adc.adcAvailableChCnt();
        int enabled = 0;
        for (int ch = 0; ch < adc.chCount(); ++ch) {
            if (!adc.adcChEnabled(ch))
                continue;
            if (enabled < limit)
                ++enabled;
            else
                adc.adcSetChEnabled(ch, false);
        }
    }
    static HLEditProperty<Adc, int> freqCode(Text text)
    {
        return MBXIcpConfigAdcOp::always(MBXIcpConfigAdcOp::field(
            "adcFreq", [](const Adc &adc) { return adc.freqCode(); },
            [](Adc &adc, int code) {
                adc.adcSetFreqCode(code);
                limitEnabledChannels(adc);
            },
            std::move(text)));
    }
    static HLEditProperty<Adc, int> dataFormat(Text text)
    {
        return MBXIcpConfigAdcOp::always(MBXIcpConfigAdcOp::field(
            "dataFormat", [](const Adc &adc) { return int(adc.dataFormat()); },
            [](Adc &adc, int format) {
                adc.adcSetDataFormat(Acq::MBXIcpAdcConfig::DataFormat(format));
                limitEnabledChannels(adc);
            },
            std::move(text)));
    }
    static HLEditProperty<Icp, int> iSrc(const char *context, const char *text)
    {
        return HLEditProperty<Icp, int>(
                   QStringLiteral("iSrc"), [](const Icp &icp) { return int(icp.iSrcValue()); },
                   [](Icp &icp, const int &value) { icp.adcSetISrcValue(Acq::MBX340AdcICPConfig::ISrc(value)); })
            .withNameText(context, text);
    }
};

#endif // MBXPARCONFIGADCOP_H
