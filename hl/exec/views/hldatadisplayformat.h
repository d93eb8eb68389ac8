#ifndef HLDATADISPLAYFORMAT_H
#define HLDATADISPLAYFORMAT_H

#include <QString>

#include <memory>

class HLChannelDataValue;
class HLConfigChannel;
class HLConfigChannelValueDisplayFormat;
class HLConfigDataDisplayFormatReal;
class HLConfigDataDisplayFormatRealMeas;

namespace Acq {
class Unit;
}

// Shows one channel value as text.
class HLDataDisplayFormat
{
public:
    virtual ~HLDataDisplayFormat();
    // Called on the thread that shows the value; must not block.
    virtual QString text(const HLChannelDataValue &value) const = 0;

    // The format of a channel's values: real with the channel's unit for analog channels, integer for
    // discrete, event and sync-mark channels, general for the others.
    static std::unique_ptr<HLDataDisplayFormat> create(const HLConfigChannelValueDisplayFormat &config,
                                                       const HLConfigChannel &channel);
};

// A decimal int32: reals and times (in seconds) truncated toward zero; a real or time without an int32 form (NaN,
// infinite, out of range) shows the smallest int32, -2147483648. Integers and counters as they are, booleans as 1
// or 0, no value as 0.
class HLDataDisplayFormatInt final : public HLDataDisplayFormat
{
public:
    QString text(const HLChannelDataValue &value) const override;
};

// 'g' with 6 digits.
class HLDataDisplayFormatString final : public HLDataDisplayFormat
{
public:
    QString text(const HLChannelDataValue &value) const override;
};

// A real number in a notation ('e', 'f', 'g') and precision, with a decimal symbol of its own.
class HLDataDisplayFormatReal : public HLDataDisplayFormat
{
public:
    explicit HLDataDisplayFormatReal(const HLConfigDataDisplayFormatReal &config);
    // An empty symbol: the system locale's decimal point.
    HLDataDisplayFormatReal(int precision, char format, const QString &decimalSymbol);

    QString text(const HLChannelDataValue &value) const override;
    // Called by text with the value in double; no lock held.
    virtual QString formatReal(double value) const;

    char format() const { return m_format; }
    int precision() const { return m_precision; }
    // Empty when the period is kept.
    const QString &decimalSymbol() const { return m_symbol; }

private:
    char m_format;
    int m_precision;
    QString m_symbol;
};

// A real format followed by the unit's symbol when the configuration shows units.
class HLDataDisplayFormatRealMeas final : public HLDataDisplayFormatReal
{
public:
    HLDataDisplayFormatRealMeas(const HLConfigDataDisplayFormatRealMeas &config, const Acq::Unit *unit);

    QString formatReal(double value) const override;
    const Acq::Unit *unit() const { return m_unit; }

private:
    const Acq::Unit *m_unit = nullptr;
};

#endif // HLDATADISPLAYFORMAT_H
