#ifndef HLMACADDR_H
#define HLMACADDR_H

#include <QChar>
#include <QString>

#include <array>

// A MAC address: six bytes and whether they are valid.
class HLMacAddr
{
public:
    HLMacAddr() = default;

    static HLMacAddr fromText(const QString &text, QChar sep);
    static HLMacAddr fromBytes(const std::array<quint8, 6> &bytes);

    bool isValid() const { return m_valid; }
    const std::array<quint8, 6> &bytes() const { return m_bytes; }
    // Lower-case hexadecimal pairs joined by sep; empty for an invalid address.
    QString toText(QChar sep) const;

    bool operator==(const HLMacAddr &other) const { return m_valid == other.m_valid && m_bytes == other.m_bytes; }
    bool operator!=(const HLMacAddr &other) const { return !(*this == other); }

private:
    bool m_valid = false;
    std::array<quint8, 6> m_bytes{};
};

#endif // HLMACADDR_H
