#ifndef HLERRORTRACKER_H
#define HLERRORTRACKER_H

#include "acq/core/acqerror.h"

#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class HLErrorIndication;

// An error value together with a message that says what was being done.
class HLErrorDescription
{
public:
    HLErrorDescription(const QString &message, const AcqError &error);

    const AcqError &error() const { return m_error; }
    const QString &message() const { return m_message; }

    // The text shown to the user: "message. error text!", or either part alone.
    QString fullText() const;

private:
    AcqError m_error;
    QString m_message;
};

Q_DECLARE_METATYPE(QSharedPointer<const HLErrorDescription>)

// Collects errors of a piece of work: keeps the first as the result.
class HLErrorTracker
{
public:
    virtual ~HLErrorTracker();
    virtual void addError(QSharedPointer<const HLErrorDescription> err) = 0;
    virtual AcqError error() const = 0;
    virtual void clear() = 0;

    void addErrorMsg(const QString &message, const AcqError &error);
};

// Thread-safe tracker: passes every error on through errorOccured (and to an indication, queued) and keeps the first.
class HLErrorStdTracker : public QObject, public HLErrorTracker
{
    Q_OBJECT
public:
    explicit HLErrorStdTracker(QObject *parent = nullptr, HLErrorIndication *indication = nullptr);

    void addError(QSharedPointer<const HLErrorDescription> err) override;
    AcqError error() const override;
    void clear() override;

signals:
    void errorOccured(QSharedPointer<const HLErrorDescription> err);

private:
    mutable QMutex m_mutex;
    QSharedPointer<const HLErrorDescription> m_first;
};

#endif // HLERRORTRACKER_H
