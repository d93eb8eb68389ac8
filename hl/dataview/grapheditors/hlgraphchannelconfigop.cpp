/*
 * Makes edits of one graph channel that do not hold on to the channel object. The tracker copies
 * the channel's key and display name when the edit is made; running or undoing the edit looks the
 * channel up by that key in the element the base class supplies. HLGraphChannelConfigOp turns a
 * failed lookup into an error, and the concrete edits only supply functions that read, write and
 * describe one value. The old value is read during construction, so an operation must be built
 * before the value changes.
 */
#include "hl/dataview/grapheditors/hlgraphchannelconfigop.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/grapheditors/hlgraphconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfiggraph.h"

#include <QCoreApplication>

// HLGraphChannelConfigOpBgFinishTracker

HLGraphChannelConfigOpBgFinishTracker::HLGraphChannelConfigOpBgFinishTracker(
    const HLConfigDataviewVisualElement *config)
    : HLDataviewOpElementCfgBgFinishTracker(config)
{}

// The channel must belong to a graph. The display name is frozen here, so the undo text of a
// rename from A to B goes on naming the channel A.
HLGraphChannelConfigOpBgFinishTracker::HLGraphChannelConfigOpBgFinishTracker(const HLConfigGraphChannel *channel)
    : HLDataviewOpElementCfgBgFinishTracker(channel->graph())
    , m_channelKey(channel->channel() ? channel->channel()->configKey() : QString())
    , m_channelName(channel->displayName())
{}

// The copy must have this exact type, because channelTracker() casts the operation's tracker down
// without a check.
HLModificationOpBgFinishTracker *HLGraphChannelConfigOpBgFinishTracker::clone() const
{
    return new HLGraphChannelConfigOpBgFinishTracker(*this);
}

void HLGraphChannelConfigOpBgFinishTracker::showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *,
                                                   const HLConfigModificationOpAction &)
{
    // An empty key is passed on as well; it makes the editor clear its selection.
    if (auto *editor = dynamic_cast<HLGraphConfigWidget *>(widget))
        editor->showChannel(m_channelKey);
}

HLConfigGraphChannel *HLGraphChannelConfigOpBgFinishTracker::findChannel(HLConfig *root) const
{
    if (m_channelKey.isEmpty())
        return nullptr;
    // The error stays local: a caller learns of a failed element lookup only from the null result.
    AcqError err = AcqError::success();
    HLConfigDataviewVisualElement *config = findElementConfig(root, err);
    return config && err.isSuccess() ? findChannelIn(config) : nullptr;
}

HLConfigGraphChannel *HLGraphChannelConfigOpBgFinishTracker::findChannelIn(HLConfigDataviewVisualElement *config) const
{
    // The cast also gives null for a null element, so one test covers both cases.
    auto *graph = dynamic_cast<HLConfigGraph *>(config);
    if (m_channelKey.isEmpty() || !graph)
        return nullptr;
    return qobject_cast<HLConfigGraphChannel *>(graph->channels()->findByChannelKey(m_channelKey));
}

// HLGraphChannelConfigOp

HLGraphChannelConfigOp::HLGraphChannelConfigOp(const HLConfigGraphChannel *channel)
    : HLDataviewElementConfigOp(HLGraphChannelConfigOpBgFinishTracker(channel))
{}

void HLGraphChannelConfigOp::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    if (HLConfigGraphChannel *channel = channelTracker().findChannelIn(config))
        execChannel(config, channel, err);
    else
        err.keepFirst(HLErrors::viewChannelNotFound());
}

void HLGraphChannelConfigOp::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    if (HLConfigGraphChannel *channel = channelTracker().findChannelIn(config))
        undoChannel(config, channel, err);
    else
        err.keepFirst(HLErrors::viewChannelNotFound());
}

// The concrete channel edits

HLGraphChannelConfigOpChangeChColor::HLGraphChannelConfigOpChangeChColor(const HLConfigGraphChannel *channel,
                                                                         const QColor &newColor)
    : HLGraphChannelValueOp(
          channel, [](const HLConfigGraphChannel &ch) { return ch.pen()->params().color().color(); },
          [](HLConfigGraphChannel &ch, const QColor &color) {
              // The colour is set inside the pen's existing parameters; the pen itself is not
              // replaced.
              ch.pen()->params().setColor(HLConfigColor(color));
          },
          [](const QString &element, const QString &name, const QColor &) {
              // Passing both names to one arg call replaces them in a single pass, so an element
              // named "%2" is not mistaken for the channel's placeholder.
              return QCoreApplication::translate("HLConfigGraph", "Change visual element '%1' channel '%2' color")
                  .arg(element, name);
          },
          newColor)
{}

HLGraphChannelOpCustomName::HLGraphChannelOpCustomName(const HLConfigGraphChannel *channel, const QString &newName)
    : HLGraphChannelValueOp(
          channel, [](const HLConfigGraphChannel &ch) { return ch.customName(); },
          [](HLConfigGraphChannel &ch, const QString &name) { ch.setCustomName(name); },
          [](const QString &element, const QString &name, const QString &to) {
              return QCoreApplication::translate("HLConfigGraph", "Rename visual element '%1' channel '%2' to '%3'")
                  .arg(element, name, to);
          },
          newName)
{}
