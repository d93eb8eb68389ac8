/*
 * Builds the configuration that storage tests run on: a channel graph with one device, "d1", its
 * input channels, and the storage settings found from the graph's config. A list of channel specs
 * drives the fixture's constructor, which adds the channels, flushes the graph, and only then
 * looks up the settings and applies encodings. Position i in that list is the index later passed
 * to of().
 */
#ifndef STORAGETESTCONFIG_H
#define STORAGETESTCONFIG_H

#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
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

// A stored input channel of a fixture: its id, data type, value range (none when min = max) and encoding
// (empty: the data type's default).
struct ChannelSpec
{
    // Member order matters: KillRecording::channels() fills this struct by position.
    QString id;
    // KillRecording::isDiscrete() compares this pointer by address, so it must point at the
    // HLChannelDataTypes object itself, not at a copy.
    const HLChannelDataType *type = &HLChannelDataTypes::analog();
    QString encoding;
    double min = 0.0;
    double max = 0.0;
};

inline QVector<ChannelSpec> analogChannels(const QStringList &ids = {"A", "B"})
{
    QVector<ChannelSpec> specs;
    for (const QString &id : ids) {
        ChannelSpec spec;
        spec.id = id;
        specs.append(spec);
    }
    return specs;
}

struct StorageFixture
{
    explicit StorageFixture(const QStringList &ids)
        : StorageFixture(analogChannels(ids))
    {}
    explicit StorageFixture(const QVector<ChannelSpec> &specs = analogChannels())
    {
        dev = g.source(g.dev, "d1");
        for (const ChannelSpec &spec : specs) {
            TstChannel *ch = dev->add(spec.id, HLConfigChannelDirections::input(), *spec.type);
            // The default 0.0 and 0.0 fail this test, so the channel keeps the range it was
            // created with; so does a spec with min above max.
            if (spec.min < spec.max)
                ch->descr.setRange(spec.min, spec.max);
        }
        g.flush();
        storage = HLConfigStorage::fromRoot(&g.cfg);
        for (int i = 0; i < specs.size(); ++i) {
            if (!specs[i].encoding.isEmpty())
                of(i)->setEncoding(HLStorageDataAccessPlugin::Family::instance().find(specs[i].encoding));
        }
    }
    HLConfigStorageChannel *of(int i) const { return storage->channels()->storageChannel(dev->ch(i)); }
    void load(const QJsonObject &json)
    {
        AcqError err;
        storage->load(json, err);
        // A failed check returns from load() only; the calling test goes on running, already
        // marked as failed.
        QVERIFY(err.isSuccess());
    }
    // Declared first, so the graph is destroyed after the two plain pointers below, which the
    // fixture never deletes.
    TstChGraph g;
    TstChSource *dev;
    HLConfigStorage *storage;
};
} // namespace StorageTest

#endif // STORAGETESTCONFIG_H
