/*
 * Declares a number with an independent on/off flag, both stored as JSON.
 */
#ifndef HLCONFIGOPTIONALVALUE_H
#define HLCONFIGOPTIONALVALUE_H

#include "hl/config/hlconfigobject.h"

// An on/off number: "Enabled" and "Value"; absent members load as the constructor's defaults.
class HLConfigOptionalValue : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigOptionalValue(HLConfig *root, bool defaultEnabled = false, double defaultValue = 0.0,
                          QObject *parent = nullptr);
    ~HLConfigOptionalValue() override;

    bool isEnabled() const { return m_enabled; }
    // Returns the number even when the flag is off, so callers must check isEnabled() themselves.
    double value() const { return m_value; }
    void setEnabled(bool enabled);
    void setValue(double value);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // The defaults are kept after construction because a load returns to them when a member is
    // missing.
    bool m_defaultEnabled;
    double m_defaultValue;
    bool m_enabled;
    double m_value;
};

#endif // HLCONFIGOPTIONALVALUE_H
