#ifndef HLSTORAGESYNCMARKSDATAACCESS_H
#define HLSTORAGESYNCMARKSDATAACCESS_H

#include "hl/storage/hlstoragedataaccess.h"
#include "hl/storage/hlstoragesamplesserializer.h"

// Sync marks through a serializer (owned).
class HLStorageSyncMarksDataAccess : public HLStorageTimeDataAccess
{
public:
    ~HLStorageSyncMarksDataAccess() override;

protected:
    HLStorageSyncMarksDataAccess(const QString &encodingId, std::unique_ptr<HLStorageSyncMarksSamplesSerializer> ser);

    qint64 bytesPerUnit() const override { return m_serializer->bytesPerSample(); }
    void writeSamples(HLStorageFileAccess &file, const HLChannelTimeData &block, qint64 first, qint64 count,
                      AcqError &err) override;
    void readSamples(HLStorageFileAccess &file, QSharedPointer<HLChannelTimeData> &out, qint64 first,
                     qint64 &count, AcqError &err) override;

private:
    std::unique_ptr<HLStorageSyncMarksSamplesSerializer> m_serializer;
};

class HLStorageSyncMarksDataAccessUInt16 final : public HLStorageSyncMarksDataAccess
{
public:
    explicit HLStorageSyncMarksDataAccessUInt16(const QString &encodingId);
};

#endif // HLSTORAGESYNCMARKSDATAACCESS_H
