#include "hl/storage/hlstoragesyncmarksdataaccess.h"

HLStorageSyncMarksDataAccess::HLStorageSyncMarksDataAccess(const QString &encodingId,
                                                           std::unique_ptr<HLStorageSyncMarksSamplesSerializer> ser)
    : HLStorageTimeDataAccess(encodingId)
    , m_serializer(std::move(ser))
{}

HLStorageSyncMarksDataAccess::~HLStorageSyncMarksDataAccess() = default;

void HLStorageSyncMarksDataAccess::writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block,
                                                qint64 first, qint64 count, AcqError &err)
{
    const auto *marks = dynamic_cast<const HLChannelSyncMarksData *>(&block);
    if (!marks || first < 0 || first + count > marks->count())
        return;
    m_serializer->write(file, marks->samples().constData() + first, count, err);
}

void HLStorageSyncMarksDataAccess::readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out,
                                               qint64 first, qint64 &count, AcqError &err)
{
    out.reset();
    QVector<quint16> values(int(qMax<qint64>(0, count)));
    m_serializer->read(file, first, values.data(), count, err);
    if (!err.isSuccess() || count <= 0) {
        count = 0;
        return;
    }
    values.resize(int(count));
    out = QSharedPointer<HLChannelSyncMarksData>::create(timeAtIndex(first), dt(), values, 1);
}

HLStorageSyncMarksDataAccessUInt16::HLStorageSyncMarksDataAccessUInt16(const QString &encodingId)
    : HLStorageSyncMarksDataAccess(encodingId, std::make_unique<HLStorageSyncMarksSamplesSerializerUInt16>())
{}
