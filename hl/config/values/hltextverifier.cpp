/*
 * Checks the form of address texts character by character or by encoded size, without looking
 * anything up.
 */
#include "hl/config/values/hltextverifier.h"

#include <QStringList>

HLTextVerifier::~HLTextVerifier() = default;
HLHostAddrVerifier::~HLHostAddrVerifier() = default;

namespace {
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

bool HLTextVerifier::isIpv4Address(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        // Three digits at most keep v within 999, so it cannot overflow; empty parts as in
        // "1..2.3" fail here.
        if (p.isEmpty() || p.size() > 3)
            return false;
        int v = 0;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            v = v * 10 + (c.unicode() - '0');
        }
        if (v > 255)
            return false;
    }
    return true;
}

bool HLTextVerifier::isMacAddress(const QString &text, QChar sep)
{
    // Six pairs and five separators make 17 characters.
    if (text.size() != 17)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        // Separators belong at indexes 2, 5, 8, 11 and 14.
        const bool sepPos = i % 3 == 2;
        if (sepPos ? text.at(i) != sep : !isHexDigit(text.at(i)))
            return false;
    }
    return true;
}

bool HLTextVerifier::isServiceInstanceName(const QString &text)
{
    // Bytes count, not characters: 33 letters of two bytes each take 66 and fail, while an empty
    // text passes.
    return text.toUtf8().size() <= 64;
}
