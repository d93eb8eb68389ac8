/*
 * Holds what the Storage page's operations share: finding the storage module in a configuration,
 * and returning to the page after an undo or redo. The finish tracker opens the page and then
 * calls the updater given for that kind of edit. The store directory edit uses both, with
 * storageOf as its finder and an updater that focuses the directory line.
 */
#include "hl/storageui/pages/hlstorageconfigop.h"

#include "hl/core/hlerrors.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/widgets/panels/hlpagefinishtracker.h"

#include <QCoreApplication>

HLStorageConfigPanel *HLStorageOpBgFinishTracker::showPanel()
{
    return qobject_cast<HLStorageConfigPanel *>(hlShowConfiguratorPage(&HLConfiguratorPagesControl::storagePage));
}

void HLStorageOpBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                            const HLConfigModificationOpAction &action)
{
    // Needs both the page and an updater; an operation made with a null updater still opens the
    // page.
    if (HLStorageConfigPanel *panel = showPanel(); panel && m_updater)
        m_updater(target, panel, op, action);
}

HLConfigStorage *HLStorageConfigOp::storageOf(HLConfig *target, AcqError &err)
{
    HLConfigStorage *storage = target ? HLConfigStorage::fromRoot(target) : nullptr;
    if (!storage)
        err.keepFirst(HLErrors::objectNotFound(HLConfigStorage::name()));
    return storage;
}

HLStorageConfigOpSetDir::HLStorageConfigOpSetDir(const HLConfigStorage *storage, const HLTextChangeInfo &change)
    : HLStorageTextPropertyOp(&HLStorageConfigOp::storageOf, storage, storeDir(),
                              storage ? storage->storeDirOrDefault() : QString(), change,
                              [](HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                                 const HLConfigModificationOpAction &a) {
                                  // The cursor depends on the action: after typing '2' at the end
                                  // of '/data', undo puts it at 5 and redo at 6.
                                  if (auto *dirOp = dynamic_cast<HLStorageConfigOpSetDir *>(op))
                                      panel->focusStoreDir(dirOp->cursor(a));
                              })
{}

const HLStorageConfigOpSetDir::Property &HLStorageConfigOpSetDir::storeDir()
{
    // Has to outlive every operation made from it: the text operation's description captures the
    // property by reference. The getter reads the stored directory, not the default shown in its
    // place.
    static const Property p =
        Property(QStringLiteral("StoreDir"), &HLConfigStorage::storeDir, &HLConfigStorage::setStoreDir)
            .withText([](const QString &, const QString &from, const QString &to) {
                return QCoreApplication::translate("HLStorageConfigPanel", "Change stoarge dir from '%1' to '%2'")
                    .arg(from, to);
            });
    return p;
}
