/*
 * Describes the three undoable frequency edits as data. Each property joins a key, a getter, a
 * setter and a text for the user, while place tells how to find the ADC configuration and how to
 * focus an editor. The operation types are templates over these functions, so a change here
 * changes the operations. Each description is a local static, built on first use and shared from
 * then on.
 */
#include "hl/devui/hlseqadcfreqconfigops.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdeviceconfig.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QCoreApplication>

using Adc = Acq::DevAdcSeqBaseConfig;

namespace {

QString hzSymbol()
{
    return Acq::Units::Frequency::Hz().symbol();
}

// A frequency as QString::arg writes a double. The numbers are formatted first and the texts go in with one
// multi-argument arg, so that a device name holding "%2" stays as typed.
QString freqText(double val)
{
    // The default format keeps six significant digits: 400000 stays "400000", while 1234567
    // becomes "1.23457e+06".
    return QStringLiteral("%1").arg(val);
}

QString ctlText(const char *text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
    // translation and returns the source text.
    return QCoreApplication::translate("HLSeqAdcFreqConfigCtl", text);
}

bool sameFreq(const double &a, const double &b)
{
    return Acq::fuzzyEqual(a, b);
}

} // namespace

Adc *HLSeqAdcFreqConfigOp::seqAdcConfig(const HLConfigDevice &device)
{
    const Acq::DeviceConfig *config = device.devConfig().data();
    return config ? qobject_cast<Adc *>(config->adcConfig()) : nullptr;
}

const HLDeviceEditPlace<Adc> &HLSeqAdcFreqConfigOp::place()
{
    // The address of the private focusEditor can be taken here because place is a member of the
    // same class.
    static const HLDeviceEditPlace<Adc> place{&seqAdcConfig, HLDeviceConfigPageIds::adc(), true, true, &focusEditor};
    return place;
}

const HLEditProperty<Adc, double> &HLSeqAdcFreqConfigOp::freq()
{
    // Works on the requested frequency (adcReqFreq), while the control shows adcFreq, so the
    // numbers in the text may differ from those in the field.
    static const HLEditProperty<Adc, double> p =
        HLEditProperty<Adc, double>(QStringLiteral("adcFreq"), &Adc::adcReqFreq, &Adc::adcSetFreq)
            .withEqual(&sameFreq)
            .withText([](const QString &name, double from, double to) {
                return ctlText(QT_TRANSLATE_NOOP("HLSeqAdcFreqConfigCtl",
                                                 "Change device '%1' adc frequency from %2 to %3 %4"))
                    .arg(name, freqText(from), freqText(to), hzSymbol());
            });
    return p;
}

const HLEditProperty<Adc, double> &HLSeqAdcFreqConfigOp::chFreq()
{
    static const HLEditProperty<Adc, double> p =
        HLEditProperty<Adc, double>(QStringLiteral("adcChFreq"), &Adc::adcReqChFreq, &Adc::adcSetChFreq)
            .withEqual(&sameFreq)
            .withText([](const QString &name, double from, double to) {
                // Zero means that no frequency was requested before, so there is no old value to
                // name: 0 to 500 reads "Set ... to 500", and 500 to 250 reads "Change ... from 500
                // to 250".
                if (from > 0)
                    return ctlText(QT_TRANSLATE_NOOP("HLSeqAdcFreqConfigCtl",
                                                     "Change device '%1' adc channel frequency from %2 to %3 %4"))
                        .arg(name, freqText(from), freqText(to), hzSymbol());
                return ctlText(
                           QT_TRANSLATE_NOOP("HLSeqAdcFreqConfigCtl", "Set device '%1' adc channel frequency to %2 %3"))
                    .arg(name, freqText(to), hzSymbol());
            });
    return p;
}

const HLEditProperty<Adc, bool> &HLSeqAdcFreqConfigOp::maxChFreq()
{
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("maxChFreq"), &Adc::adcUseMaxChFreq, &Adc::adcSetUseMaxChFreq)
            .withText([](const QString &name, bool, bool en) {
                // The marks are filled by number, not by position: the name goes to %1 although
                // %2, the enabling word, opens the sentence.
                return ctlText(
                           QT_TRANSLATE_NOOP("HLSeqAdcFreqConfigCtl", "%2 device '%1' maximal channel frequency usage"))
                    .arg(name, HLConfigModificationOpsTextHelpers::enableText(en));
            });
    return p;
}

void HLSeqAdcFreqConfigOp::focusEditor(HLDeviceConfigWidget *widget, const QString &field)
{
    // Null on a page without a frequency control; the focus then stays where it is.
    HLSeqAdcFreqConfigCtl *ctl = widget->adcFreqCtl();
    if (!ctl)
        return;
    // Stays null for an unknown key and for a field or box the page does not have. The keys come
    // from the properties themselves, so renaming one needs no change here.
    QWidget *editor = nullptr;
    if (field == freq().key())
        editor = ctl->adcFreqWidget();
    else if (field == chFreq().key())
        editor = ctl->adcChFreqWidget();
    else if (field == maxChFreq().key())
        editor = ctl->maxChFreqCheckBox();
    if (editor)
        editor->setFocus(Qt::OtherFocusReason);
}
