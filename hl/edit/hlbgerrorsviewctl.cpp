/*
 * Owns the error tracker together with the dialog it opens, and passes the tracker's count signals
 * on to its own listeners. A new error leads to startView, which opens a dialog or leaves the open
 * one to show the record through its model.
 */
#include "hl/edit/hlbgerrorsviewctl.h"

#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlbgerrorsviewdialog.h"
#include "hl/edit/hlmainwindowtracker.h"

// The tracker gets no QObject parent because the shared pointer deletes it; a parent would delete
// it as well.
HLBgErrorsViewCtl::HLBgErrorsViewCtl(const QList<HLErrorIndication *> &indications, QObject *parent)
    : QObject(parent)
    , m_tracker(new HLBgErrorRecordsTracker(indications))
{
    connect(m_tracker.data(), &HLBgErrorRecordsTracker::newErrorOccured, this, &HLBgErrorsViewCtl::startView);
    connect(m_tracker.data(), &HLBgErrorRecordsTracker::errorsCountChanged, this,
            &HLBgErrorsViewCtl::errorsCountChanged);
    connect(m_tracker.data(), &HLBgErrorRecordsTracker::newErrorsCountChanged, this,
            &HLBgErrorsViewCtl::newErrorsCountChanged);
}

HLBgErrorsViewCtl::~HLBgErrorsViewCtl()
{
    m_tracker->disconnect(this);
}

int HLBgErrorsViewCtl::errorsCount() const
{
    return m_tracker->errorsCount();
}

void HLBgErrorsViewCtl::startView()
{
    // The QPointer turns null when the dialog is destroyed, so the next error after that opens a
    // fresh one.
    if (m_dialog)
        return;
    auto *dialog = new HLBgErrorsViewDialog(HLMainWindowTracker::instance()->topWindow(), m_tracker);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void HLBgErrorsViewCtl::clearErrors()
{
    m_tracker->clearErrors();
}
