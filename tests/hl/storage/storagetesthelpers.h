#ifndef STORAGETESTHELPERS_H
#define STORAGETESTHELPERS_H

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragesegment.h"

#include <QDebug>
#include <QDir>
#include <QString>
#include <QVector>

namespace StorageTest {

// Records what a read delivers: every block, and a break as a null entry.
class Collector : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override { items.append(block); }
    void processSegmentBreak(const HLMapIndex &) override { items.append(HLChannelDataConstPtr()); }

    // Values of the analog blocks in order, a break as "|".
    QString trace() const { return traceOf(false); }
    // As trace(), each sample as "time=value" (time in ticks).
    QString timedTrace() const { return traceOf(true); }
    QVector<HLChannelDataConstPtr> items;

private:
    QString traceOf(bool timed) const
    {
        QStringList out;
        for (const auto &b : items) {
            if (!b) {
                out << "|";
                continue;
            }
            const auto *t = static_cast<const HLChannelTimeData *>(b.data());
            for (int i = 0; i < t->count(); ++i) {
                const QString v = QString::number(t->value(i).toDouble());
                out << (timed ? QString("%1=%2").arg(t->firstTime().fractCnt() + i * t->dt().fractCnt()).arg(v) : v);
            }
        }
        return out.join(' ');
    }
};

struct Reader
{
    Reader()
        : connector(1)
    {
        connector.addConsumer(0, HLMapIndex(0), &collector);
    }
    HLChannelDataConnector connector;
    Collector collector;
};

inline HLStorageSegmentParams params(const QString &encodingId, double min = 0.0, double max = 0.0)
{
    HLStorageSegmentParams p;
    p.encoding = HLStorageDataAccessPlugin::Family::instance().find(encodingId);
    p.dataType = p.encoding ? p.encoding->dataTypes().first() : nullptr;
    p.access.minValue = min;
    p.access.maxValue = max;
    return p;
}

// Writes one finished segment of analog samples i * step... at start, dt ticks apart.
inline void writeAnalog(const QString &dir, const QString &encodingId, const QVector<double> &values, qint64 start,
                        qint64 dt, AcqError &err, double min = 0.0, double max = 0.0)
{
    HLStorageSegment seg(params(encodingId, min, max), dir);
    const HLChannelAnalogData block{HLRelTime(start), HLRelTime(dt), values};
    seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
    seg.write(block, err);
    seg.close(err);
}

// n samples from sample index first, dt ticks apart; the value of sample i is i.
inline QSharedPointer<HLChannelAnalogData> rampBlock(qint64 first, int n, qint64 dt)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v << double(first + i);
    return QSharedPointer<HLChannelAnalogData>::create(HLRelTime(first * dt), HLRelTime(dt), v);
}

// n samples from sample index first, dt ticks apart; bit i is (i / 3) % 2.
inline QSharedPointer<const HLChannelTimeData> bitsBlock(qint64 first, int n, qint64 dt)
{
    QByteArray bits((n + 7) / 8, '\0');
    for (int i = 0; i < n; ++i) {
        if (((first + i) / 3) % 2)
            bits[i / 8] = char(quint8(bits.at(i / 8)) | (1 << (i % 8)));
    }
    return QSharedPointer<const HLChannelTimeData>(
        new HLChannelDiscreteData(HLRelTime(first * dt), HLRelTime(dt), bits, n, 0));
}

inline QVector<double> ramp(int n)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v << double(i);
    return v;
}

struct Sample
{
    qint64 time;
    double value;
};

// The samples of one segment as the reader delivers them.
inline QVector<Sample> readSegment(const QString &encodingId, const QString &dir, AcqError &err)
{
    HLStorageSegment seg(params(encodingId), dir);
    seg.openRead(err);
    Reader r;
    if (err.isSuccess())
        seg.readRange(seg.startTime(), seg.endTime(), r.connector, HLStorageReadOptions(), nullptr, err);
    QVector<Sample> out;
    qint64 grid0 = -1;
    for (const auto &b : r.collector.items) {
        if (!b)
            continue;
        const auto *t = static_cast<const HLChannelTimeData *>(b.data());
        for (int i = 0; i < t->count(); ++i) {
            const qint64 time = t->firstTime().fractCnt() + i * t->dt().fractCnt();
            if (grid0 < 0)
                grid0 = time;
            // The last sample comes one tick after the segment's end.
            const qint64 onGrid = (time - grid0) % t->dt().fractCnt() == 1 ? time - 1 : time;
            if (out.isEmpty() || onGrid > out.last().time)
                out.append({onGrid, t->value(i).toDouble()});
        }
    }
    return out;
}

inline QStringList segmentNames(const QString &dir)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Every segment of dir, in order, must hold samples first, first+1, ... of the pattern (value of index i: i, or
// its bit); returns the samples found in all.
inline qint64 checkExactPrefix(const QString &encodingId, const QString &dir, qint64 dt, bool bits)
{
    qint64 next = 0;
    for (const QString &name : segmentNames(dir)) {
        AcqError err;
        const QVector<Sample> s = readSegment(encodingId, QDir(dir).filePath(name), err);
        if (!err.isSuccess()) {
            qWarning() << name << err.text();
            return -1;
        }
        for (const Sample &x : s) {
            const qint64 i = x.time / dt;
            const double want = bits ? double((i / 3) % 2) : double(i);
            if (x.time % dt != 0 || i < next || x.value != want) {
                qWarning() << name << "sample at" << x.time << "value" << x.value << "expected index >=" << next;
                return -1;
            }
            next = i + 1;
        }
    }
    return next;
}

} // namespace StorageTest

#endif // STORAGETESTHELPERS_H
