/*
 * Builds an execution scheme whose channels come from stored data and not from devices. The
 * constructor runs the whole creation with a storage context, and when that finishes the stored
 * sources found in the context become the channel table. Length and time resolver come from the
 * session the scheme was started with.
 */
#include "app/dataviewer/axwdataviewscheme.h"

#include "app/axwexperimentconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragestoredreader.h"

AXWDataViewScheme::AXWDataViewScheme(QObject *parent, AXWExperimentConfig *config, HLDataviewExecUI *ui)
    : AXWExecScheme(parent, config, ui)
{
    // Creation runs in this constructor's body, where virtual calls already reach the overrides
    // below; from the base constructor they would not.
    create(config->config(), HLExecModes::dataView(), QSharedPointer<HLStorageSchemeCreateCtx>::create());
}

AXWDataViewScheme::~AXWDataViewScheme() = default;

HLStorage *AXWDataViewScheme::storageMember() const
{
    // Null when there is no storage or it is of another type.
    return dynamic_cast<HLStorage *>(storage());
}

// Every device is accepted, none gives a source: the recording replaces them all.
bool AXWDataViewScheme::createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return true;
}

HLChannelsDataSource *AXWDataViewScheme::adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return nullptr;
}

HLChannelsDataSource *AXWDataViewScheme::dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return nullptr;
}

HLChannelsDataSource *AXWDataViewScheme::cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *)
{
    return nullptr;
}

HLChannelsDataSource *AXWDataViewScheme::syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &,
                                                         const QObject *)
{
    return nullptr;
}

void AXWDataViewScheme::onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    AXWExecScheme::onCreateFinished(ctx, config);
    // Emptied first, so that a context of another type leaves no old channels behind.
    m_channels.clear();
    if (auto storageCtx = ctx.dynamicCast<HLStorageSchemeCreateCtx>())
        m_channels = storageCtx->storedSources;
}

HLRelTime AXWDataViewScheme::totalTime() const
{
    const HLExecSessionInfo *session = sessionInfo();
    // Without a session the length is zero.
    return session ? session->timeResolver().totalLength() : HLRelTime(0);
}

HLBgTaskLauncher *AXWDataViewScheme::taskLauncher() const
{
    // The scheme's own launcher comes first, the shared one is the fallback.
    return bgLauncher() ? bgLauncher() : HLBgTaskLauncher::instance();
}

const HLTimeResolver *AXWDataViewScheme::timeResolver() const
{
    const HLExecSessionInfo *session = sessionInfo();
    // Points into the session, so it must not be kept longer than the session lives.
    return session ? &session->timeResolver() : nullptr;
}
