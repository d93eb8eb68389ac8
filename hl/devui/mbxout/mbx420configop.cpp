/*
 * Describes the editable settings of two items of one device, the output item and the
 * synchronization item, as property objects built on first use and then shared by reference. The
 * output properties work on the output configuration directly. The synchronization ones are made
 * by syncProperty() and go with syncPlace(), which says how to find the item in a device, which
 * page shows it and how to focus a field there.
 */
#include "hl/devui/mbxout/mbx420configop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/mbxout/mbx420configwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QLocale>

using Out = Acq::MBX420OutConfig;
using Sync = Acq::MBX420SyncConfig;

namespace {

// Has to equal the literal in the QT_TRANSLATE_NOOP calls, under which lupdate files the texts.
const char context[] = "MBX420InOutConfigPage";


// The frequency in the chosen language's locale, six significant digits, no group separators.
QString hzNumber(double hz)
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    // The option is added to those the locale already has, so its other number rules stay. With
    // six digits, 123456.7 becomes 123457, and 1000000 is written with an exponent.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(hz, 'g', 6);
}

void focusSyncField(HLDeviceConfigWidget *widget, const QString &field)
{
    // The cast gives null when the widget has no such page or one of another class, and the focus
    // then stays where it is.
    if (auto *page = dynamic_cast<MBX420InOutConfigPage *>(widget->findPage(HLDeviceConfigPageIds::sync())))
        page->focusField(field);
}

// The caller marks the text with QT_TRANSLATE_NOOP, because lupdate cannot follow a string passed
// through a parameter.
HLEditProperty<Sync, int> syncProperty(const char *key, int (Sync::*get)() const, void (Sync::*set)(int),
                                       const char *text)
{
    return HLEditProperty<Sync, int>(QLatin1String(key), get, set).withNameText(context, text);
}

} // namespace

const HLEditProperty<Out, int> &MBX420ConfigOp::genMode()
{
    static const HLEditProperty<Out, int> p =
        genModeProperty(context, QT_TRANSLATE_NOOP("MBX420InOutConfigPage", "Change device '%1' generation mode"));
    return p;
}

// The edited value is the code of a standard frequency, not a number of Hz; the description
// converts it with stdFreqValue().
const HLEditProperty<Out, int> &MBX420ConfigOp::stdFreq()
{
    static const HLEditProperty<Out, int> p =
        HLEditProperty<Out, int>(QStringLiteral("stdFreq"), &Out::stdFreq, &Out::outSetStdFreq)
            .withText([](const QString &name, const int &, const int &code) {
                // Translated each time the text is built, so it follows a change of language. The
                // arg() with several strings replaces the markers in one pass, so a "%2" inside a
                // device name is left alone.
                return QCoreApplication::translate(
                           context, QT_TRANSLATE_NOOP("MBX420InOutConfigPage",
                                                      "Change device '%1' standard generation frequency to %2 %3"))
                    .arg(name, hzNumber(Out::stdFreqValue(code)),
                         Acq::Units::Frequency::Hz().symbol());
            });
    return p;
}

// This value is in Hz already, so the description needs no conversion. The fuzzy comparison keeps
// a mere rounding difference from counting as a new frequency.
const HLEditProperty<Out, double> &MBX420ConfigOp::manualFreq()
{
    static const HLEditProperty<Out, double> p =
        HLEditProperty<Out, double>(QStringLiteral("manualFreq"), &Out::manualFreq, &Out::outSetManualFreqVal)
            .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); })
            .withText([](const QString &name, const double &, const double &hz) {
                return QCoreApplication::translate(
                           context, QT_TRANSLATE_NOOP("MBX420InOutConfigPage",
                                                      "Change device '%1' manual generation frequency to %2 %3"))
                    .arg(name, hzNumber(hz), Acq::Units::Frequency::Hz().symbol());
            });
    return p;
}

const HLEditProperty<Out, bool> &MBX420ConfigOp::manualFreqEn()
{
    static const HLEditProperty<Out, bool> p =
        HLEditProperty<Out, bool>(QStringLiteral("manualFreqEn"), &Out::manualFreqEnabled,
                                  &Out::outSetManualFreqEnabled)
            .withText([](const QString &name, const bool &, const bool &on) {
                // The switch word stands first in the sentence but is the second argument: %1
                // stays the device name, as in the other texts.
                return QCoreApplication::translate(
                           context,
                           QT_TRANSLATE_NOOP("MBX420InOutConfigPage", "%2 device '%1' manual generation frequency setup"))
                    .arg(name, HLConfigModificationOpsTextHelpers::enableText(on));
            });
    return p;
}

// Null for a device without a configuration or with one of another class, since qobject_cast
// accepts a null pointer.
Sync *MBX420ConfigOp::syncOf(const HLConfigDevice &device)
{
    const auto *config = qobject_cast<const Acq::MBX420Config *>(device.devConfig().data());
    return config ? config->mbx420SyncConfig() : nullptr;
}

HLDeviceEditPlace<Sync> MBX420ConfigOp::syncPlace()
{
    return {&syncOf, HLDeviceConfigPageIds::sync(), true, false, &focusSyncField};
}

const HLEditProperty<Sync, int> &MBX420ConfigOp::startMode()
{
    static const HLEditProperty<Sync, int> p =
        syncProperty("startMode", &Sync::startMode, &Sync::setStartMode,
                     QT_TRANSLATE_NOOP("MBX420InOutConfigPage", "Change device '%1' synchronous start mode"));
    return p;
}

const HLEditProperty<Sync, int> &MBX420ConfigOp::slaveSrc()
{
    // The macro only marks the text and returns it unchanged; the context used for the lookup is
    // added in syncProperty().
    static const HLEditProperty<Sync, int> p =
        syncProperty("slaveSrc", &Sync::slaveSrc, &Sync::setSlaveSrc,
                     QT_TRANSLATE_NOOP("MBX420InOutConfigPage", "Change device '%1' slave synchronous start source"));
    return p;
}
