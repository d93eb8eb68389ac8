#include "hl/storage/hlstoragewritetask.h"

#include "hl/core/hlerrors.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragelog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

HLStorageWriteTask::HLStorageWriteTask(HLErrorTracker *errors, QObject *parent)
    : HLBgTask(parent)
    , m_errors(errors)
    , m_resolver(this)
    , m_blockTimeTracker(&m_execOffset, this)
    , m_storeTimeTracker(m_resolver.storeToExecConverter(), this)
    , m_finishTimer(this)
{
    qRegisterMetaType<HLRelTime>("HLRelTime");
    qRegisterMetaType<HLChannelDataConstPtr>("QSharedPointer<const HLChannelData>");
    m_finishTimer.setSingleShot(true);
    connect(&m_finishTimer, &QTimer::timeout, this, &HLStorageWriteTask::bgFinish);
    // Blocks and requests are handed over to the task's thread in the order they came.
    connect(this, &HLStorageWriteTask::dataReceived, this, &HLStorageWriteTask::bgProcessData);
    connect(this, &HLStorageWriteTask::segmentBreakReceived, this, &HLStorageWriteTask::bgProcessSegmentBreak);
    connect(this, &HLStorageWriteTask::finishRequested, this, &HLStorageWriteTask::bgFinishRequest);
}

HLStorageWriteTask::~HLStorageWriteTask() = default;

void HLStorageWriteTask::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                              const HLConfigStorage *storage, AcqError &err)
{
    if (!err.isSuccess() || !storage)
        return;
    // The acquisition's own resolver: the session is not set yet, and a write interval begins at the wall-clock
    // moment of its acquisition time.
    if (scheme && scheme->execTimeResolver())
        setSessionTimeResolver(scheme->execTimeResolver());
    for (HLConfigStorageChannel *ch : storage->channels()->storageChannels()) {
        if (!ch->isEnabled() || !ch->channel())
            continue;
        const int n = addChannel(ch);
        if (scheme)
            scheme->connectChannelConsumer(ctx, ch->channel(), HLMapIndex(n, 0, 0), this);
    }
}

int HLStorageWriteTask::addChannel(const HLConfigStorageChannel *settings)
{
    Channel ch;
    ch.settings = settings;
    m_channels.push_back(std::move(ch));
    return int(m_channels.size()) - 1;
}

void HLStorageWriteTask::setSession(HLExecSessionInfo *session)
{
    m_session = session;
    if (!session)
        return;
    m_resolver.takeIntervals(session->timeResolver());
    m_execOffset.setOffset(m_resolver.total());
    m_storeTimeTracker.setTime(m_resolver.total());
    m_storageDir = session->storageDir();
    m_storageVersion = session->storageVersion();
    m_storageEnabled = session->isStorageEnabled();

    // The directories are worked out here, on the settings' side: a name that is unsafe, leads out of the
    // storage directory or is another channel's refuses that channel alone.
    const QString root = QDir::cleanPath(QDir(m_storageDir).absolutePath()) + QLatin1Char('/');
    QHash<QString, int> dirUses;
    for (Channel &ch : m_channels) {
        ch.dirError = AcqError::success();
        ch.segmentsDir = ch.settings->segmentsSubdir(*session, ch.dirError);
        if (ch.dirError.isSuccess()) {
            ch.segmentsDir = QDir::cleanPath(QDir(ch.segmentsDir).absolutePath());
            if (!ch.segmentsDir.startsWith(root))
                ch.dirError = HLErrors::cannotCreateDir(ch.segmentsDir);
            ++dirUses[ch.segmentsDir];
        }
    }
    for (Channel &ch : m_channels) {
        if (ch.dirError.isSuccess() && dirUses.value(ch.segmentsDir) > 1)
            ch.dirError = HLErrors::cannotCreateDir(ch.segmentsDir);
        if (ch.dirError.isSuccess()) {
            ch.writer = std::make_unique<HLStorageChannelWriter>(ch.settings->segmentParams(), ch.segmentsDir,
                                                                 &m_resolver);
        }
    }
}

