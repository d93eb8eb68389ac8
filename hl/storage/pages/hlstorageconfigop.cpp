/*
 * Makes an undo or redo on the Storage page visible to the user and defines the store directory
 * edit. An operation carries a finish tracker that points to an updater; when the operation
 * finishes, opFinished shows the page and passes the panel, the operation and the action to that
 * updater. The directory updater casts the operation back to its concrete type to read the cursor
 * positions of the change.
 */
#include "hl/storage/pages/hlstorageconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/pages/hlstorageconfigpanel.h"

#include <QCoreApplication>

namespace {
class HLStorageOpWgtUpdaterDir final : public HLStorageOpWgtUpdater
{
public:
    void update(HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) const override
    {
        auto *dirOp = dynamic_cast<HLStorageConfigOpSetDir *>(op);
        if (dirOp)
            panel->focusStoreDir(action.isUndo() ? dirOp->change().posBefore : dirOp->change().posAfter);
    }
};

const HLStorageOpWgtUpdater &dirUpdater()
{
    static const HLStorageOpWgtUpdaterDir updater;
    return updater;
}
} // namespace

HLStorageOpWgtUpdater::~HLStorageOpWgtUpdater() = default;

HLStorageOpBgFinishTracker::HLStorageOpBgFinishTracker(const HLStorageOpWgtUpdater *updater)
    : m_updater(updater)
{}

// The copy shares the updater by pointer and does not own it, so an updater has to outlive the
// trackers; the function-local statics do.
HLModificationOpBgFinishTracker *HLStorageOpBgFinishTracker::clone() const
{
    return new HLStorageOpBgFinishTracker(m_updater);
}

void HLStorageOpBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                            const HLConfigModificationOpAction &action)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *page = pages ? pages->storagePage() : nullptr;
    if (!page)
        return;
    // The page comes to the front before the updater runs, so that the focus lands on a visible
    // control. A page of another type is shown but gets no updater step.
    pages->showPage(page);
    auto *panel = qobject_cast<HLStorageConfigPanel *>(page);
    if (m_updater && panel)
        m_updater->update(target, panel, op, action);
}

HLStorageConfigOp::HLStorageConfigOp(const HLStorageOpWgtUpdater &updater)
{
    addFinishTracker(HLStorageOpBgFinishTracker(&updater));
}

HLConfigStorage *HLStorageConfigOp::storageOf(HLConfig *target, AcqError &err)
{
    HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
    if (!storage)
        err.keepFirst(HLErrors::objectNotFound(HLConfigStorage::name()));
    return storage;
}

HLStorageConfigOpSetDir::HLStorageConfigOpSetDir(const HLConfigStorage *storage, const HLTextChangeInfo &change)
    : HLStorageTextPropertyOp([](HLConfig *root, AcqError &err) { return HLStorageConfigOp::storageOf(root, err); },
                              storage, storeDir(), storage ? storage->storeDirOrDefault() : QString(), change,
                              dirUpdater())
{}

const HLStorageConfigOpSetDir::Property &HLStorageConfigOpSetDir::storeDir()
{
    // Static because the text operation's description lambda holds the property by reference and
    // reads it after the constructor has returned.
    static const Property p =
        Property(QStringLiteral("StoreDir"), &HLConfigStorage::storeDir, &HLConfigStorage::setStoreDir)
            .withText([](const QString &, const QString &from, const QString &to) {
                return QCoreApplication::translate("HLStorageConfigPanel", "Change stoarge dir from '%1' to '%2'")
                    .arg(from, to);
            });
    return p;
}
