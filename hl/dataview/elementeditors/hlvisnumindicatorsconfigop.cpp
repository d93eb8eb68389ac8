/*
 * Builds the undoable edits of a numerical indicators panel. The two label edits fill in the key,
 * text, apply and show functions of an embedded edit. The others are operations on the panel
 * element: the element given to execElementConfig() or undoElementConfig() is narrowed to the
 * panel, passed to execPanel() or undoPanel() and, for a setting of one indicator, on to apply()
 * with a flag for the direction. Channels and indicators are looked up by key on each run instead
 * of being kept as pointers, because an undo or redo in between may have replaced the objects. The
 * finish tracker holds the indicator's key, which serves both to find the indicator and to select
 * its row afterwards.
 */
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigop.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/elementeditors/hlvisnumindicatorsconfigwidget.h"
#include "hl/dataview/elements/hlvisnumindicatorsconfig.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QCoreApplication>

namespace {
// The context here must equal the one written in the QT_TRANSLATE_NOOP marks of the callers: the
// marks only tell lupdate where to file the text, while the lookup uses this string. If the two
// differ, the text stays untranslated.
QString labelsText(const char *text)
{
    return QCoreApplication::translate("HLVisNumIndicatorsLabelAppearConfigWidget", text);
}

// The same pairing of context and marks for the texts of the channels page.
QString channelsText(const char *text)
{
    return QCoreApplication::translate("HLVisNumIndicatorsChannelsConfigWidget", text);
}

// The edits copy the name when they are made, so their undo text does not depend on the channel
// still existing. A null channel gives an empty name.
QString nameOf(const HLConfigChannel *channel)
{
    return channel ? channel->displayName() : QString();
}

// A length in seconds per unit, in the general notation.
QString lengthIn(HLRelTime length, const Acq::Unit *unit)
{
    // The count runs in steps of 1/100000000000 s. A count of 50000000000 is 0.5 s, and in a unit
    // with multiplier 0.001 it becomes 500.
    const double secs = double(length.fractCnt()) / 100000000000.0;
    // A missing unit or a zero multiplier falls back to plain seconds, which also keeps the
    // division below from dividing by zero.
    const double perUnit = unit && unit->multiplier() != 0.0 ? unit->multiplier() : 1.0;
    // The 'g' form has six significant digits by default, so 0.5 s with multiplier 0.001 reads
    // "500", but 3600 s with the same multiplier reads "3.6e+06".
    return QString::number(secs / perUnit, 'g');
}
} // namespace

// The label appearance edits

HLVisNumIndicatorsLabelsOpSetPos::HLVisNumIndicatorsLabelsOpSetPos(const HLConfigAdjacentPosition &oldValue,
                                                                   const HLConfigAdjacentPosition &newValue)
{
    key = QStringLiteral("pos");
    // The addresses are captured, not copies, so both positions must outlive the edit for as long
    // as its text can be asked for.
    describe = [from = &oldValue, to = &newValue](const QString &name, const std::any &) {
        return labelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsLabelAppearConfigWidget",
                                            "%1 position change from '%2' to '%3'"))
            .arg(name, from->displayName(), to->displayName());
    };
    // Only the new position is written here; the old one serves the text and the comparison below.
    apply = [to = &newValue](HLVisNumIndicatorsLabelAppearConfig &config, AcqError &) {
        config.setAdjacentPosition(*to);
    };
    // A widget of another class makes the cast null, and the focus then stays where it is.
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        if (auto *page = qobject_cast<HLVisNumIndicatorsLabelAppearConfigWidget *>(&widget))
            page->positionBox()->setFocus(Qt::OtherFocusReason);
    };
    // Positions are compared by address, not by content. The caller must therefore pass the shared
    // position objects themselves: a copy of the current position would count as a change.
    changes = &oldValue != &newValue;
}

// Built like the position edit, with the same two conditions: the alignments are held by address,
// so they must outlive the edit, and sameness means the same object.
HLVisNumIndicatorsLabelsOpSetHAlign::HLVisNumIndicatorsLabelsOpSetHAlign(const HLConfigHorizontalAlignment &oldValue,
                                                                         const HLConfigHorizontalAlignment &newValue)
{
    key = QStringLiteral("halign");
    describe = [from = &oldValue, to = &newValue](const QString &name, const std::any &) {
        return labelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsLabelAppearConfigWidget",
                                            "%1 horizontal alignment change from '%2' to '%3'"))
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newValue](HLVisNumIndicatorsLabelAppearConfig &config, AcqError &) {
        config.setHorizontalAlignment(*to);
    };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        if (auto *page = qobject_cast<HLVisNumIndicatorsLabelAppearConfigWidget *>(&widget))
            page->alignmentBox()->setFocus(Qt::OtherFocusReason);
    };
    // Choosing the alignment already set passes the same object twice, which gives false here.
    changes = &oldValue != &newValue;
}

