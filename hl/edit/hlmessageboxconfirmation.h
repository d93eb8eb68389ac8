#ifndef HLMESSAGEBOXCONFIRMATION_H
#define HLMESSAGEBOXCONFIRMATION_H

#include "hl/core/hlresponserequest.h"

#include <QPointer>
#include <QWidget>

// Answers the OK/Cancel questions of worker threads with a message box in the GUI thread.
class HLMessageBoxConfirmation : public HLResponseRequestProcessor
{
    Q_OBJECT
public:
    explicit HLMessageBoxConfirmation(QWidget *parent = nullptr);

protected:
    // Handles HLConfirmationRequest only; other requests stay unanswered.
    void processRequest(HLResponseRequest *req) override;

private:
    QPointer<QWidget> m_parent;
};

#endif // HLMESSAGEBOXCONFIRMATION_H
