#include "acq/mbx/acqmbxmoduleframereceiver.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/core/acqlog.h"
#include "acq/mbx/acqmbxmodule.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"

#include <QCoreApplication>

#include <cstring>

namespace Acq {

namespace {
// Room for frames more marks at the end of marks; returns where they go.
quint16 *appendMarks(QVector<quint16> &marks, int frames)
{
    const int at = marks.size();
    marks.resize(at + frames);
    return marks.data() + at;
}
} // namespace

MBXModuleFrameReceiver::MBXModuleFrameReceiver(MBXModule *owner)
    : m_owner(owner)
{}

void MBXModuleFrameReceiver::reset()
{
    m_startMarks.clear();
    m_secondMarks.clear();
    m_buf.clear();
    m_timeBuf.clear();
    m_keptCount = 0;
    m_keptOffset = 0;
    m_startPos = 0;
    m_timeValid = false;
    m_lastTimeSet = false;
}

bool MBXModuleFrameReceiver::start(int alignWords, int frameWords)
{
    reset();
    // A block or frame of no words would divide by zero.
    m_alignWords = qMax(1, alignWords);
    m_frameWords = qMax(1, frameWords);
    const QSharedPointer<DeviceConfig> cfg = m_owner->config();
    const DevSyncMarksRecvConfig *recvCfg = cfg ? cfg->syncMarksRecvConfig() : nullptr;
    m_waitStart = recvCfg && recvCfg->startMarkWaitEnabled();
    return m_waitStart;
}

void MBXModuleFrameReceiver::clear()
{
    reset();
}

bool MBXModuleFrameReceiver::rawRecv(int words, unsigned timeoutMs, const quint32 **data, const quint32 **time,
                                     int *count, AcqError &err)
{
    const bool wantTime = time != nullptr;
    words = qMax(0, words);
    const int need = qMax(words, m_keptOffset + m_keptCount);
    if (m_buf.size() < need)
        m_buf.resize(need);
    if (wantTime && m_timeBuf.size() < need)
        m_timeBuf.resize(need);

    if (m_keptOffset != 0) {
        if (m_keptCount > 0) {
            quint32 *buf = m_buf.data();
            std::memmove(buf, buf + m_keptOffset, size_t(m_keptCount) * sizeof(quint32));
            if (m_timeValid && wantTime) {
                quint32 *tbuf = m_timeBuf.data();
                std::memmove(tbuf, tbuf + m_keptOffset, size_t(m_keptCount) * sizeof(quint32));
            }
        }
        m_keptOffset = 0;
    }

    int received = 0;
    if (m_keptCount < words) {
        m_owner->recvWords(m_buf.data() + m_keptCount, wantTime ? m_timeBuf.data() + m_keptCount : nullptr,
                           words - m_keptCount, timeoutMs, &received, err);
        if (!err.isSuccess()) {
            Log::instance()->report(LogLevel::Error,
                                    QCoreApplication::translate("Acq::MBXModule", "Data receive error"), m_owner, err);
            return false;
        }
    }

    if (wantTime && m_keptCount > 0 && !m_timeValid) {
        // Words kept from a receive without time words take the first new time word (the last known one
        // when nothing new arrived).
        quint32 *tbuf = m_timeBuf.data();
        const quint32 t = received > 0 ? tbuf[m_keptCount] : m_lastTime;
        for (int i = 0; i < m_keptCount; ++i)
            tbuf[i] = t;
    }

    const int total = m_keptCount + received;
    if (total == 0)
        return false;
    // Never more than asked for: words held from an earlier, larger request stay held.
    const int avail = qMin(total, qMax(words, 0));
    const int whole = avail - avail % m_alignWords;
    *count = whole;
    *data = m_buf.constData();
    if (wantTime) {
        *time = m_timeBuf.constData();
        m_timeValid = true;
        if (whole > 0) {
            m_lastTime = m_timeBuf.at(whole - 1);
            m_lastTimeSet = true;
        }
    } else {
        m_timeValid = false;
    }
    m_keptOffset = whole;
    m_keptCount = total - whole;
    return true;
}

void MBXModuleFrameReceiver::recvFrames(int words, unsigned timeoutMs, const quint32 **data, int *count, AcqError &err)
{
    if (m_waitStart) {
        if (findStartMark(words, timeoutMs, err) && err.isSuccess())
            m_waitStart = false;
    }
    if (!err.isSuccess() || m_waitStart)
        return;

    const QSharedPointer<DeviceConfig> cfg = m_owner->config();
    const DevSyncMarksRecvConfig *recvCfg = cfg ? cfg->syncMarksRecvConfig() : nullptr;
    const bool wantStart = recvCfg && recvCfg->markRecvEnabled(&MBXSyncMarkTypes::start());
    const bool wantSecond = recvCfg && recvCfg->markRecvEnabled(&MBXSyncMarkTypes::second());
    const bool wantTime = wantStart || wantSecond;

    const quint32 *time = nullptr;
    int delivered = 0;
    if (!rawRecv(words, timeoutMs, data, wantTime ? &time : nullptr, &delivered, err))
        return;
    *count = delivered;
    if (!wantTime)
        return;

    // A cycle of the caller may take several deliveries: their marks gather until taken.
    const int frames = delivered / m_frameWords;
    quint16 *starts = wantStart ? appendMarks(m_startMarks, frames) : nullptr;
    quint16 *seconds = wantSecond ? appendMarks(m_secondMarks, frames) : nullptr;
    for (int i = 0; i < frames; ++i) {
        const quint32 t = time[m_frameWords * (i + 1) - 1];
        if (starts)
            starts[i] = quint16(t >> 16);
        if (seconds)
            seconds[i] = quint16(t & 0xFFFF);
    }
}

bool MBXModuleFrameReceiver::waitStartMark(unsigned timeoutMs, AcqError &err)
{
    // Ends on the START mark, also one inside a block: the mark's block stays for the next delivery, which
    // then no longer waits.
    if (!m_waitStart)
        return err.isSuccess();
    if (!findStartMark(m_alignWords, timeoutMs, err) || !err.isSuccess())
        return false;
    m_waitStart = false;
    return true;
}

bool MBXModuleFrameReceiver::findStartMark(int words, unsigned timeoutMs, AcqError &err)
{
    // A receive of less than a block marks the time words valid without a last time word of this run: the
    // one left from an earlier run must not be taken as the old counter.
    const bool wasValid = m_timeValid && m_lastTimeSet;
    const quint32 prevLast = m_lastTime;
    const quint32 *data = nullptr;
    const quint32 *time = nullptr;
    int count = 0;
    if (!rawRecv(words, timeoutMs, &data, &time, &count, err) || !err.isSuccess() || count == 0)
        return false;

    const quint16 oldCnt = quint16((wasValid ? prevLast : time[0]) >> 16);
    if (quint16(m_lastTime >> 16) == oldCnt)
        return false;

    int i = 0;
    while (i < count && quint16(time[i] >> 16) == oldCnt)
        ++i;
    const int inBlock = i % m_alignWords;
    m_startPos = inBlock / m_frameWords;
    const int held = m_keptOffset + m_keptCount;
    m_keptOffset = i - inBlock;
    m_keptCount = held - m_keptOffset;
    return true;
}

QVector<quint16> MBXModuleFrameReceiver::takeMarks(const DevSyncMarkType *type)
{
    QVector<quint16> *marks = type == &MBXSyncMarkTypes::start()    ? &m_startMarks
                              : type == &MBXSyncMarkTypes::second() ? &m_secondMarks
                                                                    : nullptr;
    if (!marks)
        return QVector<quint16>();
    // A copy of its own for the caller; the array keeps its room for the next deliveries.
    QVector<quint16> taken(marks->constBegin(), marks->constEnd());
    marks->resize(0);
    return taken;
}

} // namespace Acq
