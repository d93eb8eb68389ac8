#include "hl/storage/hlstorage.h"

#include "hl/core/hlerrortracker.h"
#include "hl/exec/hlexecmode.h"
#include "hl/exec/hlexecscheme.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragewritectrl.h"

HLStorage::HLStorage(QObject *parent)
    : QObject(parent)
{}

HLStorage::~HLStorage()
{
    clear();
}

void HLStorage::clear()
{
    delete m_writeCtrl; // deletes or stops its task
    m_writeCtrl = nullptr;
    m_channels.clear();
}

void HLStorage::preCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *config)
{
    clear();
    m_scheme = scheme;
    const HLConfigStorage *storage = HLConfigStorage::fromRoot(config);
    if (!storage)
        return;
    for (HLConfigStorageChannel *ch : storage->channels()->storageChannels()) {
        if (ch->isEnabled())
            m_channels.push_back(std::make_unique<HLStorageChannel>(ch));
    }
}

void HLStorage::postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    if (!scheme || !scheme->execMode() || !scheme->execMode()->isAcquisition())
        return;
    m_writeCtrl = new HLStorageWriteCtrl(this);
    AcqError err;
    m_writeCtrl->setup(scheme, ctx, config, err);
    // The session then runs without writing; the user learns why.
    if (!err.isSuccess() && scheme->errorTracker())
        scheme->errorTracker()->addErrorMsg(tr("Cannot initialize storage"), err);
}

void HLStorage::start(HLExecSessionInfo *sessionInfo)
{
    if (m_writeCtrl)
        m_writeCtrl->start(sessionInfo);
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
    return !m_writeCtrl || !m_writeCtrl->isTaskRunning();
}

void HLStorage::stop(HLExecSessionInfo *)
{
    closeChannelFiles();
}

void HLStorage::closeChannelFiles()
{
    for (auto &ch : m_channels)
        ch->clearSegments();
}
