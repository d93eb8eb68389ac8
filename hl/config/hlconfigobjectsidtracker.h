#ifndef HLCONFIGOBJECTSIDTRACKER_H
#define HLCONFIGOBJECTSIDTRACKER_H

#include "hl/config/hlconfigmodule.h"
#include "hl/core/hlobjectinstanceidtracker.h"

// The id registry module: the instance-id tracker of one scope, stored under "ObjectsIDRegister".
class HLConfigObjectsIDTracker : public HLConfigModuleObject
{
    Q_OBJECT
public:
    HLConfigObjectsIDTracker(HLConfig *root, const QString &scope);
    ~HLConfigObjectsIDTracker() override;

    static QString staticModuleName();

    QString moduleName() const override;
    void reset() override;

    HLObjectInstanceIDTracker &tracker() { return m_tracker; }
    const HLObjectInstanceIDTracker &tracker() const { return m_tracker; }
    const QString &scope() const { return m_tracker.scope(); }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLObjectInstanceIDTracker m_tracker;
};

#endif // HLCONFIGOBJECTSIDTRACKER_H