void HLStorageWriteTask::report(const QString &message, const AcqError &err)
{
    if (err.isSuccess())
        return;
    qCWarning(lcHlStorage) << message << err.text();
    if (m_errors)
        m_errors->addErrorMsg(message, err);
}

void HLStorageWriteTask::prepareStorageDir(AcqError &err)
{
    QDir dir(m_storageDir);
    if (!dir.exists()) {
        if (!QDir().mkpath(m_storageDir))
            err = HLErrors::cannotCreateStorageDir();
        return;
    }
    // Only a new session empties its directory, and only one that holds nothing but an old session of ours (or
    // the temporary file of a session file whose first save was cut short).
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (entries.isEmpty())
        return;
    const QString temporary = HLExecSessionInfo::fileName() + QLatin1Char('.');
    const bool ours = entries.contains(HLExecSessionInfo::fileName()) ||
                      std::all_of(entries.begin(), entries.end(),
                                  [&temporary](const QString &name) { return name.startsWith(temporary); });
    if (!ours) {
        err = HLErrors::cannotRemoveOldStorage();
        return;
    }
    bool ok = true;
    for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (fi.isDir() && !fi.isSymLink())
            ok = QDir(fi.absoluteFilePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(fi.absoluteFilePath()) && ok;
    }
    if (!ok)
        err = HLErrors::cannotRemoveOldStorage();
}

bool HLStorageWriteTask::protStart()
{
    m_running = true;
    AcqError err;
    if (m_storageEnabled && m_session) {
        m_filePath = QDir(m_storageDir).filePath(HLExecSessionInfo::fileName());
        if (m_resolver.intervalCount() > 0)
            removeLeftovers();
        // The samples past a recorded stop go first: they belong to no interrupted interval.
        cutSurplusSamples();
        closeInterruptedInterval();
        if (m_resolver.intervalCount() == 0)
            prepareStorageDir(err);
        else if (!QDir().mkpath(m_storageDir))
            err = HLErrors::cannotCreateStorageDir();
        if (err.isSuccess())
            err.keepFirst(saveSessionInfo());
        if (err.isSuccess()) {
            connect(m_session.data(), &HLExecSessionInfo::modified, this, &HLStorageWriteTask::onSessionModified,
                    Qt::UniqueConnection);
            for (Channel &ch : m_channels) {
                AcqError chErr = ch.dirError;
                if (ch.writer)
                    ch.writer->start(m_storageVersion, chErr);
                report(tr("Start store channel data error"), chErr);
            }
        } else {
            report(tr("Cannot initialize storage"), err);
        }
    }
    if (!anyActive()) {
        m_running = false;
        m_finishTimer.stop();
        emit finished();
    }
    setError(err);
    return true;
}

void HLStorageWriteTask::protStop()
{
    bgFinish();
}

