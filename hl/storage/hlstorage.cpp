/*
 * Builds the storage side of a scheme in two steps and then forwards the session's calls to it.
 * preCreate comes first, because it drops everything from before, write control included, and
 * remembers the scheme whose mode start asks for. postCreate adds the write control for
 * acquisition only, and a null m_writeCtrl afterwards means a session that does not write. The
 * context's source table holds plain pointers to channels owned here, so a channel may only be
 * deleted together with its table entry.
 */
#include "hl/storage/hlstorage.h"

#include "hl/core/hlerrortracker.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragestoredreader.h"
#include "hl/storage/hlstoragewritectrl.h"

HLStorage::HLStorage(QObject *parent)
    : QObject(parent)
{}

HLStorage::~HLStorage()
{
    // Done here because QObject deletes its children only after the members of this class are
    // gone.
    clear();
}

void HLStorage::clear()
{
    delete m_writeCtrl; // deletes or stops its task
    m_writeCtrl = nullptr;
    m_channels.clear();
}

void HLStorage::preCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    // Comes before the early return, so a configuration without storage leaves no channels of an
    // earlier one.
    clear();
    m_scheme = scheme;
    const HLConfigStorage *storage = HLConfigStorage::fromRoot(config);
    if (!storage)
        return;
    // Only a storage context has the table the data views read; a plain one gets the channels alone.
    HLStorageSourceTable *table = nullptr;
    if (auto storageCtx = ctx.dynamicCast<HLStorageSchemeCreateCtx>())
        table = &storageCtx->storedSources;
    for (HLConfigStorageChannel *ch : storage->channels()->storageChannels()) {
        if (!ch->isEnabled())
            continue;
        auto source = std::make_unique<HLStorageChannel>(ch);
        if (table) {
            const QString key = ch->mappedPtr().channelKey();
            // A later entry for the same channel replaces an earlier one of ours.
            const HLStorageSourceEntry old = table->value(key);
            // With two enabled entries for one key, the first channel is deleted here and the
            // insert below must follow at once, as the table still points to it. An entry
            // registered by another owner is replaced in the table but not deleted.
            removeChannel(old.source);
            table->insert(key, HLStorageSourceEntry{source.get(), 0});
        }
        // Moving the unique_ptr leaves the channel at its address, so the pointer in the table
        // stays valid, also when the vector grows.
        m_channels.push_back(std::move(source));
    }
}

void HLStorage::removeChannel(const HLStorageDataSource *source)
{
    for (auto it = m_channels.begin(); source && it != m_channels.end(); ++it) {
        if (it->get() == source) {
            m_channels.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

void HLStorage::postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    if (!scheme || !scheme->execMode() || !scheme->execMode()->isAcquisition())
        return;
    m_writeCtrl = new HLStorageWriteCtrl(this);
    AcqError err;
    // After a failed setup the write control stays in place, and the later calls still reach it.
    m_writeCtrl->setup(scheme, ctx, config, err);
    // The session then runs without writing; the user learns why.
    if (!err.isSuccess() && scheme->errorTracker())
        scheme->errorTracker()->addErrorMsg(tr("Cannot initialize storage"), err);
}

void HLStorage::start(HLExecSessionInfo *sessionInfo)
{
    if (m_writeCtrl)
        m_writeCtrl->start(sessionInfo);
    // The recorded directories are found through the session, so the channels can be opened only
    // now and not in preCreate.
    if (sessionInfo && m_scheme && m_scheme->execMode() && m_scheme->execMode()->isStoredData()) {
        for (auto &ch : m_channels)
            ch->open(*sessionInfo);
    }
}

void HLStorage::finishRequest(HLRelTime time)
{
    if (m_writeCtrl)
        m_writeCtrl->finishRequest(time);
}

bool HLStorage::isFinished() const
{
    // Without a write control there is nothing to wait for, so a session that only reads counts as
    // finished at once.
    return !m_writeCtrl || !m_writeCtrl->isTaskRunning();
}

void HLStorage::stop(HLExecSessionInfo *)
{
    // Releases the read side only; the write control stays until clear.
    closeChannelFiles();
}

void HLStorage::closeChannelFiles()
{
    // The channel objects stay, as the source table may point to them; start can open them again.
    for (auto &ch : m_channels)
        ch->clearSegments();
}
