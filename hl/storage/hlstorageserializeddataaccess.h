/*
 * Bridges typed sample blocks and a sample serializer: the overrides turn a block into a plain
 * value array for writing, and the values read back into a new block. Subclasses choose the value
 * type, the block type and the serializer, which must not be null because it is used unchecked.
 */
#ifndef HLSTORAGESERIALIZEDDATAACCESS_H
#define HLSTORAGESERIALIZEDDATAACCESS_H

#include "hl/storage/hlstoragedataaccess.h"
#include "hl/storage/hlstoragesamplesserializer.h"

#include <QVector>

// Fixed-size samples of value type T, carried in blocks of type Block, through a serializer (owned).
template <class T, class Block> class HLStorageSerializedDataAccess : public HLStorageTimeDataAccess
{
public:
    ~HLStorageSerializedDataAccess() override = default;

protected:
    HLStorageSerializedDataAccess(const QString &encodingId, std::unique_ptr<HLStorageSamplesSerializer<T>> ser)
        : HLStorageTimeDataAccess(encodingId)
        , m_serializer(std::move(ser))
    {}

    qint64 bytesPerUnit() const override { return m_serializer->bytesPerSample(); }

    void writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block, qint64 first, qint64 count,
                      AcqError &err) override
    {
        const auto *typed = dynamic_cast<const Block *>(&block);
        // A block of another type, or a range outside the block, writes nothing and leaves err
        // unset. In a block of 100 samples, first 90 with count 10 passes and count 11 does not.
        if (!typed || first < 0 || first + count > typed->count())
            return;
        m_serializer->write(file, typed->samples().constData() + first, count, err);
    }

    void readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 first, qint64 &count,
                     AcqError &err) override
    {
        out.reset();
        // A negative count becomes an empty buffer. The serializer then sets count to the number
        // of values it read.
        QVector<T> values(int(qMax<qint64>(0, count)));
        m_serializer->read(file, first, values.data(), count, err);
        if (!err.isSuccess() || count <= 0) {
            count = 0;
            return;
        }
        // Near the end of the file fewer values may arrive: with 100 requested and 30 read, the
        // block is cut to 30, so the unread zeros do not pass as samples.
        values.resize(int(count));
        out = QSharedPointer<Block>::create(timeAtIndex(first), dt(), values, 1);
    }

    HLStorageSamplesSerializer<T> &serializer() const { return *m_serializer; }

private:
    std::unique_ptr<HLStorageSamplesSerializer<T>> m_serializer;
};

#endif // HLSTORAGESERIALIZEDDATAACCESS_H
