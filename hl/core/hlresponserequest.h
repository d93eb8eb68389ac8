#ifndef HLRESPONSEREQUEST_H
#define HLRESPONSEREQUEST_H

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

// A question that a worker thread asks the user; answered in the processor's (GUI) thread.
class HLResponseRequest
{
public:
    explicit HLResponseRequest(bool cancelable);
    virtual ~HLResponseRequest();

    bool isCancelable() const { return m_cancelable; }
    bool isAnswered() const;
    bool isCanceled() const;

    // Answered and canceled; nothing for a request that cannot be canceled.
    void cancel();

protected:
    // For the answering calls of subclasses: the lock guarding the answer, and marking it given (which wakes
    // the asking thread, also when the answer comes from outside the processor).
    QMutex &answerMutex() const { return m_mutex; }
    void setAnsweredLocked()
    {
        m_answered = true;
        m_cond.wakeAll();
    }

private:
    friend class HLResponseRequestProcessor;
    friend class HLBgTask;

    // Gives the asking thread up: cancels the request (when possible) and wakes it, unless the processor is
    // working on the request right now.
    void release();
    void cancelLocked();

    const bool m_cancelable;
    bool m_answered = false;
    bool m_canceled = false;
    bool m_released = false;
    bool m_inProcessor = false;
    // The processor has run processRequest (which may leave a request it does not know unanswered).
    bool m_handled = false;
    mutable QMutex m_mutex;
    QWaitCondition m_cond;
};

// OK/Cancel question.
class HLConfirmationRequest : public HLResponseRequest
{
public:
    HLConfirmationRequest(const QString &title, const QString &text);

    const QString &title() const { return m_title; }
    const QString &text() const { return m_text; }
    bool result() const;

    void confirm();

private:
    QString m_title;
    QString m_text;
    bool m_result = false;
};

// Answers requests in its own thread; request() blocks the asking thread until then.
class HLResponseRequestProcessor : public QObject
{
    Q_OBJECT
public:
    explicit HLResponseRequestProcessor(QObject *parent = nullptr);

    // Called in the asking thread, never in the processor's own thread (that returns false at once).
    // Returns whether the request was answered.
    bool request(HLResponseRequest *req);

signals:
    void startRequest(HLResponseRequest *req);

public slots:
    void onRequst(HLResponseRequest *req);

protected:
    // Asks the user and marks the request answered (confirmed or canceled). Runs in the processor's thread with
    // no lock held (it may run a modal dialog) while the asking thread waits; must not call request().
    virtual void processRequest(HLResponseRequest *req) = 0;

private:
    // Requests whose asking thread still waits; a queued request not in this list is gone.
    QMutex m_openMutex;
    QList<HLResponseRequest *> m_open;
};

Q_DECLARE_METATYPE(HLResponseRequest *)

#endif // HLRESPONSEREQUEST_H
