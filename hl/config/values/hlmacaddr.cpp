/*
 * Converts MAC addresses between text and six bytes; input that does not parse yields an invalid
 * address, which prints as empty text.
 */
#include "hl/config/values/hlmacaddr.h"

#include <QStringList>

HLMacAddr HLMacAddr::fromText(const QString &text, QChar sep)
{
    HLMacAddr addr;
    const QStringList parts = text.split(sep);
    if (parts.size() != 6)
        return addr;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        // A group may have one digit: "a" parses as 10 and toText writes it as "0a".
        const uint v = parts.at(i).toUInt(&ok, 16);
        // A fresh object drops the bytes parsed so far, which operator== would compare.
        if (!ok || v > 255)
            return HLMacAddr();
        addr.m_bytes[size_t(i)] = quint8(v);
    }
    addr.m_valid = true;
    return addr;
}

HLMacAddr HLMacAddr::fromBytes(const std::array<quint8, 6> &bytes)
{
    HLMacAddr addr;
    addr.m_bytes = bytes;
    addr.m_valid = true;
    return addr;
}

QString HLMacAddr::toText(QChar sep) const
{
    if (!m_valid)
        return QString();
    QString text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text += sep;
        text += QStringLiteral("%1").arg(uint(m_bytes[size_t(i)]), 2, 16, QLatin1Char('0'));
    }
    return text;
}
