/*
 * Sets up root and parent for configuration objects and forwards the stored-item hooks to
 * loadConfig and saveConfig.
 */
#include "hl/config/hlconfigobject.h"

#include "hl/config/hlconfig.h"

HLConfigObject::HLConfigObject(HLConfig *root, QObject *parent)
    : HLStoredObject(parent ? parent : root)
    , HLConfigRef(root)
{}

// The tag is needed because a null parent in the other constructor means the root.
HLConfigObject::HLConfigObject(HLConfig *root, Unparented)
    : HLStoredObject(nullptr)
    , HLConfigRef(root)
{}

HLConfigObject::~HLConfigObject() = default;

QString HLConfigObject::objectTitle() const
{
    return QString();
}

void HLConfigObject::protLoad(const QJsonObject &obj, AcqError &err)
{
    loadConfig(obj, err);
}

void HLConfigObject::protSave(QJsonObject &obj)
{
    saveConfig(obj);
}
