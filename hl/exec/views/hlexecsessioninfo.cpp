/*
 * Keeps the record of one session and maps between execution time and wall-clock time while it
 * runs. Simple setters go through setField, which stores a value under the mutex and marks the
 * record modified only on a real change. Starting and finishing edit the intervals held by the
 * resolver. On saving, fileBytes lets protSave leave a null for the configuration and splices in
 * text cached from an earlier save. The running session's resolver at the end is independent of
 * the record and knows a single interval.
 */
#include "hl/exec/views/hlexecsessioninfo.h"

#include "acq/core/acqstdconfigkeys.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/core/hlerrors.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

namespace {

QString keyCompleted()
{
    return QStringLiteral("Completed");
}
QString keyStorageDir()
{
    return QStringLiteral("StorageDir");
}
QString keyStorageEn()
{
    return QStringLiteral("StorageEn");
}
QString keyStorageVersion()
{
    return QStringLiteral("StorageVersion");
}

} // namespace

// ---- state items

HLExecSessionStateItem::HLExecSessionStateItem(const HLObjectInstanceRef &ref, const QJsonObject &state)
    : m_ref(ref)
    , m_state(state)
{}

void HLExecSessionStateItem::setState(const QJsonObject &state)
{
    m_state = state;
    setModified();
}

void HLExecSessionStateItem::protLoad(const QJsonObject &obj, AcqError &err)
{
    if (!obj.value(HLConfigKeys::ref()).isObject()) {
        err.keepFirst(HLErrors::invalidConfigFormat());
        return;
    }
    loadChild(obj, m_ref, HLConfigKeys::ref(), err);
    // The state is still read after this error; the owning list drops the item because of the
    // error, not because of its content.
    if (!m_ref.isValid())
        err.keepFirst(HLErrors::invalidObjectId());
    m_state = obj.value(HLConfigKeys::state()).toObject();
}

void HLExecSessionStateItem::protSave(QJsonObject &obj)
{
    QJsonObject ref;
    m_ref.save(ref);
    obj.insert(HLConfigKeys::ref(), ref);
    obj.insert(HLConfigKeys::state(), m_state);
}

HLExecSessionState::HLExecSessionState() = default;

HLExecSessionState::~HLExecSessionState() = default;

HLExecSessionStateItem *HLExecSessionState::find(const HLObjectInstanceRef &ref) const
{
    // A linear search in which the first match wins. setItemState never adds a second item for a
    // reference, but a loaded list may hold duplicates, and then only the first of them is found.
    for (const auto &item : m_items) {
        if (item->ref() == ref)
            return item.get();
    }
    return nullptr;
}

QJsonObject HLExecSessionState::itemState(const HLObjectInstanceRef &ref) const
{
    const HLExecSessionStateItem *item = find(ref);
    return item ? item->state() : QJsonObject();
}

void HLExecSessionState::setItemState(const HLObjectInstanceRef &ref, const QJsonObject &state)
{
    if (HLExecSessionStateItem *item = find(ref))
        item->setState(state);
    else
        m_items.push_back(std::make_unique<HLExecSessionStateItem>(ref, state));
}

void HLExecSessionState::protLoad(const QJsonObject &obj, AcqError &err)
{
    m_items.clear();
    const QJsonArray items = obj.value(HLConfigKeys::items()).toArray();
    for (const QJsonValue &v : items) {
        auto item = std::make_unique<HLExecSessionStateItem>();
        // Each element gets its own error, so one bad element does not make the good ones after it
        // look failed.
        AcqError itemErr;
        if (v.isObject())
            item->load(v.toObject(), itemErr);
        else
            itemErr = HLErrors::invalidConfigFormat();
        if (itemErr.isSuccess())
            m_items.push_back(std::move(item));
        else
            err.keepFirst(itemErr);
    }
}

void HLExecSessionState::protSave(QJsonObject &obj)
{
    QJsonArray items;
    for (const auto &item : m_items) {
        QJsonObject o;
        item->save(o);
        items.append(o);
    }
    obj.insert(HLConfigKeys::items(), items);
}

