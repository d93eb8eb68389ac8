#ifndef HLCONFIGEXECCTL_H
#define HLCONFIGEXECCTL_H

#include "hl/config/hlconfigmodule.h"

class HLConfigEventPtr;
class HLConfigEventType;
class HLConfigInputSingleChannel;

// The events the system itself raises; so far "Experiment session is running", which exists in the events
// module only while it is enabled. Stored as "SessionRunEn".
class HLConfigSysEvents : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigSysEvents(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigSysEvents() override;

    static const HLConfigEventType &evtTypeRunning();

    QString objectTitle() const override;
    bool sessionRunEventEnabled() const;
    // Enabling takes the event of the events module that has its fixed id, or makes it there; disabling
    // takes it out of the events module (which keeps its settings until the next load).
    void setSessionRunEnabled(bool en);
    HLConfigEventPtr *sessionRunEvent() const { return m_sessionRun; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigEventPtr *m_sessionRun;
};

// The execution control module ("ConfigExecCtl"): the event channel that asks a running experiment to stop
// and the system events. Stored as "Stop" {"Request" {"Input"}} and "Events".
class HLConfigExecCtl : public HLConfigModuleObject
{
    Q_OBJECT
public:
    explicit HLConfigExecCtl(HLConfig *root);
    ~HLConfigExecCtl() override;

    // The module of a configuration, or null.
    static HLConfigExecCtl *fromRoot(HLConfig *root);

    QString moduleName() const override;
    // Makes the stop input over the channels module's event channels and the system events.
    void init() override;
    void reset() override;

    // Null before init or without a channels module.
    HLConfigInputSingleChannel *stopRequestInput() const { return m_stopInput; }
    HLConfigSysEvents *sysEvents() const { return m_sysEvents; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigInputSingleChannel *m_stopInput = nullptr;
    HLConfigSysEvents *m_sysEvents = nullptr;
};

#endif // HLCONFIGEXECCTL_H
