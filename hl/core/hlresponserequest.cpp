/*
 * Hands a worker thread's question to the processor's thread and blocks the worker meanwhile.
 * request() lists the request and emits startRequest, whose queued connection runs onRequst in the
 * processor's thread; that calls processRequest and wakes the worker. Each request's mutex guards
 * its flags, while m_openMutex guards the list of requests still waited for. Where both are held,
 * m_openMutex is taken first.
 */
#include "hl/core/hlresponserequest.h"

#include <QThread>

HLResponseRequest::HLResponseRequest(bool cancelable)
    : m_cancelable(cancelable)
{}

HLResponseRequest::~HLResponseRequest() = default;

bool HLResponseRequest::isAnswered() const
{
    QMutexLocker locker(&m_mutex);
    return m_answered;
}

bool HLResponseRequest::isCanceled() const
{
    QMutexLocker locker(&m_mutex);
    return m_canceled;
}

void HLResponseRequest::cancel()
{
    QMutexLocker locker(&m_mutex);
    cancelLocked();
}

void HLResponseRequest::cancelLocked()
{
    if (!m_cancelable)
        return;
    m_answered = true;
    m_canceled = true;
    m_cond.wakeAll();
}

void HLResponseRequest::release()
{
    QMutexLocker locker(&m_mutex);
    m_released = true;
    // While processRequest runs, the cancellation is left to onRequst, which makes it up
    // afterwards if no answer was given.
    if (!m_inProcessor && !m_answered)
        cancelLocked();
    m_cond.wakeAll();
}

HLConfirmationRequest::HLConfirmationRequest(const QString &title, const QString &text)
    : HLResponseRequest(true)
    , m_title(title)
    , m_text(text)
{}

bool HLConfirmationRequest::result() const
{
    QMutexLocker locker(&answerMutex());
    return m_result;
}

void HLConfirmationRequest::confirm()
{
    QMutexLocker locker(&answerMutex());
    // Set before the answer is marked and under the same lock, so the woken thread reads the final
    // result.
    m_result = true;
    setAnsweredLocked();
}

HLResponseRequestProcessor::HLResponseRequestProcessor(QObject *parent)
    : QObject(parent)
{
    // A queued connection stores its arguments, so Qt has to know this pointer type.
    static const int typeId = qRegisterMetaType<HLResponseRequest *>("HLResponseRequest*");
    Q_UNUSED(typeId)
    connect(this, &HLResponseRequestProcessor::startRequest, this, &HLResponseRequestProcessor::onRequst,
            Qt::QueuedConnection);
}

bool HLResponseRequestProcessor::request(HLResponseRequest *req)
{
    // Waiting in the processor's own thread would block the event loop that has to deliver the
    // queued call.
    if (!req || QThread::currentThread() == thread())
        return false;
    {
        QMutexLocker locker(&m_openMutex);
        m_open.append(req);
    }
    bool answered;
    {
        QMutexLocker locker(&req->m_mutex);
        if (!req->m_released)
            emit startRequest(req);
        // Also after a release, wait until the processor has let go of the request (it lives in this thread).
        while (!(req->m_handled || req->m_answered || req->m_released) || req->m_inProcessor)
            req->m_cond.wait(&req->m_mutex);
        // Still false when processRequest left the request unanswered or a request that cannot be
        // canceled was released.
        answered = req->m_answered;
    }
    QMutexLocker locker(&m_openMutex);
    m_open.removeOne(req);
    return answered;
}

void HLResponseRequestProcessor::onRequst(HLResponseRequest *req)
{
    {
        // The asking thread removes the request under m_openMutex before it may destroy it.
        QMutexLocker openLocker(&m_openMutex);
        // The pointer may be stale here, so it is only compared until the list confirms it.
        if (!m_open.contains(req))
            return;
        QMutexLocker locker(&req->m_mutex);
        if (req->m_answered || req->m_released || req->m_inProcessor)
            return;
        req->m_inProcessor = true;
    }
    // Not under the request's mutex: processRequest may run a nested event loop (a modal dialog) for long.
    processRequest(req);
    QMutexLocker locker(&req->m_mutex);
    // Until this is cleared the asking thread keeps waiting, which keeps req alive throughout
    // processRequest.
    req->m_inProcessor = false;
    req->m_handled = true;
    if (req->m_released && !req->m_answered)
        req->cancelLocked();
    req->m_cond.wakeAll();
}
