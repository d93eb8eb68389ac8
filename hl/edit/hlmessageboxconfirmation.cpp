/*
 * Shows a confirmation request as a modal OK/Cancel box and hands the answer back to the request.
 */
#include "hl/edit/hlmessageboxconfirmation.h"

#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"

#include <QMessageBox>

HLMessageBoxConfirmation::HLMessageBoxConfirmation(QWidget *parent)
    : HLResponseRequestProcessor(parent)
    , m_parent(parent)
{}

void HLMessageBoxConfirmation::processRequest(HLResponseRequest *req)
{
    auto *confirmation = dynamic_cast<HLConfirmationRequest *>(req);
    if (!confirmation)
        return;
    HLOpProgressIndication *indication = HLOpProgressIndication::instance();
    // Keeps a progress dialog that is still hidden from popping up over the question.
    indication->blockIndication(true);
    const QMessageBox::StandardButton answer =
        HLMessageBox::information(m_parent.data(), confirmation->title(), confirmation->text(),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    // Closing the box without choosing OK counts as a cancel.
    if (answer == QMessageBox::Ok)
        confirmation->confirm();
    else
        confirmation->cancel();
    // Restarts the delay of a hidden dialog, now that the question is answered.
    indication->blockIndication(false);
}
