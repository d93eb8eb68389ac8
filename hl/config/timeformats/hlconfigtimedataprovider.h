#ifndef HLCONFIGTIMEDATAPROVIDER_H
#define HLCONFIGTIMEDATAPROVIDER_H

#include "hl/config/hlconfigobject.h"

class HLTimeDataProviderPlugin;

// Configuration of a time-data provider, tied to the plugin of its kind; stored as {"TypeKey": id, ...}.
class HLConfigTimeDataProvider : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigTimeDataProvider(HLConfig *root, const HLTimeDataProviderPlugin *plugin, QObject *parent = nullptr);
    ~HLConfigTimeDataProvider() override;

    virtual const HLTimeDataProviderPlugin *plugin() const;
    virtual QString typeKey() const;
    virtual void loadParams(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveParams(QJsonObject &json) = 0;
    virtual bool paramsEqual(const HLConfigTimeDataProvider &other) const = 0;

    // Same kind and equal parameters.
    bool isEqual(const HLConfigTimeDataProvider &other) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    static QString typeKeyFromJson(const QJsonObject &json);

private:
    const HLTimeDataProviderPlugin *m_plugin;
};

// A provider that delivers one value, optionally interpolated: "Interpolation" {"En": bool}.
class HLConfigTimeDataProviderSingleValue : public HLConfigTimeDataProvider
{
    Q_OBJECT
public:
    HLConfigTimeDataProviderSingleValue(HLConfig *root, const HLTimeDataProviderPlugin *plugin,
                                        QObject *parent = nullptr);
    ~HLConfigTimeDataProviderSingleValue() override;

    bool interpolationEn() const { return m_interpolationEn; }
    // Stores the flag only; the owner marks itself modified.
    void setInterpolationEn(bool en);

    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;
    bool paramsEqual(const HLConfigTimeDataProvider &other) const override;

private:
    bool m_interpolationEn = false;
};

#endif // HLCONFIGTIMEDATAPROVIDER_H