namespace {
// The temporary files that saves of fileName cut short left in dir.
void removeTemporaries(const QString &dir, const QString &fileName)
{
    const QDir d(dir);
    for (const QString &name : d.entryList({fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        qCInfo(lcHlStorage) << "removing a temporary file left by an interrupted save:" << d.filePath(name);
        QFile::remove(d.filePath(name));
    }
}
} // namespace

void HLStorageWriteTask::removeLeftovers()
{
    // A session that goes on in its directory first removes what a writer that stopped midway left: the
    // temporary files of cut saves and, per channel, a last segment that holds no sample.
    removeTemporaries(m_storageDir, HLExecSessionInfo::fileName());
    for (const Channel &ch : m_channels) {
        if (!ch.writer)
            continue;
        const QDir dir(ch.segmentsDir);
        const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names)
            removeTemporaries(dir.filePath(name), HLStorageDataSegmentInfo::fileName());
        if (names.isEmpty())
            continue;
        const HLStorageSegment last(ch.settings->segmentParams(), dir.filePath(names.last()));
        if (last.isEmptyLeftover()) {
            qCInfo(lcHlStorage) << "removing a segment without samples:" << last.dir();
            QDir(last.dir()).removeRecursively();
        }
    }
}

void HLStorageWriteTask::closeInterruptedInterval()
{
    if (!m_resolver.hasOpenInterval())
        return;
    // The open interval is the one the session's start opened, or one a program left that ended while
    // writing (the session's start replaces that one with its own and keeps its start). Data beyond the
    // closed intervals belongs to the program's interval: it ends where the newest segment of any channel
    // ends, so new data follows the old. Without such data it holds nothing and is no write interval.
    const HLRelTime storeStart = m_resolver.total();
    HLRelTime end = storeStart;
    for (const Channel &ch : m_channels) {
        if (!ch.writer)
            continue;
        const QStringList names = QDir(ch.segmentsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (names.isEmpty())
            continue;
        HLStorageSegment seg(ch.settings->segmentParams(), QDir(ch.segmentsDir).filePath(names.last()));
        AcqError err;
        seg.openRead(err);
        if (err.isSuccess() && seg.endTime().isValid() && seg.endTime() > end)
            end = seg.endTime();
    }
    if (end > storeStart)
        m_resolver.closeOpenInterval(end - storeStart, m_session ? m_session->interruptedStart() : QDateTime());
    else
        m_resolver.dropOpenInterval();
    m_execOffset.setOffset(m_resolver.total());
    m_storeTimeTracker.setTime(m_resolver.total());
    if (m_session)
        m_session->setWriteIntervals(m_resolver);
}

void HLStorageWriteTask::cutSurplusSamples()
{
    // A writer that stopped after the session file recorded a stop but before its segments were ended leaves
    // samples past the end of their write interval, where the next interval's samples go: each segment
    // without an end is ended at the end of the interval it starts in, as the stop would have.
    std::vector<HLRelTime> ends;
    HLRelTime end;
    for (int i = 0; i < m_resolver.intervalCount() && m_resolver.interval(i).isClosed(); ++i) {
        end = end + m_resolver.interval(i).length();
        ends.push_back(end);
    }
    if (ends.empty())
        return;
    for (const Channel &ch : m_channels) {
        if (!ch.writer)
            continue;
        const QDir dir(ch.segmentsDir);
        for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            HLStorageSegment seg(ch.settings->segmentParams(), dir.filePath(name));
            HLStorageTimeDataSegmentInfo info;
            AcqError err;
            info.loadFile(seg.infoPath(), err);
            if (!err.isSuccess() || info.endTime().isValid() || !info.startTime().isValid())
                continue;
            const auto in = std::upper_bound(ends.begin(), ends.end(), info.startTime());
            if (in == ends.end())
                continue;
            if (seg.closeStoredAt(*in, err))
                qCInfo(lcHlStorage) << "ended an unfinished segment at the end of its write interval:" << seg.dir();
            else if (!err.isSuccess())
                qCWarning(lcHlStorage) << "cannot end an unfinished segment:" << seg.dir() << err.text();
        }
    }
}

AcqError HLStorageWriteTask::saveSessionInfo()
{
    AcqError err;
    if (m_session)
        m_session->saveToStorageDir(err);
    return err;
}

void HLStorageWriteTask::onSessionModified()
{
    const AcqError err = saveSessionInfo();
    m_sessionUnsaved = !err.isSuccess();
    report(tr("Cannot save the session information"), err);
}

void HLStorageWriteTask::retrySessionSave(bool reportFailure)
{
    if (!m_sessionUnsaved)
        return;
    const AcqError err = saveSessionInfo();
    m_sessionUnsaved = !err.isSuccess();
    if (reportFailure)
        report(tr("Cannot save the session information"), err);
}

void HLStorageWriteTask::startWrite(HLRelTime execTime)
{
    // A task that has finished writes nothing: no interval goes to the session either.
    if (!m_storageEnabled || m_writing || !m_running)
        return;
    beginWrite(execTime);
}

void HLStorageWriteTask::beginWrite(HLRelTime execTime)
{
    m_writing = true;
    m_resolver.startWrite(execTime);
    m_storeStart = m_resolver.total();
    m_writeStart = execTime;
    m_execOffset.setOffset(execTime);
    m_blockTimeTracker.reset();
    m_haveLastBlock = false;
    if (m_session)
        m_session->setWriteIntervals(m_resolver);
    for (Channel &ch : m_channels) {
        if (!ch.writer)
            continue;
        AcqError err;
        ch.writer->startWrite(execTime, err);
        report(tr("Start store channel block write error"), err);
    }
}

void HLStorageWriteTask::stopWrite(HLRelTime execTime)
{
    if (!m_storageEnabled || !m_writing)
        return;
    m_writing = false;
    m_resolver.stopWrite(execTime);
    if (m_session)
        m_session->setWriteIntervals(m_resolver);
    m_storeTimeTracker.setTime(m_resolver.total());
    m_blockTimeTracker.setTime(execTime - m_writeStart);
    for (Channel &ch : m_channels) {
        if (!ch.writer)
            continue;
        AcqError err;
        ch.writer->stopWrite(execTime, err);
        report(tr("Finish store channel block write error"), err);
    }
}

void HLStorageWriteTask::restartWrite(HLRelTime execTime)
{
    stopWrite(execTime);
    if (m_storageEnabled && m_running)
        beginWrite(execTime);
}

HLStorageChannelWriter *HLStorageWriteTask::activeWriter(int chNum) const
{
    if (chNum < 0 || size_t(chNum) >= m_channels.size())
        return nullptr;
    HLStorageChannelWriter *w = m_channels[size_t(chNum)].writer.get();
    return w && w->isActive() ? w : nullptr;
}

void HLStorageWriteTask::bgProcessData(int chNum, QSharedPointer<const HLChannelData> chData)
{
    HLStorageChannelWriter *w = activeWriter(chNum);
    const auto block = chData.dynamicCast<const HLChannelTimeData>();
    if (!w || !block)
        return;
    // Space may be back for a session file that could not be saved (its failure was reported then).
    retrySessionSave(false);
    AcqError err;
    w->processBlock(block, err);
    if (!err.isSuccess()) // the message is translated only when needed: this runs for every block
        report(tr("Store channel data error"), err);
    if (err.isSuccess() && m_writing && (!m_haveLastBlock || block->lastTime() > m_lastBlockTime)) {
        m_blockTimeTracker.setTime(block->lastTime() - m_writeStart);
        m_storeTimeTracker.setTime(m_storeStart + m_blockTimeTracker.currentTime());
        m_lastBlockTime = block->lastTime();
        m_haveLastBlock = true;
    }
    if (!w->isActive())
        checkFinished();
}

void HLStorageWriteTask::bgProcessSegmentBreak(int chNum)
{
    HLStorageChannelWriter *w = activeWriter(chNum);
    if (!w)
        return;
    AcqError err;
    w->segmentBreak(err);
    report(tr("Store channel segment finish error"), err);
}

void HLStorageWriteTask::bgFinishRequest(HLRelTime stopTime, int tout)
{
    qCDebug(lcHlStorage) << "wr task finish req" << stopTime.toMs();
    stopWrite(stopTime);
    for (Channel &ch : m_channels) {
        if (!ch.writer || !ch.writer->isActive())
            continue;
        AcqError err;
        ch.writer->finishRequest(stopTime, err);
        report(tr("Finish store channel data error"), err);
    }
    if (!m_running)
        return;
    if (!anyActive())
        checkFinished();
    else
        m_finishTimer.start(tout);
}

void HLStorageWriteTask::bgFinish()
{
    if (!m_running)
        return;
    for (Channel &ch : m_channels) {
        if (!ch.writer || !ch.writer->isActive())
            continue;
        AcqError err;
        ch.writer->closeAll(err);
        report(tr("Finish store channel data error"), err);
    }
    checkFinished();
}

bool HLStorageWriteTask::anyActive() const
{
    for (const Channel &ch : m_channels) {
        if (ch.writer && ch.writer->isActive())
            return true;
    }
    return false;
}

void HLStorageWriteTask::checkFinished()
{
    if (!m_running || anyActive())
        return;
    retrySessionSave(true);
    m_running = false;
    m_finishTimer.stop();
    emit finished();
}

void HLStorageWriteTask::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    emit dataReceived(key.index(), block);
}

void HLStorageWriteTask::processSegmentBreak(const HLMapIndex &key)
{
    emit segmentBreakReceived(key.index());
}

void HLStorageWriteTask::processDataFlush(const HLMapIndex &) {}
