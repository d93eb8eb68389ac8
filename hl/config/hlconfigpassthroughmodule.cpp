#include "hl/config/hlconfigpassthroughmodule.h"

HLConfigPassThroughModule::HLConfigPassThroughModule(HLConfig *root, const QString &moduleName, bool stored)
    : HLConfigModuleObject(root)
    , m_moduleName(moduleName)
    , m_stored(stored)
{
    setObjectName(moduleName);
}

HLConfigPassThroughModule::~HLConfigPassThroughModule() = default;

void HLConfigPassThroughModule::reset()
{
    m_json = QJsonObject();
}

HLStoredObject *HLConfigPassThroughModule::storedObject()
{
    return m_stored ? this : nullptr;
}

void HLConfigPassThroughModule::loadConfig(const QJsonObject &json, AcqError &)
{
    m_json = json;
}

void HLConfigPassThroughModule::saveConfig(QJsonObject &json)
{
    for (auto it = m_json.constBegin(); it != m_json.constEnd(); ++it)
        json.insert(it.key(), it.value());
}
