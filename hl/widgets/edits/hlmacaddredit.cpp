/*
 * Edits a MAC address as text in a fixed-pitch font, with conversion to and from HLMacAddr.
 */
#include "hl/widgets/edits/hlmacaddredit.h"

#include "hl/widgets/edits/hladdrverifiers.h"

HLMACAddrEdit::HLMACAddrEdit(QWidget *parent)
    : HLValidityIndicationLineEdit(parent)
{
    QFont f = font();
    f.setFamily(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    setFont(f);
    // The verifier, macAddress and setMacAddress must agree on the colon, or a set address would
    // count as invalid.
    setVerifier(new HLMACAddrVerifier(QLatin1Char(':')));
    checkText();
}

HLMacAddr HLMACAddrEdit::macAddress() const
{
    return HLMacAddr::fromText(text(), QLatin1Char(':'));
}

void HLMACAddrEdit::setMacAddress(const HLMacAddr &address)
{
    setText(address.toText(QLatin1Char(':')));
}
