#ifndef HLCONFIGTIMEFORMAT_H
#define HLCONFIGTIMEFORMAT_H

#include "hl/config/timeformats/hlconfigtimeformatparams.h"
#include "hl/config/timeformats/hltimeformatplugin.h"

// The chosen kind of time format with its parameters (never null).
class HLConfigTimeFormat : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigTimeFormat(HLConfig *root, const HLTimeFormatPlugin *plugin, QObject *parent = nullptr);
    // The first kind of the registry.
    explicit HLConfigTimeFormat(HLConfig *root, QObject *parent = nullptr);
    // Parameters cloned from other's.
    HLConfigTimeFormat(const HLConfigTimeFormat &other, QObject *parent = nullptr);
    ~HLConfigTimeFormat() override;

    HLConfigTimeFormat &operator=(const HLConfigTimeFormat &other);
    bool operator==(const HLConfigTimeFormat &other) const;
    bool operator!=(const HLConfigTimeFormat &other) const { return !(*this == other); }

    // The kinds this format may take, in the order offered.
    virtual QList<const HLTimeFormatPlugin *> availablePlugins() const;

    const HLTimeFormatPlugin *currentType() const { return m_params->plugin(); }
    HLConfigTimeFormatParams *params() const { return m_params; }

    // An unknown or unavailable "TypeKey" gives fresh parameters of the first available kind.
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    // Fresh parameters of that kind; nothing for an id that is not available or already current.
    void setFormatType(QString type);

private:
    void replaceParams(HLConfigTimeFormatParams *params);

    HLConfigTimeFormatParams *m_params = nullptr;
};

// Offers relative time and intervals count; intervals count by default.
class HLConfigIntervalTimeFormat : public HLConfigTimeFormat
{
    Q_OBJECT
public:
    explicit HLConfigIntervalTimeFormat(HLConfig *root, QObject *parent = nullptr);
    HLConfigIntervalTimeFormat(const HLConfigIntervalTimeFormat &other, QObject *parent = nullptr);
    ~HLConfigIntervalTimeFormat() override;
    QList<const HLTimeFormatPlugin *> availablePlugins() const override;
};

// Offers intervals count only.
class HLConfigTimeOptionalLenFormat : public HLConfigTimeFormat
{
    Q_OBJECT
public:
    explicit HLConfigTimeOptionalLenFormat(HLConfig *root, QObject *parent = nullptr);
    HLConfigTimeOptionalLenFormat(const HLConfigTimeOptionalLenFormat &other, QObject *parent = nullptr);
    ~HLConfigTimeOptionalLenFormat() override;
    QList<const HLTimeFormatPlugin *> availablePlugins() const override;
};

#endif // HLCONFIGTIMEFORMAT_H
