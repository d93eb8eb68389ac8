/*
 * Stores the module buffer sizes for a crate server and carries them to and from JSON.
 * MBXServiceConfig owns one buffer item, saves it as a nested object under the item's key and
 * passes its change signal on to the base configuration. Both constructors create the item first
 * and then call attach(), which relies on it. The setters signal real changes alone.
 */
#include "acq/mbx/acqmbxserviceconfig.h"

#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {
const QLatin1String sendBufKey("SendBufSize");
const QLatin1String recvBufKey("RecvBufSize");
} // namespace

MBXServiceModuleBufConfig::MBXServiceModuleBufConfig(QObject *parent)
    : DeviceConfigIface(parent)
{}

// Qt objects cannot be copied, so the base is built anew and the values are taken over one by one;
// a new field has to be added here too or a clone loses it.
MBXServiceModuleBufConfig::MBXServiceModuleBufConfig(const MBXServiceModuleBufConfig &other)
    : DeviceConfigIface(nullptr)
    , m_enabled(other.m_enabled)
    , m_sendBufSize(other.m_sendBufSize)
    , m_recvBufSize(other.m_recvBufSize)
{}

QString MBXServiceModuleBufConfig::key() const
{
    return QStringLiteral("MbxdModulesBufs");
}

void MBXServiceModuleBufConfig::setEnabled(bool en)
{
    // Setting the same value again emits nothing, which keeps connected code from reacting in
    // circles.
    if (m_enabled == en)
        return;
    m_enabled = en;
    emit configChanged();
}

void MBXServiceModuleBufConfig::setSendBufSize(int words)
{
    if (m_sendBufSize == words)
        return;
    m_sendBufSize = words;
    emit configChanged();
}

void MBXServiceModuleBufConfig::setRecvBufSize(int words)
{
    if (m_recvBufSize == words)
        return;
    m_recvBufSize = words;
    emit configChanged();
}

void MBXServiceModuleBufConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::enabled()] = m_enabled;
    obj[sendBufKey] = m_sendBufSize;
    obj[recvBufKey] = m_recvBufSize;
}

void MBXServiceModuleBufConfig::protLoad(const QJsonObject &obj)
{
    // Fills the fields directly, without configChanged from the setters. A missing or wrongly
    // typed value gives disabled or the default size.
    m_enabled = obj.value(StdConfigKeys::enabled()).toBool(false);
    m_sendBufSize = obj.value(sendBufKey).toInt(defaultSendBufSize);
    m_recvBufSize = obj.value(recvBufKey).toInt(defaultRecvBufSize);
}

MBXServiceConfig::MBXServiceConfig(QObject *parent)
    : DeviceConfig(parent)
    , m_bufs(new MBXServiceModuleBufConfig(this))
{
    attach();
}

MBXServiceConfig::MBXServiceConfig(const MBXServiceConfig &other)
    : DeviceConfig(nullptr)
    , m_bufs(new MBXServiceModuleBufConfig(*other.m_bufs))
{
    // The copied item starts without a parent; from here on this configuration owns and deletes
    // it.
    m_bufs->setParent(this);
    attach();
}

// The buffer item is none of the function items the base collects, so it is stored and watched here.
void MBXServiceConfig::attach()
{
    init();
    m_bufs->setConfig(this);
    connect(m_bufs, &DeviceConfigItem::configChanged, this, &DeviceConfig::onModuleIfaceChanged);
}

QString MBXServiceConfig::typeName() const
{
    return typeNameText();
}

QString MBXServiceConfig::typeNameText()
{
    return QStringLiteral("MBXService");
}

DeviceConfig *MBXServiceConfig::clone() const
{
    return new MBXServiceConfig(*this);
}

void MBXServiceConfig::protSave(QJsonObject &obj) const
{
    QJsonObject sub;
    // Goes through the item's public save() into an object of its own, so its keys cannot clash
    // with others in obj.
    m_bufs->save(sub);
    obj[m_bufs->key()] = sub;
}

void MBXServiceConfig::protLoad(const QJsonObject &obj)
{
    // If the key is absent, toObject() gives an empty object, for which the item's protLoad()
    // falls back to its defaults.
    m_bufs->load(obj.value(m_bufs->key()).toObject());
}

} // namespace Acq
