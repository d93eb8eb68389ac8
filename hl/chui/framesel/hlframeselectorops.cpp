#include "hl/chui/framesel/hlframeselectorops.h"

#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/core/hlerrors.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

namespace {
HLConfigFrameSelector *selectorByRef(const HLConfigFrameSelectorsCtl *selectors, const HLObjectInstanceRef &ref)
{
    return selectors ? qobject_cast<HLConfigFrameSelector *>(selectors->findByInstanceRef(ref)) : nullptr;
}

// The selector stored in snapshot, rebuilt by its kind with its stored instance id and inserted at index; null when
// it could not be (the reason in err).
HLConfigFrameSelector *insertFromSnapshot(HLConfigFrameSelectorsCtl *selectors, const QJsonObject &snapshot, int index,
                                          AcqError &err)
{
    AcqError loadErr;
    auto *selector = qobject_cast<HLConfigFrameSelector *>(selectors->createObject(snapshot, loadErr));
    if (!selector) {
        err.keepFirst(loadErr.isSuccess() ? HLErrors::invalidConfigFormat() : loadErr);
        return nullptr;
    }
    // An error refuses the selector: the list deletes it.
    err.keepFirst(loadErr);
    selectors->insertObject(selector, err, index);
    return err.isSuccess() ? selector : nullptr;
}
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
    m_selectorRef = HLObjectInstanceRef();
    HLConfigFrameSelector *selector = nullptr;
    if (!m_snapshot.isEmpty()) {
        // A redo: the selector the first run made, as the undo took it out.
        selector = insertFromSnapshot(selectors, m_snapshot, m_index, err);
    } else {
        selector = m_plugin ? m_plugin->createConfig(target) : nullptr;
        if (!selector) {
            err.keepFirst(HLErrors::invalidConfigFormat());
            return;
        }
        m_name = selectors->newSelectorName();
        selector->setCustomName(m_name);
        selectors->insertObject(selector, err, m_position);
        if (!err.isSuccess())
            selector = nullptr;
    }
    if (selector) {
        m_selectorRef = selector->instanceRef();
        m_name = selector->customName();
    }
}

void HLFrameSelectorAddOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(target);
    HLConfigFrameSelector *selector = selectorByRef(selectors, m_selectorRef);
    if (!selector) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (!err.isSuccess())
        return;
    m_index = selectors->indexOfObject(selector);
    m_snapshot = QJsonObject();
    selector->save(m_snapshot);
    selectors->removeObject(selector);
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
    HLConfigFrameSelectorsCtl *selectors = HLConfigFrameSelectorsCtl::fromRoot(target);
    HLConfigFrameSelector *selector = selectorByRef(selectors, m_selectorRef);
    if (!selector) {
        err.keepFirst(HLErrors::objectNotFound(m_name));
        return;
    }
    if (!err.isSuccess())
        return;
    m_index = selectors->indexOfObject(selector);
    m_snapshot = QJsonObject();
    selector->save(m_snapshot);
    selectors->removeObject(selector);
}

void HLFrameSelectorRemoveOp::undo(HLConfig *target, AcqError &err)
{
    HLConfigFrameSelectorsCtl *selectors = selectorList(target, m_name, err);
    if (selectors && err.isSuccess())
        insertFromSnapshot(selectors, m_snapshot, m_index, err);
}

// HLFrameSelectorRenameOp

HLFrameSelectorRenameOp::HLFrameSelectorRenameOp(HLConfigFrameSelector *selector, const QString &newName)
    : HLFrameSelectorSpecOp(selector)
    , m_oldName(selector->customName())
    , m_newName(newName)
{}

HLFrameSelectorRenameOp::~HLFrameSelectorRenameOp() = default;

QString HLFrameSelectorRenameOp::description() const
{
    return HLFrameSelectorsPanel::tr("Rename frame selector from '%1' to '%2'").arg(m_oldName, m_newName);
}

bool HLFrameSelectorRenameOp::hasEffect() const
{
    return m_newName != m_oldName;
}

void HLFrameSelectorRenameOp::execSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err)
{
    rename(target, selector, m_newName, err);
}

void HLFrameSelectorRenameOp::undoSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err)
{
    rename(target, selector, m_oldName, err);
}

void HLFrameSelectorRenameOp::rename(HLConfig *target, HLConfigFrameSelector *selector, const QString &name,
                                     AcqError &err)
{
    if (HLConfigFrameSelectorsCtl *selectors = selectorList(target, selectorName(), err))
        selectors->renameObject(selector, name, err);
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
    HLConfigInput *input = selector->input();
    if (!input || !m_change) {
        err.keepFirst(HLErrors::objectNotFound(selectorName()));
        return;
    }
    AcqError refErr;
    std::unique_ptr<HLConfigChannelsRef> ref(after ? m_change->afterRef(input->candidatesRef(), refErr)
                                                   : m_change->beforeRef(input->candidatesRef(), refErr));
    if (!refErr.isSuccess()) {
        err.keepFirst(refErr);
        return;
    }
    input->setChannelsRef(ref.release());
    // As the editor marks a change it makes itself: the script has changed.
    input->setModified();
}
