/*
 * Turns the times, sample interval, encoding id and value range of a stored segment into JSON and
 * back. The time series class extends the base by calling its protLoad() and protSave() first,
 * then handling its own keys in the same object. Loading accepts two layouts, while saving writes
 * just the newer one, so an older segment changes layout when it is saved again. Seconds are
 * written beside the exact times but not read back.
 */
#include "hl/storage/hlstoragedatasegmentinfo.h"

#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

namespace {
QString keyStartTime()
{
    return QStringLiteral("StartTime");
}
QString keyEndTime()
{
    return QStringLiteral("EndTime");
}
QString keyTimeOffsetValue()
{
    return QStringLiteral("TimeOffsetValue");
}
QString keyTimeOffsetSecs()
{
    return QStringLiteral("TimeOffsetSecs");
}
QString keyOldTimeOffset()
{
    return QStringLiteral("TimeOffset");
}
QString keyDt()
{
    return HLConfigKeys::dt();
}
QString keyOldDx()
{
    return HLConfigKeys::dx();
}
QString keyTimeValue()
{
    return QStringLiteral("TimeValue");
}
QString keySecs()
{
    return QStringLiteral("Secs");
}
QString keyFileDataAccess()
{
    return QStringLiteral("FileDataAccess");
}
QString keyValueRange()
{
    return QStringLiteral("ValueRange");
}
QString keyMin()
{
    return HLConfigKeys::min();
}
QString keyMax()
{
    return HLConfigKeys::max();
}

HLRelTime loadTime(const QJsonObject &obj)
{
    HLRelTime t;
    t.load(obj);
    return t;
}

QJsonObject timeObject(HLRelTime t)
{
    QJsonObject obj;
    t.save(obj);
    return obj;
}

// Wraps a time as {"TimeOffsetValue": {...}, "TimeOffsetSecs": 1.5}. protLoad() takes the time
// from the first member alone, so editing the seconds in a file has no effect.
QJsonObject offsetObject(HLRelTime t)
{
    QJsonObject obj;
    obj.insert(keyTimeOffsetValue(), timeObject(t));
    obj.insert(keyTimeOffsetSecs(), t.toSecs());
    return obj;
}
} // namespace

HLStorageDataSegmentInfo::~HLStorageDataSegmentInfo() = default;

QString HLStorageDataSegmentInfo::typeName() const
{
    return QStringLiteral("HLStorageDataSegmentInfo");
}

QString HLStorageDataSegmentInfo::fileName()
{
    return QStringLiteral("seginfo.hlinfo");
}

void HLStorageDataSegmentInfo::setEndTime(HLRelTime t)
{
    m_endTime = t;
    // setStartTime() and the setters of the derived class do not mark the item, so a change made
    // through them alone leaves it unmodified.
    setModified();
}

void HLStorageDataSegmentInfo::protLoad(const QJsonObject &obj, AcqError &)
{
    // "StartTime" decides the layout: with it present, an older "TimeOffset" in the same object is
    // ignored.
    if (obj.contains(keyStartTime())) {
        m_startTime = loadTime(obj.value(keyStartTime()).toObject().value(keyTimeOffsetValue()).toObject());
        // The end is looked for only beside a "StartTime"; an "EndTime" on its own is not read.
        if (obj.contains(keyEndTime()))
            m_endTime = loadTime(obj.value(keyEndTime()).toObject().value(keyTimeOffsetValue()).toObject());
    } else if (obj.contains(keyOldTimeOffset())) {
        // In the older layout the time's own object sits directly under the key, without a
        // "TimeOffsetValue" level.
        m_startTime = loadTime(obj.value(keyOldTimeOffset()).toObject());
        m_endTime = HLRelTime::invalid();
    }
}

void HLStorageDataSegmentInfo::protSave(QJsonObject &obj)
{
    // The start is written even when invalid, so what is saved here loads through the newer
    // branch.
    obj.insert(keyStartTime(), offsetObject(m_startTime));
    // An absent "EndTime" stands for a segment with no known end, so an invalid time must not be
    // written.
    if (m_endTime.isValid())
        obj.insert(keyEndTime(), offsetObject(m_endTime));
}

HLStorageTimeDataSegmentInfo::~HLStorageTimeDataSegmentInfo() = default;

void HLStorageTimeDataSegmentInfo::setValueRange(double min, double max)
{
    m_hasRange = true;
    m_min = min;
    m_max = max;
}

// Each key is optional: a missing one, or one of the wrong JSON type, leaves its field unchanged
// and sets no error here.
void HLStorageTimeDataSegmentInfo::protLoad(const QJsonObject &obj, AcqError &err)
{
    HLStorageDataSegmentInfo::protLoad(obj, err);
    const QJsonValue dt = obj.value(keyDt());
    if (dt.isObject())
        m_dt = loadTime(dt.toObject().value(keyTimeValue()).toObject());
    else if (obj.value(keyOldDx()).isObject())
        m_dt = loadTime(obj.value(keyOldDx()).toObject());
    const QJsonValue access = obj.value(keyFileDataAccess());
    if (access.isObject())
        m_encodingId = access.toObject().value(HLConfigKeys::type()).toString();
    const QJsonValue range = obj.value(keyValueRange());
    if (range.isObject()) {
        const QJsonObject r = range.toObject();
        // Both limits must be numbers; with one missing or stored as text, the range stays unset
        // rather than half filled.
        if (r.value(keyMin()).isDouble() && r.value(keyMax()).isDouble())
            setValueRange(r.value(keyMin()).toDouble(), r.value(keyMax()).toDouble());
    }
}

void HLStorageTimeDataSegmentInfo::protSave(QJsonObject &obj)
{
    HLStorageDataSegmentInfo::protSave(obj);
    QJsonObject dt;
    dt.insert(keyTimeValue(), timeObject(m_dt));
    dt.insert(keySecs(), m_dt.toSecs());
    obj.insert(keyDt(), dt);
    if (!m_encodingId.isEmpty()) {
        QJsonObject access;
        access.insert(HLConfigKeys::type(), m_encodingId);
        obj.insert(keyFileDataAccess(), access);
    }
    // Without the flag, a range never set would be saved as 0 to 0 and then load as a real one.
    if (m_hasRange) {
        QJsonObject r;
        r.insert(keyMin(), m_min);
        r.insert(keyMax(), m_max);
        obj.insert(keyValueRange(), r);
    }
}
