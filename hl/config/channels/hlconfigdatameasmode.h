#ifndef HLCONFIGDATAMEASMODE_H
#define HLCONFIGDATAMEASMODE_H

#include "hl/config/hlconfigobject.h"
#include "hl/core/hlpluginfamily.h"

#include <QList>

namespace Acq {
class Unit;
}
class HLDataSpecMeasModePlugin;

// A special measurement mode of a sensor's electrical interface. Stored as "TypeKey" and the mode's members.
class HLConfigDataSpecMeasMode : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigDataSpecMeasMode(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigDataSpecMeasMode() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual QString typeKey() const;
    virtual const HLDataSpecMeasModePlugin &plugin() const = 0;
    virtual bool hasValueRange() const;
    virtual double maxValue() const;
    virtual double minValue() const;
    virtual bool hasValueUnit() const;
    virtual const Acq::Unit &valueUnit() const;
    virtual void loadParams(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveParams(QJsonObject &json) = 0;

    static QString typeKeyFromJson(const QJsonObject &json);
};

// A kind of special measurement mode (one static instance per kind, listed in
// HLPluginFamily<HLDataSpecMeasModePlugin>). A folder above attaches the parameter editor by type id.
class HLDataSpecMeasModePlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLDataSpecMeasModePlugin() override;

    // A new mode with default parameters, without QObject parent. Called in the main thread while a
    // channel description is built or loaded; must not load the mode.
    virtual HLConfigDataSpecMeasMode *createModeConfig(HLConfig *root) const = 0;

    // The mode family's own names for displayName() and typeId().
    QString name() const { return displayName(); }
    QString id() const { return typeId(); }

    // The registered kinds in their fixed order (ICP only).
    static const QList<const HLDataSpecMeasModePlugin *> &plugins();
    // The mode of the first plugin of list whose id is the stored "TypeKey", loaded from json; null when
    // none has it.
    static HLConfigDataSpecMeasMode *createConfig(const QList<const HLDataSpecMeasModePlugin *> &list,
                                                  const QJsonObject &json, HLConfig *root, AcqError &err);
    static HLConfigDataSpecMeasMode *createConfig(const QJsonObject &json, HLConfig *root, AcqError &err);

    // Adds the built-in kinds to the family; called from hlConfigRegister().
    static void registerKinds();
    // Type id of the ICP mode.
    static QString icpId();

protected:
    HLDataSpecMeasModePlugin() = default;
};

// The ICP (IEPE) mode: a current-powered sensor with an AC voltage output of up to maxAmplitude volts.
class HLDataMeasModeICPConfig : public HLConfigDataSpecMeasMode
{
    Q_OBJECT
public:
    explicit HLDataMeasModeICPConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLDataMeasModeICPConfig() override;

    const HLDataSpecMeasModePlugin &plugin() const override;
    double maxValue() const override { return m_maxAmplitude; }
    double minValue() const override { return -m_maxAmplitude; }
    const Acq::Unit &valueUnit() const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

    bool tedsSupported() const { return m_tedsSupported; }
    double maxAmplitude() const { return m_maxAmplitude; }
    void setTedsSupported(bool supported);
    void setMaxAmplitude(double value);

private:
    bool m_tedsSupported = false;
    double m_maxAmplitude = 10.0;
};

#endif // HLCONFIGDATAMEASMODE_H