// HLVisNumIndicatorsConfigOpBgFinishTrackerChannels

HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(
    const HLVisNumIndicatorsConfig *config, Show show, const HLConfigChannelMappedKey &mappedKey)
    : HLDataviewOpElementCfgBgFinishTracker(config)
    , m_show(show)
    , m_key(mappedKey)
{}

// The copy takes the mapped key as it is at this moment. A later setMappedKey() on one tracker
// does not reach the other, so an operation has to set the key on its own tracker, the one
// channelsTracker() returns.
HLModificationOpBgFinishTracker *HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::clone() const
{
    return new HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(*this);
}

// Brings the channels page to the front first and decides about focus and row afterwards, so the
// page also appears in the direction for which no row is to be selected.
void HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *,
                                                               const HLConfigModificationOpAction &action)
{
    auto *editor = dynamic_cast<HLVisNumIndicatorsConfigWidget *>(widget);
    if (!editor)
        return;
    HLVisNumIndicatorsChannelsConfigWidget *page = editor->showChannelsPage();
    switch (m_show) {
    case ShowInputRef:
        page->inputRefEditor()->setFocus(Qt::OtherFocusReason);
        break;
    case ShowRow:
        // selectConfig() also moves the focus to the table, and an empty key leaves the selection
        // as it was.
        page->selectConfig(m_key);
        break;
    case ShowRowAfterRedo:
        // Used for an addition: after its undo the row is gone, and looking for it would clear the
        // selection the user has.
        if (!action.isUndo())
            page->selectConfig(m_key);
        break;
    case ShowRowAfterUndo:
        // The mirror case, used for a removal: the row exists again only after the undo.
        if (action.isUndo())
            page->selectConfig(m_key);
        break;
    }
}

// HLVisNumIndicatorsConfigOpChannels

HLVisNumIndicatorsConfigOpChannels::HLVisNumIndicatorsConfigOpChannels(
    const HLVisNumIndicatorsConfigOpBgFinishTrackerChannels &tracker)
    : HLDataviewElementConfigOp(tracker)
{}

// The prefix keeps these keys apart from those of the other pages. The input reference edit, for
// example, gets "ve_numinds_chs_inputref".
QString HLVisNumIndicatorsConfigOpChannels::mergeKey() const
{
    return QStringLiteral("ve_numinds_chs_") + subKey();
}

// Works from the inside out: the element name goes into "visual element '%1'", and that whole
// phrase becomes the name the edit puts into its own text. The name comes from the finish tracker,
// so no element has to be found for it.
QString HLVisNumIndicatorsConfigOpChannels::description() const
{
    return subDescription(QCoreApplication::translate("HLDataviewElementConfigWidget", "visual element '%1'")
                              .arg(finishTracker().elementName()));
}

// The cast holds because the constructor accepts no other tracker type and clone() keeps that
// type. The reference is mutable although the method is const, since an addition stores the key of
// the indicator it made through it.
HLVisNumIndicatorsConfigOpBgFinishTrackerChannels &HLVisNumIndicatorsConfigOpChannels::channelsTracker() const
{
    // The address is the first finish tracker, made from the tracker given to the constructor.
    return *static_cast<HLVisNumIndicatorsConfigOpBgFinishTrackerChannels *>(finishTrackers().first());
}

// The cast is null for a null element as well as for one of another class, so both end in the same
// error and execPanel() is not called with a null panel.
void HLVisNumIndicatorsConfigOpChannels::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    if (auto *panel = qobject_cast<HLVisNumIndicatorsConfig *>(config))
        execPanel(panel, err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}

// The same narrowing for the way back, so undoPanel() can rely on a panel too.
void HLVisNumIndicatorsConfigOpChannels::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    if (auto *panel = qobject_cast<HLVisNumIndicatorsConfig *>(config))
        undoPanel(panel, err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}

// HLVisNumIndicatorsConfigOpChangeInputRef

HLVisNumIndicatorsConfigOpChangeInputRef::HLVisNumIndicatorsConfigOpChangeInputRef(
    const HLVisNumIndicatorsConfig *config, HLChannelsRefChangeJson *change)
    : HLVisNumIndicatorsConfigOpChannels(HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(
          config, HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::ShowInputRef))
    , m_change(change)
{}

