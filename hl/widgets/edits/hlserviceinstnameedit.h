#ifndef HLSERVICEINSTNAMEEDIT_H
#define HLSERVICEINSTNAMEEDIT_H

#include "hl/widgets/edits/hlvalidityindicationlineedit.h"

// A service instance name edit: at most 64 bytes in UTF-8.
class HLServiceInstNameEdit : public HLValidityIndicationLineEdit
{
    Q_OBJECT
public:
    explicit HLServiceInstNameEdit(QWidget *parent = nullptr);
};

#endif // HLSERVICEINSTNAMEEDIT_H
