#include "hl/chui/framesel/hlframeselectorops.h"

#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlconfiglistops.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

namespace {
namespace Ops = HLConfigListOps;
} // namespace

// HLFrameSelectorAddOp

HLFrameSelectorAddOp::HLFrameSelectorAddOp(const HLFrameSelectorPlugin *plugin, int position)
    : m_plugin(plugin)
    , m_position(position)
{}

HLFrameSelectorAddOp::~HLFrameSelectorAddOp() = default;

QString HLFrameSelectorAddOp::description() const
{
    return HLFrameSelectorsPanel::tr("New frame selector '%1' addtion").arg(m_name);
}

void HLFrameSelectorAddOp::exec(HLConfig *target, AcqError &err)
{
    HLConfigFrameSelectorsCtl *selectors = selectorList(target, m_name, err);
    if (!selectors || !err.isSuccess())
        return;
    const std::function<HLConfigFrameSelector *()> make = [&]() -> HLConfigFrameSelector * {
        HLConfigFrameSelector *selector = m_plugin ? m_plugin->createConfig(target) : nullptr;
        if (selector)
            selector->setCustomName(selectors->newSelectorName());
        return selector;
    };
    Ops::insertAdded(selectors, m_snapshot, m_index, m_position, make, m_selectorRef, m_name, err);
}

void HLFrameSelectorAddOp::undo(HLConfig *target, AcqError &err)
{
    Ops::takeOut<HLConfigFrameSelector>(HLConfigFrameSelectorsCtl::fromRoot(target), m_selectorRef, m_name, m_snapshot,
                                        m_index, err);
}

// HLFrameSelectorRemoveOp

HLFrameSelectorRemoveOp::HLFrameSelectorRemoveOp(HLConfigFrameSelector *selector)
    : m_selectorRef(selector->instanceRef())
    , m_name(selector->customName())
    , m_index(-1)
{
    selector->save(m_snapshot);
    if (HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(selector->root()))
        m_index = selectors->indexOfObject(selector);
}

HLFrameSelectorRemoveOp::~HLFrameSelectorRemoveOp() = default;

QString HLFrameSelectorRemoveOp::description() const
{
    return HLFrameSelectorsPanel::tr("Frame selector '%1' removal").arg(m_name);
}

void HLFrameSelectorRemoveOp::exec(HLConfig *target, AcqError &err)
{
    Ops::takeOut<HLConfigFrameSelector>(HLConfigFrameSelectorsCtl::fromRoot(target), m_selectorRef, m_name, m_snapshot,
                                        m_index, err);
}

void HLFrameSelectorRemoveOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigFrameSelectorsCtl *selectors = selectorList(target, m_name, err);
    if (selectors && err.isSuccess())
        Ops::insertFromSnapshot<HLConfigFrameSelector>(selectors, m_snapshot, m_index, err);
}

// HLFrameSelectorRenameOp

HLFrameSelectorRenameOp::HLFrameSelectorRenameOp(HLConfigFrameSelector *selector, const QString &newName)
    : HLFrameSelectorSnapshotOp(selector)
{
    setUnchanged(selector->customName() == newName);
    setTarget(Ops::nameState(newName));
    setDescribe([from = selector->customName(), newName] {
        return HLFrameSelectorsPanel::tr("Rename frame selector from '%1' to '%2'").arg(from, newName);
    });
}

void HLFrameSelectorRenameOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    if (HLConfigFrameSelector *selector = findSelector(target, err))
        state = Ops::nameState(selector->customName());
}

void HLFrameSelectorRenameOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    if (HLConfigFrameSelector *selector = findSelector(target, err))
        Ops::loadName(HLConfigFrameSelectorsCtl::fromRoot(target), selector, state, err);
}

// HLFrameSelectorChangeInputRefOp

HLFrameSelectorChangeInputRefOp::HLFrameSelectorChangeInputRefOp(HLConfigFrameSelector *selector,
                                                                 HLChannelsRefChangeJson *change)
    : HLFrameSelectorSpecOp(selector)
    , m_change(change)
{}

HLFrameSelectorChangeInputRefOp::~HLFrameSelectorChangeInputRefOp() = default;

QString HLFrameSelectorChangeInputRefOp::description() const
{
    return HLFrameSelectorsPanel::tr("Change frame selector '%1' channels reference config").arg(selectorName());
}

void HLFrameSelectorChangeInputRefOp::execSelector(HLConfig *, HLConfigFrameSelector *selector, AcqError &err)
{
    apply(selector, true, err);
}

void HLFrameSelectorChangeInputRefOp::undoSelector(HLConfig *, HLConfigFrameSelector *selector, AcqError &err)
{
    apply(selector, false, err);
}

void HLFrameSelectorChangeInputRefOp::apply(HLConfigFrameSelector *selector, bool after, AcqError &err)
{
    Ops::applyInputRef(selector->input(), m_change.get(), after, selectorName(), err);
}
