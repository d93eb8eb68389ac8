/*
 * Describes the synchronization settings as edit properties over the whole device config, each
 * with a key, a getter and a setter. Some settings depend on others: the setter for the channel
 * mode may lower the channel number, and the one for the range may move the threshold, so that one
 * edit leaves a consistent set. limitAdcChNum and limitThreshold offer the same kind of bounds to
 * callers. The range property alone has no text of its own, because range names depend on the
 * config; adcChRangeText supplies it.
 */
#include "hl/devui/z780/z780syncconfigop.h"

#include "acq/core/acqunits.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/z780/z780syncmodes.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

using Config = Acq::z780Config;
namespace Enums = Acq::z780Enums;

namespace {

// Two values differ unless both are within 1e-12 of zero or they differ by at most 1e-12 of the smaller one.
bool sameValue(const double &a, const double &b)
{
    // Near zero the relative test is too strict: 0 against 1e-13 would have a tolerance of 0 and
    // count as a change.
    if (std::fabs(a) <= 1e-12 && std::fabs(b) <= 1e-12)
        return true;
    // For 5 and 5.000000000001 the difference is about 1e-12 and the tolerance 5e-12, so they are
    // equal; 0 and 0.001 differ, since the smaller value gives no tolerance at all.
    return std::fabs(a - b) <= 1e-12 * std::min(std::fabs(a), std::fabs(b));
}

QString number(double value)
{
    // Three decimals in the locale of the chosen language, so 2.5 appears as 2.500 or 2,500.
    return QTranslationSwitch::instance()->locale().toString(value, 'f', 3);
}

const Acq::z780TypeInfo &typeOf(const Config &config)
{
    // The base type stands in when the config has no type info, so callers can compute ranges
    // without a null check.
    return config.typeInfo() ? *config.typeInfo() : Acq::z780TypeInfo::baseTypeInfo();
}

// Common builder for the settings whose description names the old and the new mode. The getter and
// setter are plain function pointers, so the lambdas passed in must not capture anything. The text
// is captured as a pointer and must live as long as the property, which the string literals used
// here do.
HLEditProperty<Config, int> modeProperty(const char *key, int (*get)(const Config &), void (*set)(Config &, int),
                                         QString (*name)(int), const char *text)
{
    return HLEditProperty<Config, int>(QLatin1String(key), get, [set](Config &c, const int &v) { set(c, v); })
        .withText([name, text](const QString &device, int from, int to) {
            // Translation happens when a description is asked for, not when the property is built,
            // so a static property does not freeze the language of its first use.
            return QCoreApplication::translate("Z780SyncConfigWidget", text).arg(device, name(from), name(to));
        });
}

} // namespace

