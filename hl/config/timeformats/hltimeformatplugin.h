#ifndef HLTIMEFORMATPLUGIN_H
#define HLTIMEFORMATPLUGIN_H

#include "acq/core/acqerror.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

class HLConfig;
class HLConfigTimeFormatParams;

// One kind of time format (one static instance per kind). This side covers what the configuration needs:
// its id, its name and its parameters.
class HLTimeFormatPlugin : public QObject
{
    Q_OBJECT
public:
    ~HLTimeFormatPlugin() override;

    virtual QString displayName() const = 0;
    virtual QString typeId() const = 0;
    // New parameters of this kind with their defaults, without QObject parent.
    virtual HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const = 0;

    // Intervals count, relative time, absolute date and time; the first is the default kind.
    static QList<const HLTimeFormatPlugin *> plugins();

protected:
    HLTimeFormatPlugin() = default;
};

class HLTimeFormatIntervalsCountPlugin : public HLTimeFormatPlugin
{
    Q_OBJECT
public:
    static const HLTimeFormatIntervalsCountPlugin &instance();
    QString displayName() const override;
    QString typeId() const override;
    HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const override;

private:
    HLTimeFormatIntervalsCountPlugin() = default;
};

class HLTimeFormatRelativeTimePlugin : public HLTimeFormatPlugin
{
    Q_OBJECT
public:
    static const HLTimeFormatRelativeTimePlugin &instance();
    QString displayName() const override;
    QString typeId() const override;
    HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const override;

private:
    HLTimeFormatRelativeTimePlugin() = default;
};

class HLTimeFormatAbsDateTimePlugin : public HLTimeFormatPlugin
{
    Q_OBJECT
public:
    static const HLTimeFormatAbsDateTimePlugin &instance();
    QString displayName() const override;
    QString typeId() const override;
    HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const override;

private:
    HLTimeFormatAbsDateTimePlugin() = default;
};

class HLTimeFormatPlugins
{
public:
    // The first plugin of list with that type id, or null.
    static const HLTimeFormatPlugin *findPlugin(const QString &typeId, const QList<const HLTimeFormatPlugin *> &list);
    // Parameters of the kind named by "TypeKey", loaded from json; null when no plugin of list has that id.
    static HLConfigTimeFormatParams *configFromJson(const QJsonObject &json,
                                                    const QList<const HLTimeFormatPlugin *> &list, HLConfig *root,
                                                    AcqError &err);
};

#endif // HLTIMEFORMATPLUGIN_H
