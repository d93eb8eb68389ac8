/*
 * Pairs errors with messages and collects them for a piece of work. A tracker announces each error
 * and keeps the first until clear().
 */
#include "hl/core/hlerrortracker.h"

#include "hl/core/hlerrorindication.h"

HLErrorDescription::HLErrorDescription(const QString &message, const AcqError &error)
    : m_error(error)
    , m_message(message)
{}

// "Cannot start" with "Timeout" gives "Cannot start. Timeout!"; a success value adds nothing to
// the message.
QString HLErrorDescription::fullText() const
{
    if (m_error.isSuccess())
        return m_message;
    const QString errText = m_error.text();
    if (errText.isEmpty())
        return m_message;
    if (m_message.isEmpty())
        return errText;
    return m_message + QStringLiteral(". ") + errText + QLatin1Char('!');
}

HLErrorTracker::~HLErrorTracker() = default;

void HLErrorTracker::addErrorMsg(const QString &message, const AcqError &error)
{
    addError(QSharedPointer<const HLErrorDescription>::create(message, error));
}

HLErrorStdTracker::HLErrorStdTracker(QObject *parent, HLErrorIndication *indication)
    : QObject(parent)
{
    // Queued delivery runs showError in the indication's thread, whichever thread reports the
    // error.
    if (indication)
        connect(this, &HLErrorStdTracker::errorOccured, indication, &HLErrorIndication::showError,
                Qt::QueuedConnection);
}

void HLErrorStdTracker::addError(QSharedPointer<const HLErrorDescription> err)
{
    // Emitted before locking: the mutex is not recursive, so a directly connected slot calling
    // error() or clear() under the lock would deadlock.
    emit errorOccured(err);
    QMutexLocker locker(&m_mutex);
    if (!m_first)
        m_first = err;
}

AcqError HLErrorStdTracker::error() const
{
    QMutexLocker locker(&m_mutex);
    return m_first ? m_first->error() : AcqError::success();
}

void HLErrorStdTracker::clear()
{
    QMutexLocker locker(&m_mutex);
    m_first.reset();
}
