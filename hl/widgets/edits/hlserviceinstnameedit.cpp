/*
 * Checks a service instance name by giving the validity line edit its verifier at construction.
 */
#include "hl/widgets/edits/hlserviceinstnameedit.h"

#include "hl/widgets/edits/hladdrverifiers.h"

HLServiceInstNameEdit::HLServiceInstNameEdit(QWidget *parent)
    : HLValidityIndicationLineEdit(parent)
{
    setVerifier(new HLServiceInstNameVerifier);
    checkText();
}
