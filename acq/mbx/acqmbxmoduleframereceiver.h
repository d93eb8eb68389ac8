#ifndef ACQMBXMODULEFRAMERECEIVER_H
#define ACQMBXMODULEFRAMERECEIVER_H

#include "acq/devices/acqdevsyncmarks.h"
#include "acq/core/acqerror.h"

#include <QVector>

namespace Acq {

class MBXModule;

// Turns a module's word stream into whole alignment blocks, carrying the unfinished remainder of each receive
// into the next one, and takes one START and SECOND counter per frame from the time words, gathered over the
// deliveries until takeMarks hands them over. Takes no lock:
// start and clear must not run while a receive is in progress on another thread.
class MBXModuleFrameReceiver : public DevSyncMarksRecv
{
public:
    explicit MBXModuleFrameReceiver(MBXModule *owner);

    // Returns whether deliveries wait for a START mark first.
    bool start(int alignWords, int frameWords);
    void clear();
    // Delivers whole alignment blocks of at most words words; count is left untouched when nothing is delivered.
    void recvFrames(int words, unsigned timeoutMs, const quint32 **data, int *count, AcqError &err);

    // Receives at most one block while waiting for START; true once the mark is found (or nothing is waited for).
    bool waitStartMark(unsigned timeoutMs, AcqError &err) override;
    bool findStartMark(int words, unsigned timeoutMs, AcqError &err) override;
    QVector<quint16> takeMarks(const DevSyncMarkType *type) override;
    int startMarkPos() const override { return m_startPos; }

    int alignWords() const { return m_alignWords; }
    int frameWords() const { return m_frameWords; }
    bool isWaitingStart() const { return m_waitStart; }

private:
    // Returns whether any word is held or was received (total above 0); count gets the whole words.
    bool rawRecv(int words, unsigned timeoutMs, const quint32 **data, const quint32 **time, int *count, AcqError &err);
    void reset();

    MBXModule *m_owner;
    int m_alignWords = 1;
    int m_frameWords = 1;
    QVector<quint32> m_buf;
    QVector<quint32> m_timeBuf;
    int m_keptCount = 0;
    int m_keptOffset = 0;
    bool m_timeValid = false;
    quint32 m_lastTime = 0;
    // m_lastTime belongs to the current run (a whole block with time words was handed on since start or clear).
    bool m_lastTimeSet = false;
    int m_startPos = -1;
    bool m_waitStart = false;
    QVector<quint16> m_startMarks;
    QVector<quint16> m_secondMarks;
};

} // namespace Acq

#endif // ACQMBXMODULEFRAMERECEIVER_H
