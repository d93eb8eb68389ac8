#ifndef HLMACADDREDIT_H
#define HLMACADDREDIT_H

#include "hl/config/values/hlmacaddr.h"
#include "hl/widgets/edits/hlvalidityindicationlineedit.h"

// A MAC address edit (pairs separated by ':') in a monospace font.
class HLMACAddrEdit : public HLValidityIndicationLineEdit
{
    Q_OBJECT
public:
    explicit HLMACAddrEdit(QWidget *parent = nullptr);

    // Not valid unless the text holds six hexadecimal pairs.
    HLMacAddr macAddress() const;
    void setMacAddress(const HLMacAddr &address);
};

#endif // HLMACADDREDIT_H
