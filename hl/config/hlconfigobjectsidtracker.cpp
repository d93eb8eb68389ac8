#include "hl/config/hlconfigobjectsidtracker.h"

HLConfigObjectsIDTracker::HLConfigObjectsIDTracker(HLConfig *root, const QString &scope)
    : HLConfigModuleObject(root)
    , m_tracker(scope)
{}

HLConfigObjectsIDTracker::~HLConfigObjectsIDTracker() = default;

QString HLConfigObjectsIDTracker::staticModuleName()
{
    return QStringLiteral("ObjectsIDRegister");
}

QString HLConfigObjectsIDTracker::moduleName() const
{
    return staticModuleName();
}

void HLConfigObjectsIDTracker::reset()
{
    m_tracker.clear();
}

void HLConfigObjectsIDTracker::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_tracker.load(json, err);
}

void HLConfigObjectsIDTracker::saveConfig(QJsonObject &json)
{
    m_tracker.save(json);
}
