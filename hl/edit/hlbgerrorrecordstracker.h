/*
 * Declares the store of background errors that the errors table reads and the dialog marks as
 * viewed. A record stays at the same address from its arrival until it is cleared, also when it
 * changes lists.
 */
#ifndef HLBGERRORRECORDSTRACKER_H
#define HLBGERRORRECORDSTRACKER_H

#include "hl/core/hlerrortracker.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>

class HLErrorIndication;

// One error of background work.
struct HLBgErrorRecord
{
    bool isNew = true;
    // Readers allow for null and then show an empty text.
    QSharedPointer<const HLErrorDescription> description;
    QDateTime time;
};

// Collects the errors of the given indications; records are new until the user has seen them.
class HLBgErrorRecordsTracker : public QObject
{
    Q_OBJECT
public:
    explicit HLBgErrorRecordsTracker(const QList<HLErrorIndication *> &indications, QObject *parent = nullptr);
    ~HLBgErrorRecordsTracker() override;

    const QList<HLBgErrorRecord *> &newRecords() const { return m_newRecords; }
    const QList<HLBgErrorRecord *> &viewedRecords() const { return m_viewedRecords; }
    int errorsCount() const { return m_newRecords.size() + m_viewedRecords.size(); }
    int newErrorsCount() const { return m_newRecords.size(); }

    void clearErrors();

public slots:
    void addError(QSharedPointer<const HLErrorDescription> errDescr);
    void setErrorsViewed();

signals:
    // The tracker keeps ownership of errRec.
    void newErrorOccured(HLBgErrorRecord *errRec);
    void newErrorsCountChanged();
    void errorsCountChanged();
    // Holders of record pointers must let go of them in this signal, because the records are
    // deleted right after it.
    void errorsCleared();

private:
    // The lists own their records, and a record is in one of them at a time.
    QList<HLBgErrorRecord *> m_newRecords;
    QList<HLBgErrorRecord *> m_viewedRecords;
};

#endif // HLBGERRORRECORDSTRACKER_H