// ---- session information

HLExecSessionInfo::HLExecSessionInfo(QObject *parent)
    : HLStoredObject(parent)
    , m_timeResolver(new HLIntervalTimeResolver(this))
{}

HLExecSessionInfo::HLExecSessionInfo(const HLExecSessionInfo &other, QObject *parent)
    : HLStoredObject(parent)
    , m_timeResolver(new HLIntervalTimeResolver(this))
{
    // The new object needs no lock of its own here, as no other thread can know it yet; copyFields
    // locks the source.
    copyFields(other);
}

HLExecSessionInfo::~HLExecSessionInfo() = default;

QString HLExecSessionInfo::typeName() const
{
    return QStringLiteral("HLSessionInfo");
}

QString HLExecSessionInfo::fileName()
{
    return QStringLiteral("storesession.hlinfo");
}

void HLExecSessionInfo::copyFields(const HLExecSessionInfo &other)
{
    // Locks only the source. The caller must already hold this object's mutex, or be its
    // constructor.
    QMutexLocker otherLock(&other.m_mutex);
    m_config = other.m_config;
    // The cached text is not copied; the next file save builds it again from the configuration.
    m_configText.clear();
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_storageDir = other.m_storageDir;
    m_storageEn = other.m_storageEn;
    m_completed = other.m_completed;
    m_storageVersion = other.m_storageVersion;
    m_timeResolver->assign(*other.m_timeResolver);
    m_interruptedStart = other.m_interruptedStart;
}

void HLExecSessionInfo::assign(const HLExecSessionInfo &other)
{
    if (&other == this)
        return;
    QMutexLocker lock(&m_mutex);
    copyFields(other);
    setModified();
}

QJsonObject HLExecSessionInfo::config() const
{
    QMutexLocker lock(&m_mutex);
    return m_config;
}

qint64 HLExecSessionInfo::number() const
{
    QMutexLocker lock(&m_mutex);
    return m_number;
}

QString HLExecSessionInfo::name() const
{
    QMutexLocker lock(&m_mutex);
    return m_name;
}

QString HLExecSessionInfo::description() const
{
    QMutexLocker lock(&m_mutex);
    return m_description;
}

QString HLExecSessionInfo::storageDir() const
{
    QMutexLocker lock(&m_mutex);
    return m_storageDir;
}

bool HLExecSessionInfo::isStorageEnabled() const
{
    QMutexLocker lock(&m_mutex);
    return m_storageEn;
}

bool HLExecSessionInfo::isCompleted() const
{
    QMutexLocker lock(&m_mutex);
    return m_completed;
}

qint32 HLExecSessionInfo::storageVersion() const
{
    QMutexLocker lock(&m_mutex);
    return m_storageVersion;
}

void HLExecSessionInfo::setConfig(const QJsonObject &config)
{
    QMutexLocker lock(&m_mutex);
    m_config = config;
    // The cached text belongs to the old configuration. Without this the next save would write the
    // old one again.
    m_configText.clear();
}

void HLExecSessionInfo::setWriteIntervals(const HLIntervalTimeResolver &resolver)
{
    QMutexLocker lock(&m_mutex);
    m_timeResolver->assign(resolver);
    setModified();
}

bool HLExecSessionInfo::noFinishedIntervals() const
{
    QMutexLocker lock(&m_mutex);
    return m_timeResolver->finishedIntervalCount() == 0;
}

QDateTime HLExecSessionInfo::interruptedStart() const
{
    QMutexLocker lock(&m_mutex);
    return m_interruptedStart;
}

void HLExecSessionInfo::saveToStorageDir(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    saveFile(QDir(m_storageDir).absoluteFilePath(fileName()), err);
}

QDateTime HLExecSessionInfo::nextWholeSecond(const QDateTime &now)
{
    QDateTime t = now;
    const QTime tod = now.time();
    // Dropping the milliseconds and adding one second moves even an exact second forward:
    // 12:00:05.300 and 12:00:05.000 both give 12:00:06. Adding through QDateTime carries over
    // midnight, so 23:59:59.400 gives 00:00:00 of the next day.
    t.setTime(QTime(tod.hour(), tod.minute(), tod.second()));
    return t.addSecs(1);
}