// Defined here because the header only forward declares HLChannelsRefChangeJson, and the
// unique_ptr member needs the complete type to delete it.
HLVisNumIndicatorsConfigOpChangeInputRef::~HLVisNumIndicatorsConfigOpChangeInputRef() = default;

QString HLVisNumIndicatorsConfigOpChangeInputRef::subDescription(const QString &name) const
{
    return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                          "Change %1 channels reference config"))
        .arg(name);
}

// Serves both directions: after is true for execution and redo, and false for undo, which applies
// the form from before the change.
void HLVisNumIndicatorsConfigOpChangeInputRef::apply(HLVisNumIndicatorsConfig *panel, bool after, AcqError &err)
{
    // The constructor accepts a null change, so the failure is reported here, on execution,
    // instead of the pointer being used.
    if (!m_change) {
        err.keepFirst(HLErrors::visualElementNotFound());
        return;
    }
    // As the reference editor marks a change it makes itself: the script has changed.
    if (m_change->applyTo(panel->input(), after, err))
        panel->input()->setModified();
}

// HLVisNumIndicatorsConfigOpChangeAddParameter

HLVisNumIndicatorsConfigOpChangeAddParameter::HLVisNumIndicatorsConfigOpChangeAddParameter(
    const HLVisNumIndicatorsConfig *config, const HLConfigChannel *channel)
    : HLVisNumIndicatorsConfigOpChannels(HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(
          config, HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::ShowRowAfterRedo))
    , m_channelName(nameOf(channel))
    , m_channelKey(channel ? channel->configKey() : QString())
{}

QString HLVisNumIndicatorsConfigOpChangeAddParameter::subDescription(const QString &name) const
{
    // %2 stands before %1 in the text, but the arguments go by number: the element phrase is %1
    // and the channel name %2. One arg() call fills both in a single pass, so a "%1" inside a name
    // is not replaced again.
    return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                          "New channel '%2' parameter addition for %1"))
        .arg(name, m_channelName);
}

void HLVisNumIndicatorsConfigOpChangeAddParameter::execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err)
{
    // An empty key means the edit was made without a channel; it is not looked up and ends in the
    // same error as a channel that has left the input.
    HLConfigChannel *channel = m_channelKey.isEmpty() ? nullptr : panel->input()->channelByKey(m_channelKey);
    if (!channel) {
        err.keepFirst(HLErrors::channelNotFound());
        return;
    }
    HLConfigChannelMapped *created = panel->channels()->addMappedConfig(channel);
    if (!created) {
        err.keepFirst(HLErrors::channelNotFound());
        return;
    }
    // The new key is known only now. undoPanel() needs it to remove this very indicator, and the
    // tracker needs it to select the row after a redo. A redo makes another indicator and
    // overwrites the key of the previous run.
    channelsTracker().setMappedKey(created->mappedKey());
}

// Depends on a preceding execPanel() in this operation, which stored the key; the key given to the
// constructor is empty.
void HLVisNumIndicatorsConfigOpChangeAddParameter::undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err)
{
    panel->channels()->removeMappedConfig(createdKey(), err);
}

// HLVisNumIndicatorsConfigOpChangeRemoveParameter

HLVisNumIndicatorsConfigOpChangeRemoveParameter::HLVisNumIndicatorsConfigOpChangeRemoveParameter(
    HLVisNumIndicatorsChannelConfig *config)
    : HLVisNumIndicatorsConfigOpChannels(HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(
          config->owner(), HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::ShowRowAfterUndo, config->mappedKey()))
    , m_key(config->mappedKey())
    , m_channelName(nameOf(config->channel()))
{
    // The stored form must be taken now, while the indicator exists: after the first execution
    // there is nothing left to save. For the same reason config has to be non-null and alive here,
    // though it is not needed later.
    config->save(m_stored);
}

QString HLVisNumIndicatorsConfigOpChangeRemoveParameter::subDescription(const QString &name) const
{
    return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                          "Channel '%2' parameter removal for %1"))
        .arg(name, m_channelName);
}

// Goes by the key and not by the object given to the constructor, since that object goes with the
// removal and an undo puts another in its place.
void HLVisNumIndicatorsConfigOpChangeRemoveParameter::execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err)
{
    panel->channels()->removeMappedConfig(m_key, err);
}

// A following redo searches for m_key again, so the stored form has to bring the indicator back
// under the same key.
void HLVisNumIndicatorsConfigOpChangeRemoveParameter::undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err)
{
    panel->channels()->createMappedConfig(m_stored, err);
}

// HLVisNumIndicatorsChannelConfigOp

