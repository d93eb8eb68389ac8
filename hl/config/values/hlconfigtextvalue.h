/*
 * Declares a stored text that other values can extend.
 */
#ifndef HLCONFIGTEXTVALUE_H
#define HLCONFIGTEXTVALUE_H

#include "hl/config/hlconfigobject.h"

// One text, stored as "Text" (absent on load: empty).
class HLConfigTextValue : public HLConfigObject
{
    Q_OBJECT
public:
    // defaultText is just the starting text, not a fallback for loading.
    HLConfigTextValue(HLConfig *root, const QString &defaultText = QString(), QObject *parent = nullptr);
    ~HLConfigTextValue() override;

    // Refers to the member itself, so a held reference sees later changes.
    const QString &text() const { return m_text; }
    void setText(const QString &text);

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    QString m_text;
};

#endif // HLCONFIGTEXTVALUE_H
