/*
 * Loads and saves the storage write settings as JSON and passes every change on as a modification
 * of the whole object. The start delay and the two length limits are child objects that load and
 * save themselves; this code only decides where they sit: the delay inside the WriteOnStart
 * object, the limits beside it. Loading sets the start flag directly, without marking the object
 * modified.
 */
#include "hl/storage/hlconfigstoragewritectrl.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"

namespace {
QString keyWriteOnStart()
{
    return QStringLiteral("WriteOnStart");
}
QString keyDelay()
{
    return HLConfigKeys::delay();
}
QString keyMaxBlockLen()
{
    return QStringLiteral("MaxBlockLen");
}
QString keyMaxSessionLen()
{
    return QStringLiteral("MaxSessionLen");
}
QString keyOldEnabledOnStart()
{
    return QStringLiteral("IsEnabledOnStart");
}
} // namespace

HLConfigStorageWriteCtrl::HLConfigStorageWriteCtrl(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_delay(new HLConfigTimeOptionalLen(root, HLRelTime::fromMs(1000), false, this))
    , m_maxBlockLen(new HLConfigTimeOptionalLen(root, HLRelTime::fromMs(10000), false, this))
    , m_maxSessionLen(new HLConfigTimeOptionalLen(root, HLRelTime::fromMs(60000), false, this))
{
    // Callers edit the children through the pointers the accessors hand out, so this signal is
    // what carries such an edit to the parent object.
    for (HLConfigTimeOptionalLen *len : {m_delay, m_maxBlockLen, m_maxSessionLen})
        connect(len, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigStorageWriteCtrl::~HLConfigStorageWriteCtrl() = default;

void HLConfigStorageWriteCtrl::setWriteOnStart(bool en)
{
    // Setting the value it already has must not mark the configuration as modified.
    if (m_writeOnStart == en)
        return;
    m_writeOnStart = en;
    setModified();
}

bool HLConfigStorageWriteCtrl::startsImmediately() const
{
    // A disabled delay counts as none, whatever its length: 1000 ms disabled gives true, 1000 ms
    // enabled gives false, 0 ms enabled gives true.
    return m_writeOnStart && (!m_delay->isEnabled() || m_delay->lenValue().fractCnt() <= 0);
}

void HLConfigStorageWriteCtrl::loadConfig(const QJsonObject &json, AcqError &err)
{
    if (json.contains(keyWriteOnStart())) {
        const QJsonObject wos = json.value(keyWriteOnStart()).toObject();
        // A missing flag reads as true, and so does a WriteOnStart that is not an object, since
        // toObject then yields an empty one.
        m_writeOnStart = wos.value(HLConfigKeys::enabled()).toBool(true);
        loadChild(wos, m_delay, keyDelay(), err);
    } else {
        // The flat key carries no delay, so m_delay keeps its present value; with neither key the
        // flag becomes true.
        m_writeOnStart = json.value(keyOldEnabledOnStart()).toBool(true);
    }
    // An absent limit keeps the value it has; it is not set back to its default.
    if (json.contains(keyMaxBlockLen()))
        loadChild(json, m_maxBlockLen, keyMaxBlockLen(), err);
    if (json.contains(keyMaxSessionLen()))
        loadChild(json, m_maxSessionLen, keyMaxSessionLen(), err);
}

void HLConfigStorageWriteCtrl::saveConfig(QJsonObject &json)
{
    QJsonObject wos;
    wos.insert(HLConfigKeys::enabled(), m_writeOnStart);
    saveChild(wos, m_delay, keyDelay());
    // Inserted only once it is filled: json takes a copy, so a later change to wos would not reach
    // it.
    json.insert(keyWriteOnStart(), wos);
    saveChild(json, m_maxBlockLen, keyMaxBlockLen());
    saveChild(json, m_maxSessionLen, keyMaxSessionLen());
}