HLVisNumIndicatorsChannelConfigOp::HLVisNumIndicatorsChannelConfigOp(const HLVisNumIndicatorsChannelConfig *config)
    : HLVisNumIndicatorsConfigOpChannels(HLVisNumIndicatorsConfigOpBgFinishTrackerChannels(
          config->owner(), HLVisNumIndicatorsConfigOpBgFinishTrackerChannels::ShowRow, config->mappedKey()))
    , m_channelName(nameOf(config->channel()))
{}

// The parts are joined without a separator. For channel key "abc" and the part "row" the result is
// "chs_abcrow", and mergeKey() turns it into "ve_numinds_chs_chs_abcrow".
QString HLVisNumIndicatorsChannelConfigOp::subKey() const
{
    return QStringLiteral("chs_") + channelsTracker().mappedKey().key() + keyPart();
}

// Adds one more layer to the nested text. For element "P", channel "T1" and a row changed from 0
// to 2 the steps are "visual element 'P'", then "visual element 'P' channel 'T1'", then "Change
// visual element 'P' channel 'T1' indicator row from 1 to 3".
QString HLVisNumIndicatorsChannelConfigOp::subDescription(const QString &name) const
{
    return memberText(channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget", "%1 channel '%2'"))
                          .arg(name, m_channelName));
}

// Finds the indicator anew on each run, because a removal and its undo may have put a different
// object under the same key since the edit was made.
void HLVisNumIndicatorsChannelConfigOp::execPanel(HLVisNumIndicatorsConfig *panel, AcqError &err)
{
    if (HLVisNumIndicatorsChannelConfig *config = panel->channels()->channelConfig(channelsTracker().mappedKey()))
        apply(config, true);
    else
        err.keepFirst(HLErrors::viewChannelNotFound());
}

// Differs from execPanel() only in the flag, with which the value operation writes the old value
// instead of the new one.
void HLVisNumIndicatorsChannelConfigOp::undoPanel(HLVisNumIndicatorsConfig *panel, AcqError &err)
{
    if (HLVisNumIndicatorsChannelConfig *config = panel->channels()->channelConfig(channelsTracker().mappedKey()))
        apply(config, false);
    else
        err.keepFirst(HLErrors::viewChannelNotFound());
}

// The indicator's settings

HLVisNumIndicatorsConfigOpChangeChCustomName::HLVisNumIndicatorsConfigOpChangeChCustomName(
    const HLVisNumIndicatorsChannelConfig *config, const QString &name)
    : HLVisNumIndicatorsChannelValueOp(
          config, "custom_name", [](const HLVisNumIndicatorsChannelConfig &c) { return c.customName(); },
          [](HLVisNumIndicatorsChannelConfig &c, const QString &v) { c.setCustomName(v); },
          [](const QString &channel, const QString &, const QString &to) {
              // The old name is handed in but not shown; channel already holds the phrase with the
              // channel's name as it was when the edit was made.
              return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget", "Rename %1 to '%2'"))
                  .arg(channel, to);
          },
          name)
{}

// A negative row is raised to 0 twice. Doing it to the value given lets hasEffect() compare what
// would really be stored: -3 for an indicator in row 0 becomes 0 and counts as no change. Doing it
// in the setter covers the old value, which is read from the configuration and written back on
// undo.
HLVisNumIndicatorsConfigOpSetChRow::HLVisNumIndicatorsConfigOpSetChRow(const HLVisNumIndicatorsChannelConfig *config,
                                                                       int row)
    : HLVisNumIndicatorsChannelValueOp(
          config, "row", [](const HLVisNumIndicatorsChannelConfig &c) { return c.cellPosition().row(); },
          [](HLVisNumIndicatorsChannelConfig &c, const int &v) { c.cellPosition().setRow(qMax(0, v)); },
          [](const QString &channel, const int &from, const int &to) {
              // Rows are stored from 0 but named from 1, as in the table: a change from 0 to 2
              // reads "from 1 to 3".
              return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                    "Change %1 indicator row from %2 to %3"))
                  .arg(channel)
                  .arg(from + 1)
                  .arg(to + 1);
          },
          qMax(0, row))
{}

// Handles the column just as the row edit handles the row, with the limit at 0 applied to both the
// value and the setter.
HLVisNumIndicatorsConfigOpSetChColumn::HLVisNumIndicatorsConfigOpSetChColumn(
    const HLVisNumIndicatorsChannelConfig *config, int column)
    : HLVisNumIndicatorsChannelValueOp(
          config, "column", [](const HLVisNumIndicatorsChannelConfig &c) { return c.cellPosition().column(); },
          [](HLVisNumIndicatorsChannelConfig &c, const int &v) { c.cellPosition().setColumn(qMax(0, v)); },
          [](const QString &channel, const int &from, const int &to) {
              return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                    "Change %1 indicator column from %2 to %3"))
                  .arg(channel)
                  .arg(from + 1)
                  .arg(to + 1);
          },
          qMax(0, column))
{}

