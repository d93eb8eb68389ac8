/*
 * Turns reported errors into critical message boxes; the messages pass through the two-argument
 * showCaptionError, which asks for the top window anew for each box.
 */
#include "hl/edit/hlerrormsgboxindicator.h"

#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmessagebox.h"

#include <QMessageBox>

HLErrorMsgBoxIndicator::HLErrorMsgBoxIndicator(const QList<HLErrorIndication *> &indications, QObject *parent)
    : QObject(parent)
{
    for (HLErrorIndication *indication : indications) {
        // Null entries are skipped, so the list may hold them.
        if (indication)
            connect(indication, &HLErrorIndication::error, this, &HLErrorMsgBoxIndicator::showError);
    }
}

void HLErrorMsgBoxIndicator::showError(QSharedPointer<const HLErrorDescription> errDescr)
{
    if (!errDescr)
        return;
    showCaptionError(errDescr->fullText());
}

void HLErrorMsgBoxIndicator::showErrorMsg(QString msg, AcqError err)
{
    // A success value has no failure to describe, so msg is shown alone; otherwise msg and err
    // form one description, whose full text is shown.
    if (err.isSuccess())
        showCaptionError(msg, tr("Error"));
    else
        showError(QSharedPointer<const HLErrorDescription>::create(msg, err));
}

void HLErrorMsgBoxIndicator::showCaptionError(QString text, QString caption)
{
    HLMessageBox::critical(HLMainWindowTracker::instance()->topWindow(), caption, text, QMessageBox::Ok);
}

void HLErrorMsgBoxIndicator::showCaptionError(QString text)
{
    showCaptionError(text, tr("Error"));
}
