/*
 * Builds the undoable edits of the MBX380's ADC page and channel table. A property accessor
 * returns a static descriptor that joins a key, a getter, a setter and a history text, and the
 * operation aliases in the header combine it with place(). The frame generation event does not fit
 * that pattern, so its operation replays the picker's own edit on the device's generator input.
 * The channel edits pass two lambdas to their base, one for the text and one that acts on the row.
 * Keys must equal the editors' object names, because the page finds the field to focus by them.
 */
#include "hl/devui/mbx380/mbx380configadcop.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/core/hlerrors.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/mbx380/mbx380configwidget.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

#include <QLocale>

using Adc = Acq::MBX380AdcConfig;

namespace {

const char context[] = "MBX380ConfigAdcPage";

void focusPageField(HLDeviceConfigWidget *widget, const QString &field)
{
    // The cast gives null when the page is absent or of another class, and the focus then stays
    // where it is.
    if (auto *page = dynamic_cast<MBX380ConfigAdcPage *>(widget->findPage(HLDeviceConfigPageIds::adc())))
        page->focusField(field);
}

HLEditProperty<Adc, double> doubleProperty(const char *key, double (Adc::*get)() const, void (Adc::*set)(double),
                                           const char *text)
{
    // The tolerant comparison matters for values that were converted on the way, such as a
    // frequency the page computes as 1 / interval.
    return HLEditProperty<Adc, double>(QLatin1String(key), get, set)
        .withEqual([](const double &a, const double &b) { return Acq::fuzzyEqual(a, b); })
        .withNameText(context, text);
}

HLEditProperty<Adc, int> sizeProperty(const char *key, int (Adc::*get)() const, void (Adc::*set)(int), const char *text)
{
    // The lambda keeps the bare pointer, so text must outlive the property; the callers pass
    // string literals. Translation happens when the text is asked for, so a property made early
    // still follows the current translator.
    return HLEditProperty<Adc, int>(QLatin1String(key), get, set)
        .withText([text](const QString &name, const int &from, const int &to) {
            return QCoreApplication::translate(context, text).arg(name).arg(from).arg(to);
        });
}

} // namespace

HLDeviceEditPlace<Adc> MBX380ConfigAdcOp::place()
{
    // The values are positional and must follow the order of HLDeviceEditPlace, the two flags
    // included.
    return {&adcOf, HLDeviceConfigPageIds::adc(), true, false, &focusPageField};
}

