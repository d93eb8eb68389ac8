#ifndef HLSTORAGESEGMENT_H
#define HLSTORAGESEGMENT_H

#include "hl/storage/hlstoragedataaccess.h"
#include "hl/storage/hlstoragedataaccessplugin.h"

#include <QString>

#include <memory>

class HLStorageFileAccessPlugin;

// What a segment takes from its channel's storage settings.
struct HLStorageSegmentParams
{
    const HLStorageDataAccessPlugin *encoding = nullptr;
    const HLStorageFileAccessPlugin *fileAccess = nullptr; // null: the default "singlefile"
    const HLChannelDataType *dataType = nullptr;
    HLStorageAccessParams access;
};

// One segment directory in use, for writing or for reading. Used by one thread at a time.
class HLStorageSegment
{
public:
    HLStorageSegment(const HLStorageSegmentParams &params, const QString &dir);
    ~HLStorageSegment();

    QString dir() const { return m_dir; }
    QString infoPath() const;

    // Writing.
    void openWrite(const HLChannelTimeData &block, HLRelTime writeStart, const HLTimeConverter *converter,
                   AcqError &err);
    // Writes and flushes, when open.
    void write(const HLChannelTimeData &block, AcqError &err);
    void stopAt(HLRelTime time, AcqError &err);
    // Finishes the segment, when open.
    void close(AcqError &err);
    // After a failed write: cuts a partial sample off the sample file (see dropPartialSample).
    void dropPartialSample();
    // After a failed write: keeps the whole samples written and closes the segment (see abortWrite).
    void abortWrite(AcqError &err);
    bool isOpened() const;

    // Reading: the encoding (and range) recorded with the segment win over the channel's current ones.
    void openRead(AcqError &err);
    void readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector, const HLStorageReadOptions &options,
                   const HLCancelIndicator *cancel, AcqError &err);
    HLRelTime startTime() const;
    HLRelTime endTime() const;
    // A stored segment without an end: opens it and, when its samples run past end, ends it there (see
    // HLStorageTimeDataAccess::closeStoredAt). True when it saved an end.
    bool closeStoredAt(HLRelTime end, AcqError &err);
    // What a writer leaves when it stops between creating the directory and storing a sample: no information
    // file (a temporary one at most), or one without an end beside a missing or empty sample file. Such a
    // segment holds nothing; readers pass it over and a resumed session removes it.
    bool isEmptyLeftover() const;

    // Null when the channel has no encoding.
    HLStorageTimeDataAccess *access() const { return m_access.get(); }

private:
    void makeAccess(const HLStorageDataAccessPlugin *encoding, const HLStorageAccessParams &params);

    HLStorageSegmentParams m_params;
    QString m_dir;
    std::unique_ptr<HLStorageTimeDataAccess> m_access;
};

#endif // HLSTORAGESEGMENT_H