template <class T> bool HLExecSessionInfo::setField(T &field, const T &value)
{
    QMutexLocker lock(&m_mutex);
    // An equal value returns before setModified, so setting the same value again does not mark the
    // object as changed.
    if (field == value)
        return false;
    field = value;
    setModified();
    return true;
}

void HLExecSessionInfo::setNumber(qlonglong number)
{
    setField(m_number, qint64(number));
}

void HLExecSessionInfo::setName(const QString &name)
{
    // The signal is sent after setField has released its lock, and only for a new name.
    if (setField(m_name, name))
        emit nameChanged(name);
}

void HLExecSessionInfo::setDescription(const QString &descr)
{
    setField(m_description, descr);
}

void HLExecSessionInfo::setStorageDir(const QString &dir)
{
    setField(m_storageDir, dir);
}

void HLExecSessionInfo::setStorageEnable(bool en)
{
    setField(m_storageEn, en);
}

void HLExecSessionInfo::setCompleted(bool cmpl)
{
    setField(m_completed, cmpl);
}

void HLExecSessionInfo::start()
{
    QMutexLocker lock(&m_mutex);
    // Has to be read before startInterval changes the list. If the last interval is still open,
    // its start is remembered; if it is closed or there is none, the remembered start becomes
    // invalid.
    const HLTimeInterval *last = m_timeResolver->lastInterval();
    m_interruptedStart = last && !last->isClosed() ? last->start() : QDateTime();
    m_timeResolver->startInterval(nextWholeSecond(QDateTime::currentDateTime()));
    setModified();
}

void HLExecSessionInfo::finish()
{
    QMutexLocker lock(&m_mutex);
    m_timeResolver->stopIntervalAt(nextWholeSecond(QDateTime::currentDateTime()));
    setModified();
}

void HLExecSessionInfo::finish(HLRelTime time)
{
    QMutexLocker lock(&m_mutex);
    // The execution time is turned into a date through the intervals as they stand, before the
    // open one is closed at that date.
    m_timeResolver->stopIntervalAt(m_timeResolver->dateTimeOf(time));
    setModified();
}

void HLExecSessionInfo::protLoad(const QJsonObject &obj, AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    // Missing or mistyped entries do not fail the load; they fall back to empty, false or zero.
    // The storage version becomes 0 in that case, although a newly constructed object starts with
    // 1.
    m_config = obj.value(HLConfigKeys::config()).toObject();
    m_configText.clear();
    m_timeResolver->load(obj.value(HLConfigKeys::time()).toObject());
    // The remembered start is not part of the file. It is cleared so that a value from before the
    // load does not survive.
    m_interruptedStart = QDateTime();
    m_completed = obj.value(keyCompleted()).toBool(false);
    const QJsonObject info = obj.value(HLConfigKeys::info()).toObject();
    m_name = info.value(HLConfigKeys::name()).toString();
    m_description = info.value(HLConfigKeys::description()).toString();
    bool ok = false;
    // The number is stored as decimal text, which keeps all 64 bits even where JSON numbers are
    // held as doubles. A plain JSON number here reads as an empty string, fails the conversion and
    // gives 0.
    m_number = info.value(Acq::StdConfigKeys::number()).toString().toLongLong(&ok, 10);
    if (!ok)
        m_number = 0;
    m_storageDir = info.value(keyStorageDir()).toString();
    m_storageEn = info.value(keyStorageEn()).toBool(false);
    m_storageVersion = info.value(keyStorageVersion()).toInt(0);
    loadChild(obj, m_state, HLConfigKeys::state(), err);
}