HLDeviceEditPlace<Config> Z780SyncConfigOp::place()
{
    return {&Z780ConfigOp::configOf, HLDeviceConfigPageIds::sync(), true, false, nullptr};
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::freqMode()
{
    // The mode travels through the edit as an int and is cast back to the enum in the setter.
    // QT_TRANSLATE_NOOP only marks the text for extraction; its context has to match the one
    // modeProperty uses for the lookup.
    static const HLEditProperty<Config, int> p = modeProperty(
        "syncFreqMode", [](const Config &c) { return int(c.syncFreqMode()); },
        [](Config &c, int v) { c.setSyncFreqMode(Enums::SyncMode(v)); }, &Z780SyncModes::name,
        QT_TRANSLATE_NOOP("Z780SyncConfigWidget", "Change device '%1' reference frequency mode from '%2' to '%3'"));
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::startMode()
{
    static const HLEditProperty<Config, int> p = modeProperty(
        "syncStartMode", [](const Config &c) { return int(c.syncStartMode()); },
        [](Config &c, int v) { c.setSyncStartMode(Enums::SyncMode(v)); }, &Z780SyncModes::name,
        QT_TRANSLATE_NOOP("Z780SyncConfigWidget", "Change device '%1' start mode from '%2' to '%3'"));
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::internalRefFreq()
{
    // Whole numbers need no tolerance, so unlike the external frequency this property sets no
    // comparison of its own.
    static const HLEditProperty<Config, int> p =
        HLEditProperty<Config, int>(
            QStringLiteral("intRefFreq"), [](const Config &c) { return c.refFreqInternal(); },
            [](Config &c, const int &f) { c.setRefFreqInternal(f); })
            .withNameText("Z780SyncConfigWidget",
                          QT_TRANSLATE_NOOP("Z780SyncConfigWidget", "Change device '%1' internal reference frequency"));
    return p;
}

const HLEditProperty<Config, double> &Z780SyncConfigOp::externalRefFreq()
{
    // sameValue keeps a frequency that differs only by floating-point noise from becoming an edit:
    // at 1000000 Hz the tolerance is 1e-6 Hz.
    static const HLEditProperty<Config, double> p =
        HLEditProperty<Config, double>(
            QStringLiteral("extRefFreq"), [](const Config &c) { return c.refFreqExternal(); },
            [](Config &c, const double &f) { c.setRefFreqExternal(f); })
            .withEqual(&sameValue)
            .withText([](const QString &name, double from, double to) {
                return QCoreApplication::translate("Z780SyncConfigWidget",
                                                   "Change device '%1' external reference frequency from %2 to %3 Hz")
                    .arg(name, number(from), number(to));
            });
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::adcChNum()
{
    static const HLEditProperty<Config, int> p =
        HLEditProperty<Config, int>(
            QStringLiteral("syncAdcChNum"), [](const Config &c) { return c.syncAdcChNum(); },
            [](Config &c, const int &ch) { c.setSyncAdcChNum(ch); })
            .withText([](const QString &name, int from, int to) {
                // Channels are stored from 0 but shown from 1, so a change from 0 to 4 reads "from
                // 1 to 5".
                return QCoreApplication::translate(
                           "Z780SyncConfigWidget",
                           "Change device '%1' analog synchronization channel number from %2 to %3")
                    .arg(name, QString::number(from + 1), QString::number(to + 1));
            });
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::adcChMode()
{
    static const HLEditProperty<Config, int> p =
        HLEditProperty<Config, int>(
            QStringLiteral("syncAdcChMode"), [](const Config &c) { return int(c.syncAdcChMode()); },
            [](Config &c, const int &mode) {
                // Differential mode ends at channel 15, so a higher number is lowered before the
                // mode is stored: channel 20 becomes 15. Both changes belong to the same edit.
                // Choosing another mode later does not bring 20 back by itself.
                if (mode == Acq::DevAdcStdSeq32Config::AdcChModeDiff && c.syncAdcChNum() > 15)
                    c.setSyncAdcChNum(15);
                c.setSyncAdcChMode(Acq::DevAdcStdSeq32Config::AdcChMode(mode));
            })
            .withText([](const QString &name, int from, int to) {
                auto modeName = [](int mode) {
                    const QString text = HLAdcStdSeq32ChModes::modeName(mode);
                    // A mode without a name is shown as its number, so the description does not
                    // end up with empty quotes.
                    return text.isEmpty() ? QString::number(mode) : text;
                };
                return QCoreApplication::translate(
                           "Z780SyncConfigWidget",
                           "Change device '%1' analog synchronization channel mode from '%2' to '%3'")
                    .arg(name, modeName(from), modeName(to));
            });
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::adcChRange()
{
    static const HLEditProperty<Config, int> p(
        QStringLiteral("syncAdcChRange"), [](const Config &c) { return c.syncAdcChRangeNum(); },
        [](Config &c, const int &range) {
            const Acq::z780TypeInfo &type = typeOf(c);
            const int ch = c.syncAdcChNum();
            // The limits are those of the requested range, not of the one still stored, taken for
            // the current synchronization channel.
            const double max = type.adcRangeMaxVal(ch, range, 0);
            const double min = type.adcRangeMinVal(ch, range, 0);
            // Pulls the threshold into the new range: with limits of -5 and 5, a threshold of 7
            // becomes 5, -8 becomes -5 and 3 stays 3.
            const double moved = std::min(max, std::max(min, c.syncAdcThreshold()));
            // The threshold is written only if clamping really moved it, so a value that already
            // fits keeps its exact digits.
            if (!sameValue(moved, c.syncAdcThreshold()))
                c.setSyncAdcThreshold(moved);
            c.setSyncAdcChRangeNum(range);
        });
    return p;
}

const HLEditProperty<Config, double> &Z780SyncConfigOp::adcThreshold()
{
    // The value is stored as given; limitThreshold is the place that fits a value to the current
    // range.
    static const HLEditProperty<Config, double> p =
        HLEditProperty<Config, double>(
            QStringLiteral("syncAdcThreshold"), [](const Config &c) { return c.syncAdcThreshold(); },
            [](Config &c, const double &v) { c.setSyncAdcThreshold(v); })
            .withEqual(&sameValue)
            .withText([](const QString &name, double from, double to) {
                return QCoreApplication::translate(
                           "Z780SyncConfigWidget",
                           "Change device '%1' analog synchronization threshold from %2 to %3 %4")
                    .arg(name, number(from), number(to), Acq::Units::Voltage::V().symbol());
            });
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::trigIoMode()
{
    // The TRIG and INT lines take their mode names from the same function, so they differ only in
    // key, accessors and description.
    static const HLEditProperty<Config, int> p = modeProperty(
        "syncTrigIoMode", [](const Config &c) { return int(c.syncIoTrigMode()); },
        [](Config &c, int v) { c.setSyncIoTrigMode(Enums::SyncIoMode(v)); }, &Z780SyncIoModes::name,
        QT_TRANSLATE_NOOP("Z780SyncConfigWidget",
                          "Change device '%1' TRIG synchronization line io mode from '%2' to '%3'"));
    return p;
}

const HLEditProperty<Config, int> &Z780SyncConfigOp::intIoMode()
{
    static const HLEditProperty<Config, int> p = modeProperty(
        "syncIntIoMode", [](const Config &c) { return int(c.syncIoIntMode()); },
        [](Config &c, int v) { c.setSyncIoIntMode(Enums::SyncIoMode(v)); }, &Z780SyncIoModes::name,
        QT_TRANSLATE_NOOP("Z780SyncConfigWidget",
                          "Change device '%1' INT synchronization line io mode from '%2' to '%3'"));
    return p;
}

// Only the upper end is limited, by the mode stored in the config: 40 becomes 31 in common mode
// and 15 in differential mode. In other modes the number is returned unchanged.
int Z780SyncConfigOp::limitAdcChNum(const Config &config, int ch)
{
    if (config.syncAdcChMode() == Acq::DevAdcStdSeq32Config::AdcChModeComm)
        return std::min(ch, 31);
    if (config.syncAdcChMode() == Acq::DevAdcStdSeq32Config::AdcChModeDiff)
        return std::min(ch, 15);
    return ch;
}

double Z780SyncConfigOp::limitThreshold(const Config &config, double threshold)
{
    // Channel and range are read from the config, so they must already hold their new values when
    // this is called. With limits of -10 and 10, a threshold of 12 gives 10 and -12 gives -10.
    const Acq::z780TypeInfo &type = typeOf(config);
    const int ch = config.syncAdcChNum();
    const int range = config.syncAdcChRangeNum();
    return std::min(type.adcRangeMaxVal(ch, range, 0), std::max(type.adcRangeMinVal(ch, range, 0), threshold));
}

QString Z780SyncConfigOp::rangeName(const Config &config, int range)
{
    // The limits and the unit are looked up for the current synchronization channel, so the same
    // range number can have another name once the channel changes.
    const Acq::z780TypeInfo &type = typeOf(config);
    const int ch = config.syncAdcChNum();
    return HLChannelConfigRangeUI::rangeText(type.adcRangeMaxVal(ch, range, 0), type.adcRangeMinVal(ch, range, 0),
                                             type.adcChRangeUnit(ch, 0));
}

QString Z780SyncConfigOp::adcChRangeText(const Config &config, const QString &name, int from, int to)
{
    // Both names come from the one config passed in, so the old and the new range are described
    // for the same channel.
    return QCoreApplication::translate("Z780SyncConfigWidget",
                                       "Change device '%1' analog synchronization channel range from '%2' to '%3'")
        .arg(name, rangeName(config, from), rangeName(config, to));
}
