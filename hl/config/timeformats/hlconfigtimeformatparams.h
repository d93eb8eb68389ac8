#ifndef HLCONFIGTIMEFORMATPARAMS_H
#define HLCONFIGTIMEFORMATPARAMS_H

#include "hl/config/hlconfigobject.h"

class HLTimeFormatPlugin;

// Parameters of one kind of time format, made by that kind's plugin. Stored as {"TypeKey": id, ...}.
class HLConfigTimeFormatParams : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTimeFormatParams(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigTimeFormatParams() override;

    virtual const HLTimeFormatPlugin *plugin() const = 0;
    virtual QString typeKey() const;
    // A new copy without QObject parent.
    virtual HLConfigTimeFormatParams *clone() const = 0;
    virtual bool isEqual(const HLConfigTimeFormatParams &other) const = 0;
    virtual void loadParams(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveParams(QJsonObject &json) = 0;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    static QString typeKeyFromJson(const QJsonObject &json);
};

#endif // HLCONFIGTIMEFORMATPARAMS_H
