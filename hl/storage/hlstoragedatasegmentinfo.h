#ifndef HLSTORAGEDATASEGMENTINFO_H
#define HLSTORAGEDATASEGMENTINFO_H

#include "hl/core/hlreltime.h"
#include "hl/core/hlstoreditem.h"

// The information file "seginfo.hlinfo" of one stored segment: start and end on the storage time axis.
class HLStorageDataSegmentInfo : public HLStoredItem
{
public:
    HLStorageDataSegmentInfo() = default;
    ~HLStorageDataSegmentInfo() override;

    QString typeName() const override;
    static QString fileName();

    HLRelTime startTime() const { return m_startTime; }
    HLRelTime endTime() const { return m_endTime; }
    void setStartTime(HLRelTime t) { m_startTime = t; }
    // Marks the item modified.
    void setEndTime(HLRelTime t);

protected:
    // "StartTime" / "EndTime", or the older "TimeOffset" (no end then).
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLRelTime m_startTime = HLRelTime::invalid();
    HLRelTime m_endTime = HLRelTime::invalid();
};

// Adds the sample interval "dt" (older "dx"), and what the writer recorded of the encoding: its type id
// and, for scaled codes, the value range the codes were made with. Both are absent in older trees.
class HLStorageTimeDataSegmentInfo : public HLStorageDataSegmentInfo
{
public:
    HLStorageTimeDataSegmentInfo() = default;
    ~HLStorageTimeDataSegmentInfo() override;

    HLRelTime dt() const { return m_dt; }
    void setDt(HLRelTime dt) { m_dt = dt; }

    QString encodingId() const { return m_encodingId; }
    void setEncodingId(const QString &id) { m_encodingId = id; }
    bool hasValueRange() const { return m_hasRange; }
    double minValue() const { return m_min; }
    double maxValue() const { return m_max; }
    void setValueRange(double min, double max);

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLRelTime m_dt;
    QString m_encodingId;
    bool m_hasRange = false;
    double m_min = 0.0;
    double m_max = 0.0;
};

#endif // HLSTORAGEDATASEGMENTINFO_H
