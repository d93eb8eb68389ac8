#ifndef HLCONFIGOPTIONALTEXTVALUE_H
#define HLCONFIGOPTIONALTEXTVALUE_H

#include "hl/config/values/hlconfigtextvalue.h"

// A text that can be switched off: "Text" and "Enabled" (absent: the constructor's default).
class HLConfigOptionalTextValue : public HLConfigTextValue
{
    Q_OBJECT
public:
    HLConfigOptionalTextValue(HLConfig *root, bool defaultEnabled = false, const QString &defaultText = QString(),
                              QObject *parent = nullptr);
    ~HLConfigOptionalTextValue() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_defaultEnabled;
    bool m_enabled;
};

#endif // HLCONFIGOPTIONALTEXTVALUE_H
