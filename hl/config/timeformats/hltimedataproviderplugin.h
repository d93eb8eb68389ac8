#ifndef HLTIMEDATAPROVIDERPLUGIN_H
#define HLTIMEDATAPROVIDERPLUGIN_H

#include "acq/core/acqerror.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

class HLConfig;
class HLConfigTimeDataProviderSingleValue;

// One kind of time-data provider (one static instance per kind). This side covers what the configuration
// needs: its id, its name and its configuration.
class HLTimeDataProviderPlugin : public QObject
{
    Q_OBJECT
public:
    ~HLTimeDataProviderPlugin() override;

    virtual QString displayName() const = 0;
    virtual QString typeId() const = 0;
    // A new single-value configuration of this kind.
    virtual HLConfigTimeDataProviderSingleValue *createConfig(HLConfig *root, QObject *parent) const;

    // Value at interval end, value at interval start, value at experiment end.
    static QList<const HLTimeDataProviderPlugin *> plugins();
    static const HLTimeDataProviderPlugin *defaultPlugin();
    // The configuration of the kind named by "TypeKey" (searched in list, or in plugins() when list is
    // empty), created with parent owner and loaded from json; null for an unknown kind.
    static HLConfigTimeDataProviderSingleValue *configFromJson(const QJsonObject &json, HLConfig *root, QObject *owner,
                                                               const QList<const HLTimeDataProviderPlugin *> &list,
                                                               AcqError &err);

protected:
    HLTimeDataProviderPlugin() = default;
};

class HLDataProviderIntervalEndValuePlugin : public HLTimeDataProviderPlugin
{
    Q_OBJECT
public:
    static const HLDataProviderIntervalEndValuePlugin &instance();
    QString displayName() const override;
    QString typeId() const override;

private:
    HLDataProviderIntervalEndValuePlugin() = default;
};

class HLDataProviderIntervalStartValuePlugin : public HLTimeDataProviderPlugin
{
    Q_OBJECT
public:
    static const HLDataProviderIntervalStartValuePlugin &instance();
    QString displayName() const override;
    QString typeId() const override;

private:
    HLDataProviderIntervalStartValuePlugin() = default;
};

class HLDataProviderSessionEndValuePlugin : public HLTimeDataProviderPlugin
{
    Q_OBJECT
public:
    static const HLDataProviderSessionEndValuePlugin &instance();
    QString displayName() const override;
    QString typeId() const override;

private:
    HLDataProviderSessionEndValuePlugin() = default;
};

#endif // HLTIMEDATAPROVIDERPLUGIN_H
