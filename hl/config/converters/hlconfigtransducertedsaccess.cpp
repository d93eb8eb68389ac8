/*
 * Keeps one stored on/off setting and marks the object modified only when its value really
 * changes.
 */
#include "hl/config/converters/hlconfigtransducertedsaccess.h"

#include <QJsonObject>

namespace {
QString readOnStartKey()
{
    return QStringLiteral("ReadOnStart");
}
} // namespace

HLConfigTransducerTEDSAccess::HLConfigTransducerTEDSAccess(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

// The copy shares the other's root but takes its parent from the caller.
HLConfigTransducerTEDSAccess::HLConfigTransducerTEDSAccess(const HLConfigTransducerTEDSAccess &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
    , m_readOnStart(other.m_readOnStart)
{}

void HLConfigTransducerTEDSAccess::loadConfig(const QJsonObject &json, AcqError &)
{
    // A missing or non-boolean value counts as false, so loading such an object switches off a
    // setting that was on.
    const QJsonValue v = json.value(readOnStartKey());
    const bool en = v.isBool() && v.toBool();
    if (en != m_readOnStart) {
        m_readOnStart = en;
        setModified();
    }
}

void HLConfigTransducerTEDSAccess::saveConfig(QJsonObject &json)
{
    json.insert(readOnStartKey(), m_readOnStart);
}

void HLConfigTransducerTEDSAccess::setReadTedsDataOnStart(bool en)
{
    if (en == m_readOnStart)
        return;
    m_readOnStart = en;
    setModified();
}
