#ifndef STORAGETESTCONFIG_H
#define STORAGETESTCONFIG_H

#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonArray>
#include <QtTest>

namespace StorageTest {
// A storage entry for the channel with that key.
inline QJsonObject entry(const QString &chKey, const QJsonObject &config)
{
    return QJsonObject{{"ChRef", QJsonObject{{"InstanceNum", 0}, {"Channel", QJsonObject{{"ChKey", chKey}}}}},
                       {"StorageConfig", config}};
}

// A sync-mark channel: not continuous, so not stored by default.
class MarksChannel : public TstChannel
{
public:
    explicit MarksChannel(TstChSource *src)
        : TstChannel(src, "M", HLConfigChannelDirections::input(), HLChannelDataTypes::syncMarks())
    {}
    bool isContinuous() const override { return false; }
};

struct StorageFixture
{
    explicit StorageFixture(const QStringList &ids = {"A", "B"})
    {
        dev = g.source(g.dev, "d1", ids);
        g.flush();
        storage = HLConfigStorage::fromRoot(&g.cfg);
    }
    HLConfigStorageChannel *of(int i) const { return storage->channels()->storageChannel(dev->ch(i)); }
    void load(const QJsonObject &json)
    {
        AcqError err;
        storage->load(json, err);
        QVERIFY(err.isSuccess());
    }
    TstChGraph g;
    TstChSource *dev;
    HLConfigStorage *storage;
};
} // namespace StorageTest

#endif // STORAGETESTCONFIG_H