const HLEditProperty<Adc, double> &MBX380ConfigAdcOp::adcFreq()
{
    // Built on the first call and shared from then on. The getter reads the requested frequency,
    // whereas the page displays adcFreq().
    static const HLEditProperty<Adc, double> p =
        doubleProperty("adcFreq", &Adc::adcReqFreq, &Adc::adcSetFreq,
                       QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' adc frequency"));
    return p;
}

const HLEditProperty<Adc, double> &MBX380ConfigAdcOp::frameFreq()
{
    static const HLEditProperty<Adc, double> p =
        doubleProperty("frameFreq", &Adc::reqFrameFreq, &Adc::adcSetFrameFreq,
                       QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' frame frequency"));
    return p;
}

const HLEditProperty<Adc, int> &MBX380ConfigAdcOp::frameSize()
{
    // Reads the requested size; the page shows adcFrameSize(), so the number in the history text
    // can differ from the one in the editor.
    static const HLEditProperty<Adc, int> p =
        sizeProperty("frameSize", &Adc::frameSize, &Adc::adcSetFrameSize,
                     QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' frame size from %2 to %3 points"));
    return p;
}

const HLEditProperty<Adc, int> &MBX380ConfigAdcOp::histSize()
{
    static const HLEditProperty<Adc, int> p =
        sizeProperty("histSize", &Adc::historySize, &Adc::adcSetHistorySize,
                     QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' history size from %2 to %3 points"));
    return p;
}

const HLEditProperty<Adc, int> &MBX380ConfigAdcOp::syncMode()
{
    // The enum travels as an int and is cast back without a range check, so callers must pass a
    // value of Adc::SyncMode. The page takes it from the combo box's item data.
    static const HLEditProperty<Adc, int> p = intProperty(
        "syncMode", [](const Adc &adc) { return int(adc.syncMode()); },
        [](Adc &adc, int v) { adc.adcSetSyncMode(Adc::SyncMode(v)); }, context,
        QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' syncronization mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX380ConfigAdcOp::groupMode()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "groupMode", [](const Adc &adc) { return int(adc.groupMode()); },
        [](Adc &adc, int v) { adc.adcSetGroupMode(Adc::GroupMode(v)); }, context,
        QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' group work mode"));
    return p;
}

const HLEditProperty<Adc, int> &MBX380ConfigAdcOp::ifaceRate()
{
    static const HLEditProperty<Adc, int> p = intProperty(
        "ifaceRate", [](const Adc &adc) { return int(adc.adcIfaceTransfRate()); },
        [](Adc &adc, int v) { adc.setAdcIfaceTransfRate(Adc::IfaceTransfRate(v)); }, context,
        QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "Change device '%1' interface transfer rate"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX380ConfigAdcOp::keepAlive()
{
    // In a switch text %2 is the device and %1 the on or off wording, unlike the other texts here,
    // where %1 is the device.
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("keepAlive"), &Adc::adcKeepAliveEnabled, &Adc::setAdcKeepAliveEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage",
                                                       "%1 keep-alive status periodic sending for device '%2'"));
    return p;
}

const HLEditProperty<Adc, bool> &MBX380ConfigAdcOp::wrAutoSuspend()
{
    static const HLEditProperty<Adc, bool> p =
        HLEditProperty<Adc, bool>(QStringLiteral("wrAutoSuspend"), &Adc::adcWriteAutoSuspendEnabled,
                                  &Adc::setAdcWriteAutoSuspendEnabled)
            .withSwitchText(context, QT_TRANSLATE_NOOP("MBX380ConfigAdcPage", "%1 write autosuspend for device '%2'"));
    return p;
}

QString MBX380ConfigAdcOp::frameGenEventKey()
{
    // Shared by the operation's focus key, the picker's object name and focusField, which must
    // agree.
    return QStringLiteral("frameGenEvent");
}

// --- frame generation event

MBX380ConfigOpFrameGenEvent::MBX380ConfigOpFrameGenEvent(const HLConfigDevice &device, HLInputSingleChConfigSubOp edit)
    : HLDeviceSnapshotOp(device, Describe(),
                         HLEditFocusKey{HLDeviceConfigPageIds::adc(), QString(), MBX380ConfigAdcOp::frameGenEventKey()})
    , m_edit(std::move(edit))
{
    // Reads m_edit because the parameter edit has already been moved from.
    setUnchanged(!m_edit.changes);
    // Captures this, so the text is put together on request from the members, and falls back to
    // the plain name when the edit brings no describe function.
    setDescribe([this] {
        const QString name =
            QCoreApplication::translate("MBX380ConfigAdcPage", "device '%1' frame generation").arg(target().name());
        return m_edit.describe ? m_edit.describe(name, m_edit.from) : name;
    });
}

void MBX380ConfigOpFrameGenEvent::applyDev(HLConfigDevice *device, AcqError &err)
{
    // The input is looked up on the device passed in and not remembered, as undo and redo load
    // device states and a kept pointer could go stale.
    HLConfigInput *input = device->frameReqGen() ? device->frameReqGen()->input() : nullptr;
    if (!input) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    if (m_edit.apply)
        m_edit.apply(*input, err);
}

void MBX380ConfigOpFrameGenEvent::focusEditor(HLDeviceConfigWidget *widget)
{
    focusPageField(widget, focusKey().field);
}

// --- channel edits

MBX380ConfigOpSetChMode::MBX380ConfigOpSetChMode(MBX380ChannelUI *row, int mode)
    : HLDevChannelTypedRowOp(
          row,
          [mode](const QString &device, const QString &channel) {
              // byValue gives null for a value that is no mode; the text then shows the bare
              // number.
              const MBX380ChannelMode *named = MBX380ChannelModes::byValue(mode);
              return QCoreApplication::translate("MBX380ChannelUI", "Change device '%1' channel '%2' mode to '%3'")
                  .arg(device, channel, named ? named->displayName() : QString::number(mode));
          },
          [mode](MBX380ChannelUI *r) {
              const MBX380ChannelMode *named = MBX380ChannelModes::byValue(mode);
              if (named)
                  r->setMode(named);
              // False reports the unknown mode as a failure, with the row left untouched.
              return named != nullptr;
          })
{}

MBX380ConfigOpSetChThreshold::MBX380ConfigOpSetChThreshold(MBX380ChannelUI *row, double value, bool high)
    : HLDevChannelTypedRowOp(
          row,
          [value, high](const QString &device, const QString &channel) {
              // Both literals carry the marker because translate() below receives a variable,
              // which the translation tools cannot read.
              const char *text =
                  high ? QT_TRANSLATE_NOOP("MBX380ChannelUI", "Change device '%1' channel '%2' analog "
                                                              "synchronization high threshold value to %3 %4")
                       : QT_TRANSLATE_NOOP("MBX380ChannelUI", "Change device '%1' channel '%2' analog "
                                                              "synchronization low threshold value to %3 %4");
              // Six significant digits in the user's locale: 1.2345678 reads 1.23457 with a
              // decimal point. Passing the four strings in one arg call keeps a percent sign in a
              // device or channel name from being taken for a place marker.
              return QCoreApplication::translate("MBX380ChannelUI", text)
                  .arg(device, channel, QLocale().toString(value, 'g', 6), Acq::Units::Voltage::V().symbol());
          },
          [value, high](MBX380ChannelUI *r) {
              if (high)
                  r->setSyncThresholdHigh(value);
              else
                  r->setSyncThresholdLow(value);
              // Neither setter reports a result, so a threshold edit counts as done.
              return true;
          })
{}