void HLExecSessionInfo::protSave(QJsonObject &obj)
{
    QMutexLocker lock(&m_mutex);
    // An empty configuration leaves the key out altogether. In slot mode the default QJsonValue
    // writes a null for fileBytes to replace.
    if (!m_config.isEmpty())
        obj.insert(HLConfigKeys::config(), m_configSlotOnly ? QJsonValue() : QJsonValue(m_config));
    QJsonObject time;
    m_timeResolver->save(time);
    obj.insert(HLConfigKeys::time(), time);
    obj.insert(keyCompleted(), m_completed);
    QJsonObject info;
    info.insert(HLConfigKeys::name(), m_name);
    info.insert(HLConfigKeys::description(), m_description);
    info.insert(Acq::StdConfigKeys::number(), QString::number(m_number));
    info.insert(keyStorageDir(), m_storageDir);
    info.insert(keyStorageEn(), m_storageEn);
    info.insert(keyStorageVersion(), m_storageVersion);
    obj.insert(HLConfigKeys::info(), info);
    QJsonObject state;
    m_state.save(state);
    obj.insert(HLConfigKeys::state(), state);
}

QByteArray HLExecSessionInfo::fileBytes()
{
    QMutexLocker lock(&m_mutex);
    if (m_config.isEmpty())
        return HLStoredObject::fileBytes();
    // Built on the first save after a change and reused until the configuration is replaced.
    if (m_configText.isEmpty())
        m_configText = QJsonDocument(m_config).toJson(QJsonDocument::Compact);
    // The flag is raised only around this call and under the mutex, so a save on another thread
    // cannot see it. protSave takes the same mutex again on this thread, which is why it must be
    // recursive.
    m_configSlotOnly = true;
    QByteArray bytes = HLStoredObject::fileBytes();
    m_configSlotOnly = false;
    // Object keys are written in sorted order: only "Completed" (a bool) comes before "Config" in the body, so
    // the first null under that key is the configuration's place.
    const QByteArray slot = QByteArray("\"") + QString(HLConfigKeys::config()).toUtf8() + QByteArray("\":null");
    const int at = bytes.indexOf(slot);
    // If the output does not contain the key and null in exactly this spelling, the bytes are made
    // again with the flag off, and protSave then writes the whole configuration itself.
    if (at < 0)
        return HLStoredObject::fileBytes();
    // Only the null is replaced, not the key. For "Config":null the slot has 13 bytes, so the four
    // bytes from offset 9 give way to the text.
    bytes.replace(at + slot.size() - 4, 4, m_configText);
    return bytes;
}

// ---- the running session's resolver

HLExecSessionTimeResolver::HLExecSessionTimeResolver(QObject *parent)
    : HLTimeResolver(parent)
    , m_interval(QDateTime::currentDateTime(), QDateTime())
{}

// The boundary flag is ignored: with a single interval no moment belongs to two of them.
QDateTime HLExecSessionTimeResolver::dateTimeOf(HLRelTime time, bool) const
{
    return m_interval.start().addMSecs(time.toMs());
}

HLRelTime HLExecSessionTimeResolver::execTimeOf(const QDateTime &dateTime) const
{
    // Tests whether it was ever started, not whether it is running, so times still map after
    // finish. With a start at 10:00:00, 10:00:02.500 gives 2500 ms.
    return m_everStarted ? HLRelTime::fromMs(m_interval.start().msecsTo(dateTime)) : HLRelTime();
}

HLRelTime HLExecSessionTimeResolver::totalLength() const
{
    return m_interval.length();
}

QList<HLRelTime> HLExecSessionTimeResolver::intervalBoundaries(HLRelTime, HLRelTime) const
{
    return {};
}

void HLExecSessionTimeResolver::setStartTime(const QDateTime &dateTime)
{
    // The flags and the start are set before the signals, so directly connected slots already see
    // the new session time.
    m_started = true;
    m_everStarted = true;
    m_interval.setStart(dateTime);
    emit startNewInterval(totalLength());
    emit startTimeChanged();
}

void HLExecSessionTimeResolver::finish(HLRelTime time)
{
    m_interval.setLength(time);
    m_started = false;
}

void HLExecSessionTimeResolver::updateStartTime()
{
    // Moves the start only: the started flags stay as they are and no signal is sent.
    m_interval.setStart(QDateTime::currentDateTime());
}
