#ifndef ACQMBXMODULESENDER_H
#define ACQMBXMODULESENDER_H

#include "acq/core/acqerror.h"

#include <QVector>

namespace Acq {

class MBXModule;

// Sends blocks of words to a module and keeps what the module did not take as unsent data, to be pushed
// before anything new. A block is one frame (the frame size is the block's word count), so exactly the
// untaken words stay. Takes no lock: one thread sends at a time (the stream thread or the launcher thread).
class MBXModuleSender
{
public:
    explicit MBXModuleSender(MBXModule *module)
        : m_module(module)
    {}

    // Pushes unsent words first; new words go only once nothing is left. Failures are logged as
    // "Data send error".
    void send(const quint32 *words, int count, int timeoutMs, AcqError &err);
    // Before a new block: pushes unsent words; false (with sendBufferFull when they stay) when the new block
    // must not go.
    bool pushBeforeNew(int timeoutMs, AcqError &err);
    void setFrameSize(int words);
    bool hasUnsent() const { return !m_unsent.isEmpty(); }
    int unsentCount() const { return m_unsent.size(); }
    const QVector<quint32> &unsent() const { return m_unsent; }
    void drop();

private:
    MBXModule *m_module;
    QVector<quint32> m_unsent;
    int m_frameSize = 1;
};

} // namespace Acq

#endif // ACQMBXMODULESENDER_H
