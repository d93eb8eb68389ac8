/*
 * Describes the editable output settings as property objects that pair a key with a getter, a
 * setter and a description text. The page properties take the whole device config and reach the
 * output item through z780Out(), while the channel property takes a DAC channel and goes back to
 * its device to write. Each property is a function-local static, built on the first call and
 * shared by later edits.
 */
#include "hl/devui/z780/z780outconfigop.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

using Config = Acq::z780Config;

namespace {

// Equal within 1e-12 relative; both within 1e-12 of zero are equal.
bool sameFreq(const double &a, const double &b)
{
    // The larger magnitude sets the tolerance: for 100000 it is 1e-7, so 100000 and
    // 100000.00000001 count as the same frequency. Below 1e-12 the relative test would tell apart
    // values that are practically zero, hence the separate condition.
    const double scale = std::max(std::fabs(a), std::fabs(b));
    return scale < 1e-12 || std::fabs(a - b) <= 1e-12 * scale;
}

Acq::z780OutConfig *outOf(const HLConfigDevice *device)
{
    // Null at either step ends in a null result, so callers test the pointer before use.
    const Config *config = device ? Z780ConfigOp::configOf(*device) : nullptr;
    return config ? config->z780Out() : nullptr;
}

} // namespace

HLDeviceEditPlace<Config> Z780OutConfigOp::outPlace()
{
    return {&Z780ConfigOp::configOf, HLDeviceConfigPageIds::out(), true, false, nullptr};
}

const HLEditProperty<Config, double> &Z780OutConfigOp::genFreq()
{
    // The setter passes on the requested frequency while the getter reads the one the output item
    // reports, so the two need not match. Comparing with sameFreq keeps rounding noise from
    // counting as a change.
    static const HLEditProperty<Config, double> p =
        HLEditProperty<Config, double>(
            QStringLiteral("genFreq"), [](const Config &c) { return c.z780Out()->outSyncGenFreq(); },
            [](Config &c, const double &freq) { c.z780Out()->outSetFreq(freq); })
            .withEqual(&sameFreq)
            .withText([](const QString &name, double from, double to) {
                // Only the description is rounded to whole hertz: 1234.6 is written as 1235, while
                // the edit keeps the fraction.
                const QLocale locale = QTranslationSwitch::instance()->locale();
                return QCoreApplication::translate("Z780OutConfigWidget",
                                                   "Change device '%1' out generation frequency from %2 to %3 %4")
                    .arg(name, locale.toString(from, 'f', 0), locale.toString(to, 'f', 0),
                         Acq::Units::Frequency::Hz().symbol());
            });
    return p;
}

const HLEditProperty<Config, int> &Z780OutConfigOp::genMode()
{
    static const HLEditProperty<Config, int> p =
        HLEditProperty<Config, int>(
            QStringLiteral("genMode"), [](const Config &c) { return int(c.z780Out()->outSyncRamMode()); },
            [](Config &c, const int &mode) { c.z780Out()->outSyncSetRamMode(mode); })
            .withNameText("Z780OutConfigWidget", QT_TRANSLATE_NOOP("Z780OutConfigWidget",
                                                                   "Change device '%1' output generation mode"));
    return p;
}

const HLEditProperty<Config, bool> &Z780OutConfigOp::digSyncMode()
{
    // Channel 0 answers for the whole group, because the setter takes one flag and no channel
    // number.
    static const HLEditProperty<Config, bool> p =
        HLEditProperty<Config, bool>(
            QStringLiteral("digSyncMode"), [](const Config &c) { return c.z780Out()->outDigChSyncModeEnabled(0); },
            [](Config &c, const bool &on) { c.z780Out()->outDigSetSyncMode(on); })
            .withSwitchText("Z780DOutConfigWidget", QT_TRANSLATE_NOOP("Z780DOutConfigWidget",
                                                                      "%1 device '%2' digital outputs synchronous mode"));
    return p;
}

Z780DacConfigOpSetChannelSyncMode::Z780DacConfigOpSetChannelSyncMode(const HLConfigDeviceChannel &channel, bool sync)
    : HLDevChannelPropertyOp(channel, syncMode(), sync,
                             [](const QString &device, const QString &name, const bool &, const bool &on) {
                                 // The old state is ignored, since with a two-state flag the new
                                 // one is enough to word the text.
                                 return QCoreApplication::translate("Z780DacChannelUI",
                                                                    "%1 device '%2' channel '%3' synchronous mode")
                                     .arg(HLConfigModificationOpsTextHelpers::enableText(on), device, name);
                             })
{}

const Z780DacConfigOpSetChannelSyncMode::Property &Z780DacConfigOpSetChannelSyncMode::syncMode()
{
    // Reading goes through the channel itself, but writing needs the output item of its device,
    // addressed by channel number. If the device gives no output item, the setter changes nothing.
    static const Property p = Property(
        QStringLiteral("SyncMode"), [](const HLConfigChannelDac &ch) { return ch.isSyncMode(); },
        [](HLConfigChannelDac &ch, const bool &on) {
            if (Acq::z780OutConfig *out = outOf(ch.device()))
                out->outDacSetChSyncEnabled(ch.chNumber(), on);
        });
    return p;
}
