/*
 * Validates an address in two steps, the text first and then, if an additional verifier is set,
 * the parsed address.
 */
#include "hl/widgets/hlipv4addredit.h"

#include "hl/widgets/hladdrverifiers.h"

HLIPv4AddrEdit::HLIPv4AddrEdit(QWidget *parent)
    : HLValidityIndicationLineEdit(parent)
{
    setVerifier(new HLIPv4AddrVerifier);
    checkText();
}

HLIPv4AddrEdit::~HLIPv4AddrEdit() = default;

QHostAddress HLIPv4AddrEdit::address() const
{
    // Invalid text gives a null address, not a partly parsed one.
    return isValid() ? QHostAddress(text()) : QHostAddress();
}

void HLIPv4AddrEdit::setAddress(const QHostAddress &address)
{
    setText(address.toString());
}

void HLIPv4AddrEdit::setAdditionalVerifier(HLHostAddrVerifier *verifier)
{
    m_extraVerifier.reset(verifier);
    // The new verifier may judge the unchanged text differently.
    checkText();
}

bool HLIPv4AddrEdit::isTextValid(const QString &text) const
{
    if (!HLValidityIndicationLineEdit::isTextValid(text))
        return false;
    // Reached only by text that passed the first step.
    return !m_extraVerifier || m_extraVerifier->check(QHostAddress(text));
}
