#ifndef HLBGERRORSVIEWCTL_H
#define HLBGERRORSVIEWCTL_H

#include "hl/edit/hlbgerrorsviewdialog.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class HLErrorIndication;
class HLBgErrorRecordsTracker;

// Collects the errors of background work and opens the errors view when a new one arrives.
class HLBgErrorsViewCtl : public QObject
{
    Q_OBJECT
public:
    explicit HLBgErrorsViewCtl(const QList<HLErrorIndication *> &indications, QObject *parent = nullptr);
    ~HLBgErrorsViewCtl() override;

    int errorsCount() const;
    HLBgErrorRecordsTracker *tracker() const { return m_tracker.data(); }
    // The open errors dialog, or null.
    HLBgErrorsViewDialog *dialog() const { return m_dialog.data(); }

public slots:
    void startView();
    void clearErrors();

signals:
    void errorsCountChanged();
    void newErrorsCountChanged();

private:
    QSharedPointer<HLBgErrorRecordsTracker> m_tracker;
    QPointer<HLBgErrorsViewDialog> m_dialog;
};

#endif // HLBGERRORSVIEWCTL_H