// The plugin is held and compared as a pointer, so it must outlive the edit in the undo history.
// Null is a possible value on either side.
HLVisNumIndicatorsConfigOpSetDataViewMode::HLVisNumIndicatorsConfigOpSetDataViewMode(
    const HLVisNumIndicatorsChannelConfig *config, const HLTimeDataProviderPlugin *plugin)
    : HLVisNumIndicatorsChannelValueOp(
          config, "viewmode",
          [](const HLVisNumIndicatorsChannelConfig &c) { return c.pointView()->providerPlugin(); },
          [](HLVisNumIndicatorsChannelConfig &c, const HLTimeDataProviderPlugin *const &v) {
              c.pointView()->setProviderPlugin(v);
          },
          [](const QString &channel, const HLTimeDataProviderPlugin *const &from,
             const HLTimeDataProviderPlugin *const &to) {
              // A null provider is shown as an empty name, so the text can be built even when no
              // provider was set.
              return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                    "Change %1 indicator value view mode from '%2' to '%3'"))
                  .arg(channel, from ? from->displayName() : QString(), to ? to->displayName() : QString());
          },
          plugin)
{}

HLVisNumIndicatorsConfigOpSetInterpolationEnabled::HLVisNumIndicatorsConfigOpSetInterpolationEnabled(
    const HLVisNumIndicatorsChannelConfig *config, bool enabled)
    : HLVisNumIndicatorsChannelValueOp(
          config, "interpolation_en",
          [](const HLVisNumIndicatorsChannelConfig &c) { return c.pointView()->interpolationEnabled(); },
          [](HLVisNumIndicatorsChannelConfig &c, const bool &v) { c.pointView()->setInterpolationEnabled(v); },
          [](const QString &channel, const bool &, const bool &to) {
              // The verb is translated on its own and inserted as %2, which lets a translation put
              // it elsewhere in the sentence. Turning the setting on reads "Enable", then the
              // channel phrase, then "indicator value linear interpolation".
              const QString verb = to ? channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                                       "Enable"))
                                      : channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                                       "Disable"));
              return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                    "%2 %1 indicator value linear interpolation"))
                  .arg(channel, verb);
          },
          enabled)
{}

// Length and unit form one value and so one undo step. The address of unit is kept, so the caller
// must pass a unit object that outlives the edit, not a temporary.
HLVisNumIndicatorsConfigOpSetRtRefreshInterval::HLVisNumIndicatorsConfigOpSetRtRefreshInterval(
    const HLVisNumIndicatorsChannelConfig *config, HLRelTime length, const Acq::Unit &unit)
    : HLVisNumIndicatorsChannelValueOp(
          config, "refresh_interval",
          [](const HLVisNumIndicatorsChannelConfig &c) {
              // Reads the value from before the edit; like the new value, it keeps the address of
              // the unit.
              const HLConfigTimeOptionalLen *len = c.pointView()->rtRefreshInterval();
              return HLVisNumIndicatorsRefreshInterval{len->lenValue(), &len->lenTimeUnit()};
          },
          [](HLVisNumIndicatorsChannelConfig &c, const HLVisNumIndicatorsRefreshInterval &v) {
              HLConfigTimeOptionalLen *len = c.pointView()->rtRefreshInterval();
              // The length is passed as a count of 1/100000000000 s steps, whatever unit it is
              // shown in.
              len->setLenValue(v.length.fractCnt());
              // Without a unit the one in the configuration stays. Both the getter above and the
              // constructor do supply one.
              if (v.unit)
                  len->setLenTimeUnit(*v.unit);
          },
          [](const QString &channel, const HLVisNumIndicatorsRefreshInterval &from,
             const HLVisNumIndicatorsRefreshInterval &to) {
              // The two lengths are converted separately: a count of 50000000000 in a unit with
              // multiplier 0.001 and one of 200000000000 in a unit with multiplier 1 read 500 and
              // 2, each followed by its own unit's name.
              return channelsText(QT_TRANSLATE_NOOP("HLVisNumIndicatorsChannelsConfigWidget",
                                                    "Change %1 refresh interval from %2 %3 to %4 %5"))
                  .arg(channel, lengthIn(from.length, from.unit), from.unit ? from.unit->name() : QString(),
                       lengthIn(to.length, to.unit), to.unit ? to.unit->name() : QString());
          },
          HLVisNumIndicatorsRefreshInterval{length, &unit})
{}
