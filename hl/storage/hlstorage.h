#ifndef HLSTORAGE_H
#define HLSTORAGE_H

#include "hl/exec/engine/hlexecschemeobject.h"

#include <QObject>

#include <memory>
#include <vector>

class HLStorageChannel;
class HLStorageDataSource;
class HLStorageWriteCtrl;

// The storage member of an execution scheme: in an acquisition session it owns the write control (and
// through it the writer); in a data-view session its stored channels read the session's directory. Lives on
// the scheme's thread.
class HLStorage : public QObject, public HLExecSchemeObject
{
    Q_OBJECT
public:
    explicit HLStorage(QObject *parent = nullptr);
    ~HLStorage() override;

    // A stored channel per enabled storage entry, registered in the stored sources of ctx when that is an
    // HLStorageSchemeCreateCtx (under the channel's key, channel 0).
    void preCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;
    void postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;
    void start(HLExecSessionInfo *sessionInfo) override;
    void finishRequest(HLRelTime time) override;
    bool isFinished() const override;
    void stop(HLExecSessionInfo *sessionInfo) override;

    // Closes the stored channels' files (before the experiment's directory is moved).
    void closeChannelFiles();

    HLStorageWriteCtrl *writeCtrl() const { return m_writeCtrl; }
    int channelCount() const { return int(m_channels.size()); }
    HLStorageChannel *channel(int i) const { return m_channels[size_t(i)].get(); }

private:
    void clear();
    // Deletes source when it is one of ours.
    void removeChannel(const HLStorageDataSource *source);

    HLExecScheme *m_scheme = nullptr;
    HLStorageWriteCtrl *m_writeCtrl = nullptr; // child
    std::vector<std::unique_ptr<HLStorageChannel>> m_channels;
};

#endif // HLSTORAGE_H
