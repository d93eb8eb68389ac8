/*
 * Keeps the records of background errors in two lists, new and viewed. An error signal creates a
 * record, setErrorsViewed moves the new ones over, and clearErrors empties both lists. Signals go
 * out after the lists have changed, so a slot that asks for the counts gets the current ones.
 */
#include "hl/edit/hlbgerrorrecordstracker.h"

#include "hl/core/hlerrorindication.h"

HLBgErrorRecordsTracker::HLBgErrorRecordsTracker(const QList<HLErrorIndication *> &indications, QObject *parent)
    : QObject(parent)
{
    for (HLErrorIndication *indication : indications) {
        if (indication)
            connect(indication, &HLErrorIndication::error, this, &HLBgErrorRecordsTracker::addError);
    }
}

HLBgErrorRecordsTracker::~HLBgErrorRecordsTracker()
{
    clearErrors();
}

void HLBgErrorRecordsTracker::addError(QSharedPointer<const HLErrorDescription> errDescr)
{
    auto *record = new HLBgErrorRecord;
    record->description = errDescr;
    record->time = QDateTime::currentDateTime();
    m_newRecords.append(record);
    emit errorsCountChanged();
    emit newErrorsCountChanged();
    emit newErrorOccured(record);
}

void HLBgErrorRecordsTracker::setErrorsViewed()
{
    if (m_newRecords.isEmpty())
        return;
    for (HLBgErrorRecord *record : qAsConst(m_newRecords)) {
        record->isNew = false;
        // Only the pointer moves; the record stays the same object, so a table row that refers to
        // it remains valid.
        m_viewedRecords.append(record);
    }
    m_newRecords.clear();
    emit newErrorsCountChanged();
}

void HLBgErrorRecordsTracker::clearErrors()
{
    // The copy keeps the records reachable after the lists are emptied. They are deleted last, so
    // that directly connected views can drop their pointers on errorsCleared first.
    QList<HLBgErrorRecord *> records = m_newRecords + m_viewedRecords;
    const bool hadNew = !m_newRecords.isEmpty();
    m_newRecords.clear();
    m_viewedRecords.clear();
    if (!records.isEmpty())
        emit errorsCountChanged();
    if (hadNew)
        emit newErrorsCountChanged();
    emit errorsCleared();
    qDeleteAll(records);
}
