/*
 * Delivers word blocks to a module in two steps: leftovers of an earlier block go first, then the
 * new block, whose untaken tail becomes the next leftovers. The frame size set beforehand decides
 * how far that tail reaches. After drop() the frame size is 0, so send() passes on no new words
 * until setFrameSize() is called again.
 */
#include "acq/mbx/acqmbxmodulesender.h"

#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxmodule.h"

#include <QCoreApplication>

namespace Acq {

bool MBXModuleSender::pushBeforeNew(int timeoutMs, AcqError &err)
{
    if (m_unsent.isEmpty())
        return err.isSuccess();
    // With no new words, send() runs just its leftover step.
    send(nullptr, 0, timeoutMs, err);
    if (err.isSuccess() && !m_unsent.isEmpty())
        err.keepFirst(StdErrors::sendBufferFull());
    return err.isSuccess();
}

void MBXModuleSender::setFrameSize(int words)
{
    m_frameSize = words;
    m_unsent.clear();
}

void MBXModuleSender::drop()
{
    m_frameSize = 0;
    m_unsent.clear();
}

void MBXModuleSender::send(const quint32 *words, int count, int timeoutMs, AcqError &err)
{
    AcqError sendErr;
    if (!m_unsent.isEmpty()) {
        int sent = 0;
        m_module->sendWords(m_unsent.constData(), m_unsent.size(), unsigned(timeoutMs), &sent, sendErr);
        m_unsent.remove(0, qBound(0, sent, m_unsent.size()));
    }
    if (sendErr.isSuccess() && m_unsent.isEmpty() && count > 0 && m_frameSize > 0) {
        int sent = 0;
        m_module->sendWords(words, count, unsigned(timeoutMs), &sent, sendErr);
        // With a frame of 8 and 5 of 8 words taken, rest is 5 and frameEnd is 5 - 5 + 8 = 8, so
        // words 5 to 7 are kept. When 0 are taken, rest is 0 too, hence the separate test that
        // keeps the whole frame.
        const int rest = sent % m_frameSize;
        if (rest != 0 || sent == 0) {
            const int frameEnd = qMin(count, sent - rest + m_frameSize);
            m_unsent = QVector<quint32>(words + sent, words + frameEnd);
        }
    }
    if (!sendErr.isSuccess())
        Log::instance()->error(QCoreApplication::translate("Acq::Device", "Data send error"), sendErr, m_module);
    err.keepFirst(sendErr);
}

} // namespace Acq
