#ifndef HLTEXTVERIFIER_H
#define HLTEXTVERIFIER_H

#include <QChar>
#include <QHostAddress>
#include <QString>

// A check of a text typed into an address editor; also home of the address text checks they share.
class HLTextVerifier
{
public:
    virtual ~HLTextVerifier();
    virtual bool check(const QString &text) const = 0;

    // Four decimal parts of one to three digits, 0 to 255 each, separated by single points.
    static bool isIpv4Address(const QString &text);
    // Six groups of two hexadecimal digits separated by sep.
    static bool isMacAddress(const QString &text, QChar sep);
    // At most 64 bytes in UTF-8.
    static bool isServiceInstanceName(const QString &text);
};

// A check of a host address.
class HLHostAddrVerifier
{
public:
    virtual ~HLHostAddrVerifier();
    virtual bool check(const QHostAddress &addr) const = 0;
};

// Accepts exactly the multicast addresses.
class HLHostAddrIsMcastVerifier : public HLHostAddrVerifier
{
public:
    bool check(const QHostAddress &addr) const override { return addr.isMulticast(); }
};

#endif // HLTEXTVERIFIER_H
