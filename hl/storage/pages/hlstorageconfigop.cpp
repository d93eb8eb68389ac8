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
} // namespace

HLStorageOpWgtUpdater::~HLStorageOpWgtUpdater() = default;

HLStorageOpBgFinishTracker::HLStorageOpBgFinishTracker(const HLStorageOpWgtUpdater *updater)
    : m_updater(updater)
{}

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
    : HLStorageConfigOp(wgtUpdater())
    , m_change(storage ? storage->storeDirOrDefault() : QString(), change)
    , m_prevStored(storage ? storage->storeDir() : QString())
{}

const HLStorageOpWgtUpdater &HLStorageConfigOpSetDir::wgtUpdater()
{
    static const HLStorageOpWgtUpdaterDir updater;
    return updater;
}

QString HLStorageConfigOpSetDir::mergeKey() const
{
    return QStringLiteral("storage_dir");
}

bool HLStorageConfigOpSetDir::mergeWith(HLConfigModificationOp *previous)
{
    auto *earlier = dynamic_cast<HLStorageConfigOpSetDir *>(previous);
    if (!earlier)
        return false;
    m_change.mergeEarlier(earlier->m_change);
    m_prevStored = earlier->m_prevStored;
    return true;
}

bool HLStorageConfigOpSetDir::hasEffect() const
{
    return m_change.prevText != m_change.text || m_change.posBefore != m_change.posAfter;
}

QString HLStorageConfigOpSetDir::description() const
{
    return QCoreApplication::translate("HLStorageConfigPanel", "Change stoarge dir from '%1' to '%2'")
        .arg(m_change.prevText, m_change.text);
}

void HLStorageConfigOpSetDir::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigStorage *storage = storageOf(target, err))
        storage->setStoreDir(m_change.text);
}

void HLStorageConfigOpSetDir::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigStorage *storage = storageOf(target, err))
        storage->setStoreDir(m_prevStored);
}
