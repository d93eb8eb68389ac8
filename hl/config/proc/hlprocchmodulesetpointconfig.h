#ifndef HLPROCCHMODULESETPOINTCONFIG_H
#define HLPROCCHMODULESETPOINTCONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

class HLConfigEventDescr;
class HLConfigSetpointCondition;
class HLConfigSetpointLevel;
class HLConfigSetpointLevelType;
class HLProcChModuleSetpointChannelConfig;
class HLProcChModuleSetpointConfig;

// One setpoint: an alarm level and its instance number; one event output per input channel whose events carry
// the level's severity. Its key is "setpoint_alarm<n>". Stored as "InstanceNum" and "Level" beside "Enabled".
class HLProcChModuleSetpointConfigParam : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    // A custom level of severity 0, the module's next instance number.
    explicit HLProcChModuleSetpointConfigParam(HLProcChModuleSetpointConfig *module);
    HLProcChModuleSetpointConfigParam(HLProcChModuleSetpointConfig *module, const HLConfigSetpointLevelType &type,
                                      int instanceNum);
    ~HLProcChModuleSetpointConfigParam() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    QString key() const override;
    // By ascending severity: a new setpoint goes after those of equal severity.
    bool orderedBefore(const HLConfigProcChModuleCalcParam *other) const override;
    // "Alarm: <level> (<severity>)".
    QString displayText() const override;
    QString displayName() const override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // "Level <type> (<severity>[ <custom name>])".
    QString detailsText() const;
    HLConfigSetpointLevel *level() const { return m_level; }
    HLConfigEventDescr *eventDescr() const { return m_eventDescr; }
    int instanceNum() const { return m_instanceNum; }

    static QString keyPrefix();

private:
    void connectLevel();

    HLConfigEventDescr *m_eventDescr;
    HLConfigSetpointLevel *m_level;
    int m_instanceNum;
};

// The condition of one setpoint for one channel. Stored as "InstanceNum" and "Condition".
class HLProcChModuleSetpointChannelParamConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLProcChModuleSetpointChannelParamConfig(HLProcChModuleSetpointChannelConfig *owner);
    ~HLProcChModuleSetpointChannelParamConfig() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    HLConfigSetpointCondition *condition() const { return m_condition; }
    int instanceNum() const { return m_instanceNum; }
    void bindParam(const HLProcChModuleSetpointConfigParam *param);
    // Copies condition when it differs from the current one.
    void setCondition(const HLConfigSetpointCondition &condition);

private:
    HLProcChModuleSetpointChannelConfig *m_owner;
    HLConfigSetpointCondition *m_condition;
    int m_instanceNum = 0;
};

// The conditions of one channel, one entry per setpoint found by instance number. Entries of numbers no
// setpoint holds (from a stored document) stay and are saved again; the entries of a removed setpoint are set
// aside, not saved, and come back when a setpoint of that number is added again (an undo). Stored in "Config"
// as "Params".
class HLProcChModuleSetpointChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModuleSetpointChannelConfig(const HLConfigChannelMappedPtr &ptr, HLProcChModuleSetpointConfig *module);
    ~HLProcChModuleSetpointChannelConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModuleSetpointConfig *module() const { return m_module; }
    const QList<HLProcChModuleSetpointChannelParamConfig *> &entries() const { return m_entries; }
    // The first entry of that number, or null (set-aside entries are not found).
    HLProcChModuleSetpointChannelParamConfig *paramEntry(int instanceNum) const;
    void addParamEntry(const HLProcChModuleSetpointConfigParam *param);
    // keep: the entry stays in the list (a module being loaded), else it is set aside.
    void removeParamEntry(const HLProcChModuleSetpointConfigParam *param, bool keep = false);
    // The highest instance number of an entry, set-aside ones included; -1 without entries.
    int highestInstanceNum() const;
    // The set-aside entries as stored, and taking them back: an entry whose setpoint came back meanwhile
    // loads its stored form, the others are set aside again (in place of an entry of that number no setpoint
    // holds).
    QList<QJsonObject> saveSetAside();
    void restoreSetAside(const QList<QJsonObject> &stored);

private:
    void appendEntry(HLProcChModuleSetpointChannelParamConfig *entry);

    HLProcChModuleSetpointConfig *m_module;
    QList<HLProcChModuleSetpointChannelParamConfig *> m_entries;
    QList<HLProcChModuleSetpointChannelParamConfig *> m_setAside;
};

// The conditions of every input channel, stored under "Setpoints".
class HLProcChModuleSetpointChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLProcChModuleSetpointChannelsConfig(HLProcChModuleSetpointConfig *module);
    ~HLProcChModuleSetpointChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override { return 1; }
    QString listKey() const override;

    HLProcChModuleSetpointChannelConfig *setpointConfig(const HLConfigChannel *ch) const;
    void addParam(HLProcChModuleSetpointConfigParam *param);
    void removeParam(HLProcChModuleSetpointConfigParam *param, bool keepEntries = false);
    const QList<HLProcChModuleSetpointConfigParam *> &params() const { return m_params; }
    // The highest instance number among the entries of channels not in the input (cached, set-aside ones
    // included); -1 without any.
    int highestCachedInstanceNum() const;
    // The set-aside entries of every channel, in the input or not, as stored by channel key, and taking them back
    // (into the module rebuilt after its removal, whose stored form holds none).
    QHash<QString, QList<QJsonObject>> saveSetAside();
    void restoreSetAside(const QHash<QString, QList<QJsonObject>> &stored);

    void loadConfig(const QJsonObject &json, AcqError &err) override;

private:
    // A channel's settings leave the list (its channel left the input): its set-aside entries are kept
    // by channel key, and go back to its settings when they return.
    void onConfigRemoved(HLConfigChannelMapped *cfg);
    void onConfigAppend(HLConfigChannelMapped *cfg);

    HLProcChModuleSetpointConfig *m_module;
    QList<HLProcChModuleSetpointConfigParam *> m_params;
    QHash<QString, QList<QJsonObject>> m_setAsideCache;
};

// The setpoint module ("proc_setpoint"): alarm events of analog input channels against up to twenty setpoints
// with per-channel conditions. A new module holds Alert (setpoint_alarm1) and Danger (setpoint_alarm0).
class HLProcChModuleSetpointConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleSetpointConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleSetpointConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;
    void onParamAppend(int pos, HLConfigProcChModuleCalcParam *param) override;
    void onParamRemove(HLConfigProcChModuleCalcParam *param) override;
    // A custom level needs a name; no two setpoints share a severity above 0 or a level name.
    void checkCalcParam(const HLConfigProcChModuleCalcParam *toCheck, const HLConfigProcChModuleCalcParam *param,
                        AcqError &err) const override;

    HLProcChModuleSetpointChannelsConfig *channelsConfig() const { return m_channels; }
    // One above every instance number held by a setpoint or by a channel's entry (set aside or stale, also of
    // a channel away from the input), so a new setpoint never inherits a condition; 0 when there is none.
    int nextInstanceNum() const;

private:
    HLProcChModuleSetpointChannelsConfig *m_channels = nullptr;
};

#endif // HLPROCCHMODULESETPOINTCONFIG_H
