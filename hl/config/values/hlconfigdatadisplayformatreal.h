#ifndef HLCONFIGDATADISPLAYFORMATREAL_H
#define HLCONFIGDATADISPLAYFORMATREAL_H

#include "hl/config/values/hlconfigdecimalpointsymbols.h"
#include "hl/config/hlconfigobject.h"
#include "hl/config/values/hlconfigrealvalueformattypes.h"

// How a real number is shown: notation, precision and, when used, the decimal point symbol.
class HLConfigDataDisplayFormatReal : public HLConfigObject
{
    Q_OBJECT
public:
    // Precisions outside this range (documents may hold any number) are clamped into it.
    static constexpr int minPrecision = 0;
    static constexpr int maxPrecision = 99;

    HLConfigDataDisplayFormatReal(HLConfig *root, const HLConfigRealValueFormatType &defaultFmtType,
                                  int defaultPrecision, bool decPointUsed, QObject *parent = nullptr);
    // Fixed notation, precision 3, decimal point used.
    explicit HLConfigDataDisplayFormatReal(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigDataDisplayFormatReal() override;

    int precision() const { return m_precision; }
    const HLConfigRealValueFormatType &fmtType() const { return *m_fmtType; }
    const HLConfigDecimalPointSymbol &decPointSym() const { return *m_decPoint; }
    bool isDecPointUsed() const { return m_decPointUsed; }

    void setPrecision(int precision);
    void setFmtType(const HLConfigRealValueFormatType &type);
    void setDecPointSym(const HLConfigDecimalPointSymbol &sym);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    const HLConfigRealValueFormatType *m_defaultFmtType;
    int m_defaultPrecision;
    bool m_decPointUsed;
    int m_precision;
    const HLConfigRealValueFormatType *m_fmtType;
    const HLConfigDecimalPointSymbol *m_decPoint;
};

// A real format that may also show the unit after the value ("UnitDisplay" {"Enabled"}).
class HLConfigDataDisplayFormatRealMeas : public HLConfigDataDisplayFormatReal
{
    Q_OBJECT
public:
    explicit HLConfigDataDisplayFormatRealMeas(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigDataDisplayFormatRealMeas() override;

    bool isUnitDispEn() const { return m_unitDispEn; }
    void setUnitDispEn(bool en);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_unitDispEn = false;
};

// The display format of a channel's values; its real-number format is stored as "Analog".
class HLConfigChannelValueDisplayFormat : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelValueDisplayFormat(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelValueDisplayFormat() override;

    HLConfigDataDisplayFormatRealMeas *analogFormat() const { return m_analog; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigDataDisplayFormatRealMeas *m_analog;
};

#endif // HLCONFIGDATADISPLAYFORMATREAL_H
