#ifndef HLSTORAGECHANNELREADER_H
#define HLSTORAGECHANNELREADER_H

#include "hl/storage/hlstoragedatasource.h"
#include "hl/storage/hlstoragesegment.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class HLConfigStorageChannel;
class HLExecSessionInfo;

// The stored segments of one channel, in directory-name order, and the choice of those a range needs.
// loadSegments and clearSegments wait for a readRange running on another thread to end.
class HLStorageChannelReader : public HLStorageDataSource
{
public:
    // settings: not owned; read on the scheme's thread by setSession and loadSegments only.
    explicit HLStorageChannelReader(const HLConfigStorageChannel *settings);
    ~HLStorageChannelReader() override;

    // The channel's directories in the session's tree; refused for a directory name that is not one plain
    // file-name component.
    void setSession(const HLExecSessionInfo &session, AcqError &err);
    QString channelDir() const { return m_channelDir; }
    QString segmentsDir() const { return m_segmentsDir; }
    // Opens every segment directory; unreadable ones are left out (first error kept in err), empty leftovers
    // of a writer that stopped (HLStorageSegment::isEmptyLeftover) without an error.
    void loadSegments(AcqError &err);
    // Closes and forgets the segments.
    void clearSegments();
    int segmentCount() const { return int(m_segments.size()); }
    const HLStorageSegment &segment(int i) const { return *m_segments[size_t(i)]; }

    void readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector, const HLStorageReadOptions &options,
                   const HLCancelIndicator *cancel, AcqError &err) override;
    int channelCount() const override { return 1; }

private:
    const HLConfigStorageChannel *m_settings;
    QString m_channelDir;
    QString m_segmentsDir;
    std::vector<std::unique_ptr<HLStorageSegment>> m_segments;
    // Held by readRange and while the segments change.
    std::mutex m_segmentsMutex;
};

// A recorded channel as a data source of a data-view session.
class HLStorageChannel : public HLStorageDataSource
{
public:
    explicit HLStorageChannel(const HLConfigStorageChannel *settings);
    ~HLStorageChannel() override;

    // The reader's read, then a flush of the connector.
    void readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector, const HLStorageReadOptions &options,
                   const HLCancelIndicator *cancel, AcqError &err) override;
    int channelCount() const override { return 1; }

    // setSession and loadSegments; errors are left out (the channel then reads nothing or fewer segments).
    void open(const HLExecSessionInfo &session);
    void clearSegments();
    HLStorageChannelReader &reader() { return m_reader; }

private:
    HLStorageChannelReader m_reader;
};

#endif // HLSTORAGECHANNELREADER_H
