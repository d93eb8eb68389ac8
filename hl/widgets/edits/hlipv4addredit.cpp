/*
 * Checks typed IPv4 addresses in two stages, first the dotted form of the text and then an
 * optional test of the parsed address, and converts between text and QHostAddress.
 */
#include "hl/widgets/edits/hlipv4addredit.h"

#include "hl/widgets/edits/hladdrverifiers.h"

namespace {
// QHostAddress refuses parts with leading zeros; the edit reads every part as a decimal number (010 is 10).
QHostAddress parseDecimal(const QString &text)
{
    if (!HLTextVerifier::isIpv4Address(text))
        return QHostAddress();
    quint32 ip = 0;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (const QString &part : parts)
        ip = (ip << 8) | quint32(part.toUInt());
    return QHostAddress(ip);
}
} // namespace

HLIPv4AddrEdit::HLIPv4AddrEdit(QWidget *parent)
    : HLValidityIndicationLineEdit(parent)
{
    setVerifier(new HLIPv4AddrVerifier);
    checkText();
}

HLIPv4AddrEdit::~HLIPv4AddrEdit() = default;

QHostAddress HLIPv4AddrEdit::address() const
{
    return isValid() ? parseDecimal(text()) : QHostAddress();
}

void HLIPv4AddrEdit::setAddress(const QHostAddress &address)
{
    setText(address.toString());
}

void HLIPv4AddrEdit::setAdditionalVerifier(HLHostAddrVerifier *verifier)
{
    // reset deletes the previous verifier, and null removes the extra test. The text has not
    // changed, so it must be checked again explicitly.
    m_extraVerifier.reset(verifier);
    checkText();
}

bool HLIPv4AddrEdit::isTextValid(const QString &text) const
{
    // The extra verifier sees only text that passed the base test.
    if (!HLValidityIndicationLineEdit::isTextValid(text))
        return false;
    return !m_extraVerifier || m_extraVerifier->check(parseDecimal(text));
}
