/*
 * Ties one segment directory to a data access that encodes samples and a file access that stores
 * the bytes, and forwards writing and reading to them. Writing runs openWrite, then write for each
 * block, then close, or abortWrite after a failure; write, stopAt and close do nothing unless the
 * access is open. Reading begins with openRead, which may replace the access made by the
 * constructor with one that fits the recorded encoding, so a pointer taken from access() earlier
 * may no longer be valid. The time getters return an invalid time while there is no access.
 */
#include "hl/storage/hlstoragesegment.h"

#include "hl/core/hlerrors.h"
#include "hl/storage/hlstoragefileaccess.h"

#include <QDir>
#include <QFileInfo>

HLStorageSegment::HLStorageSegment(const HLStorageSegmentParams &params, const QString &dir)
    : m_params(params)
    , m_dir(dir)
{
    makeAccess(params.encoding, params.access);
}

HLStorageSegment::~HLStorageSegment() = default;

QString HLStorageSegment::infoPath() const
{
    return QDir(m_dir).filePath(HLStorageDataSegmentInfo::fileName());
}

void HLStorageSegment::makeAccess(const HLStorageDataAccessPlugin *encoding, const HLStorageAccessParams &params)
{
    // Resetting first leaves a null access when a plugin is missing, so an access with the
    // previous encoding is never kept by mistake. The other methods test for null.
    m_access.reset();
    const HLStorageFileAccessPlugin *fileAccess =
        m_params.fileAccess ? m_params.fileAccess : HLStorageFileAccessPlugin::defaultPlugin();
    if (!encoding || !fileAccess)
        return;
    m_access = encoding->createAccess(params);
    m_access->setFiles(fileAccess->createFileAccess(m_dir), infoPath());
}

void HLStorageSegment::openWrite(const HLChannelTimeData &block, HLRelTime writeStart, const HLTimeConverter *converter,
                                 AcqError &err)
{
    if (!err.isSuccess())
        return;
    if (!m_access) {
        err = HLErrors::cannotCreateFile(QDir(m_dir).filePath(HLStorageFileAccessSingleFile::fileName()));
        return;
    }
    m_access->openWrite(block, writeStart, converter, err);
}

void HLStorageSegment::write(const HLChannelTimeData &block, AcqError &err)
{
    // A block offered while the segment is not open is dropped without setting err.
    if (!isOpened())
        return;
    m_access->writeBlock(block, err);
    // The flush is skipped after a failed write, so err still holds the error of the write itself.
    if (err.isSuccess())
        m_access->flush(err);
}

void HLStorageSegment::stopAt(HLRelTime time, AcqError &err)
{
    if (isOpened())
        m_access->stopAt(time, err);
}

void HLStorageSegment::close(AcqError &err)
{
    if (isOpened())
        m_access->finish(err);
}

void HLStorageSegment::dropPartialSample()
{
    if (m_access)
        m_access->dropPartialSample();
}

void HLStorageSegment::abortWrite(AcqError &err)
{
    if (m_access)
        m_access->abortWrite(err);
}

bool HLStorageSegment::isOpened() const
{
    return m_access && m_access->isOpened();
}

void HLStorageSegment::openRead(AcqError &err)
{
    if (!err.isSuccess())
        return;
    // What the writer recorded decides how the bytes are decoded; older segments keep the channel's settings.
    HLStorageTimeDataSegmentInfo recorded;
    recorded.loadFile(infoPath(), err);
    if (!err.isSuccess())
        return;
    const HLStorageDataAccessPlugin *encoding = m_params.encoding;
    HLStorageAccessParams params = m_params.access;
    // An empty id keeps the channel's encoding. A recorded id is looked up for the channel's data
    // type, or among all encodings when the type is not set; an id without a plugin is an error,
    // since another encoding would misread the bytes.
    if (!recorded.encodingId().isEmpty()) {
        encoding = m_params.dataType ? HLStorageDataAccessPlugin::findPlugin(recorded.encodingId(), *m_params.dataType)
                                     : HLStorageDataAccessPlugin::Family::instance().find(recorded.encodingId());
        if (!encoding) {
            err = HLErrors::cannotReadFile(infoPath());
            return;
        }
    }
    // Scaled codes have a meaning only with the writer's range: recorded over -10 to 10, the value
    // -10 was stored as code 0, which under a current range of 0 to 5 would stand for 0.
    if (recorded.hasValueRange()) {
        params.minValue = recorded.minValue();
        params.maxValue = recorded.maxValue();
    }
    // The existing access is kept only when neither encoding nor range differs from the channel's
    // settings; otherwise the old one is destroyed and rebuilt.
    if (encoding != m_params.encoding || recorded.hasValueRange() || !m_access)
        makeAccess(encoding, params);
    if (!m_access) {
        err = HLErrors::cannotReadFile(infoPath());
        return;
    }
    m_access->openRead(err);
}

void HLStorageSegment::readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector,
                                 const HLStorageReadOptions &options, const HLCancelIndicator *cancel, AcqError &err)
{
    if (m_access)
        m_access->readRange(from, to, connector, options, cancel, err);
}

HLRelTime HLStorageSegment::startTime() const
{
    return m_access ? m_access->startTime() : HLRelTime::invalid();
}

HLRelTime HLStorageSegment::endTime() const
{
    return m_access ? m_access->endTime() : HLRelTime::invalid();
}

bool HLStorageSegment::closeStoredAt(HLRelTime end, AcqError &err)
{
    // False covers a failed open as well as a segment for which no end was saved; err tells them
    // apart.
    openRead(err);
    return err.isSuccess() && m_access && m_access->closeStoredAt(end, err);
}

bool HLStorageSegment::isEmptyLeftover() const
{
    if (!QFileInfo::exists(infoPath()))
        return true;
    HLStorageTimeDataSegmentInfo info;
    AcqError err;
    info.loadFile(infoPath(), err);
    // An information file that cannot be read counts as not empty, so that a segment which may
    // hold data is not taken for a leftover.
    if (!err.isSuccess() || info.endTime().isValid())
        return false;
    const HLStorageFileAccessPlugin *fileAccess =
        m_params.fileAccess ? m_params.fileAccess : HLStorageFileAccessPlugin::defaultPlugin();
    if (!fileAccess)
        return false;
    const std::unique_ptr<HLStorageFileAccess> file = fileAccess->createFileAccess(m_dir);
    if (!file->exists())
        return true;
    file->open(true, err);
    const qint64 bytes = file->position();
    // The position right after opening serves as the byte count. Without an access a single byte
    // already makes the segment count as filled, and a failed open gives false.
    const bool empty = err.isSuccess() && (m_access ? m_access->samplesInBytes(bytes) : bytes) == 0;
    file->close();
    return empty;
}
