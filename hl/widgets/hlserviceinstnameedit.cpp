/*
 * A line edit that checks its text with an HLServiceInstNameVerifier from construction on.
 */
#include "hl/widgets/hlserviceinstnameedit.h"

#include "hl/widgets/hladdrverifiers.h"

HLServiceInstNameEdit::HLServiceInstNameEdit(QWidget *parent)
    : HLValidityIndicationLineEdit(parent)
{
    setVerifier(new HLServiceInstNameVerifier);
    checkText();
}
