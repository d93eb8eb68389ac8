/*
 * Describes the editable settings of a Z780 configuration: a property joins a key with a getter
 * and a setter, and may carry the text of its undo entry. Z780ConfigPropertyOp combines one
 * property with a place, which gives the page and the way to reach the configuration. The
 * operation keeps the property's address, so the properties are function-local statics, built on
 * first use and returned by reference. Places are returned by value and share configOf() as their
 * lookup.
 */
#include "hl/devui/z780/z780configop.h"

#include "hl/devui/channels/hlchannelconfigrangeui.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/z780/z780dinconfigpullresistors.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCoreApplication>

using Config = Acq::z780Config;

// The cast gives null for another kind of configuration, and the operations test for that before
// reading or writing.
Config *Z780ConfigOp::configOf(const HLConfigDevice &device)
{
    return qobject_cast<Config *>(device.devConfig().data());
}

HLDeviceEditPlace<Config> Z780ConfigOp::dinPlace()
{
    return {&configOf, HLDeviceConfigPageIds::din(), true, false, nullptr};
}

HLDeviceEditPlace<Config> Z780ConfigOp::miscPlace()
{
    return {&configOf, HLDeviceConfigPageIds::misc(), true, false, nullptr};
}

HLDeviceEditPlace<Config> Z780ConfigOp::bfPlace()
{
    return {&configOf, HLDeviceConfigPageIds::dsp(), true, false, nullptr};
}

const HLEditProperty<Config, int> &Z780ConfigOp::pullResistors()
{
    static const HLEditProperty<Config, int> p =
        HLEditProperty<Config, int>(
            QStringLiteral("pullResistors"), [](const Config &c) { return c.pullResistors(); },
            [](Config &c, const int &flags) { c.setPullResistors(flags); })
            .withText([](const QString &, int from, int to) {
                // The exclusive or leaves just the bits that differ. For a flag of value 2, going
                // from 6 to 4 gives 2, and as 4 lacks that bit, "on" is false.
                const int changed = from ^ to;
                const Z780DinConfigPullResistor *pull = nullptr;
                for (const Z780DinConfigPullResistor *item : Z780DinConfigPullResistors::all())
                    if (changed & int(item->id()))
                        pull = pull ? pull : item;
                const bool on = pull && (to & int(pull->id()));
                const QString kind =
                    pull && pull->isGroup()
                        ? QCoreApplication::translate("Z780DinPullResistorsConfigWidget", "pull resistors")
                        : QCoreApplication::translate("Z780DinPullResistorsConfigWidget", "pull resistor");
                return QCoreApplication::translate("Z780DinPullResistorsConfigWidget", "%1 digital input %3 '%2'")
                    .arg(HLConfigModificationOpsTextHelpers::enableText(on),
                         pull ? pull->displayName() : QString::number(changed), kind);
            });
    return p;
}

// Has no text of its own: naming a range needs the device's type, so the operation is given
// extUSrcRangeText() instead.
const HLEditProperty<Config, int> &Z780ConfigOp::extUSrcRange()
{
    static const HLEditProperty<Config, int> p(
        QStringLiteral("extUSrcRange"), [](const Config &c) { return c.extUSrcRange(); },
        [](Config &c, const int &range) { c.setExtUSrcRange(range); });
    return p;
}

QString Z780ConfigOp::extUSrcRangeName(const Acq::z780TypeInfo &type, int index)
{
    return HLChannelConfigRangeUI::rangeText(type.extUSrcRangeMaxVal(index), type.extUSrcRangeMinVal(index),
                                             type.extUSrcUnit());
}

QString Z780ConfigOp::extUSrcRangeText(const Config &config, const QString &name, int from, int to)
{
    // The base type stands in when the configuration has no type information, so the ranges can
    // still be named.
    const Acq::z780TypeInfo &type = config.typeInfo() ? *config.typeInfo() : Acq::z780TypeInfo::baseTypeInfo();
    return QCoreApplication::translate("Z780MiscConfigWidget",
                                       "Change device '%1' external devices power source range from '%2' to '%3'")
        .arg(name, extUSrcRangeName(type, from), extUSrcRangeName(type, to));
}

const HLEditProperty<Config, bool> &Z780ConfigOp::bfEnabled()
{
    // The text is only marked for translation here and looked up later, so the context in both
    // places must be the same.
    static const HLEditProperty<Config, bool> p =
        HLEditProperty<Config, bool>(
            QStringLiteral("bfEnabled"), [](const Config &c) { return c.bfEnabled(); },
            [](Config &c, const bool &en) { c.setBfEnalbed(en); })
            .withSwitchText("Z780BfConfigWidget",
                            QT_TRANSLATE_NOOP("Z780BfConfigWidget", "%1  device '%2' signal processor usage"));
    return p;
}

const HLEditProperty<Config, QString> &Z780ConfigOp::bfFirmwareFile()
{
    static const HLEditProperty<Config, QString> p =
        HLEditProperty<Config, QString>(
            QStringLiteral("bfFirmwareFile"), [](const Config &c) { return c.bfFirmwareFilename(); },
            [](Config &c, const QString &file) { c.setBfFirmwareFilename(file); })
            .withText([](const QString &name, const QString &from, const QString &to) {
                // One arg() call fills all three places in a single pass, so a "%1" inside a file
                // name is left as it is.
                return QCoreApplication::translate(
                           "Z780BfConfigWidget",
                           "Change device '%1' signal processor firmware filename from '%2' to '%3'")
                    .arg(name, from, to);
            });
    return p;
}
