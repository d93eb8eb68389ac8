#ifndef HLADDRVERIFIERS_H
#define HLADDRVERIFIERS_H

#include "hl/config/values/hltextverifier.h"

// Dotted-decimal IPv4 addresses.
class HLIPv4AddrVerifier : public HLTextVerifier
{
public:
    bool check(const QString &text) const override { return isIpv4Address(text); }
};

// Six pairs of hexadecimal digits separated by the separator.
class HLMACAddrVerifier : public HLTextVerifier
{
public:
    explicit HLMACAddrVerifier(QChar separator = QLatin1Char(':'))
        : m_separator(separator)
    {}
    bool check(const QString &text) const override { return isMacAddress(text, m_separator); }
    QChar separator() const { return m_separator; }

private:
    QChar m_separator;
};

// Service instance names: at most 64 bytes in UTF-8.
class HLServiceInstNameVerifier : public HLTextVerifier
{
public:
    bool check(const QString &text) const override { return isServiceInstanceName(text); }
};

#endif // HLADDRVERIFIERS_H
