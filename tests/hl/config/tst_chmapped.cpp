/*
 * Exercises lists that hold settings for the channels of a consumer input, the store of the
 * channels' own configs and the texts kept per event. A case typically builds a channel graph,
 * puts a list over an input, changes channels, input or stored JSON, and compares the list with
 * fixed values or a plain walk. Settings find their channels by key, so a value can outlive a
 * channel object and return with another of the same key. Part of the graph's news travels through
 * the event loop, so some checks come after a flush.
 */
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelscachedconfig.h"
#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace {
// A device with channels A and B and a consumer input that takes all enabled channels.
struct TstMappedFixture
{
    // The graph gets its device before the input is made on the controller's enabled channels.
    // Loading a Ref of TypeKey All then makes the input take whatever is enabled, here A and B in
    // that order.
    TstMappedFixture()
    {
        dev = g.source(g.dev, QStringLiteral("d1"), {"A", "B"});
        input = new HLConfigInput(g.ctl->enabledChannelsRef());
        AcqError err;
        input->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
    }
    // The destructor body runs before the members are destroyed, so the input goes while the graph
    // it refers to still exists.
    ~TstMappedFixture() { delete input; }
    TstChGraph g;
    TstChSource *dev;
    HLConfigInput *input;
};
} // namespace

class TestChannelMapped : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Disabling the device empties the input, so the list drops both settings but keeps their
    // content by key. Enabling it brings the channels back and the list restores what it kept, so
    // the 42 set on A must come through.
    void settingsSurviveDisablingTheDevice()
    {
        TstMappedFixture f;
        TstMappedList list(&f.g.cfg, f.input);
        QCOMPARE(list.configs().size(), 2);
        list.of(f.dev->ch(0))->setValue(42);
        QVERIFY(list.isModified());

        QSignalSpy removed(&list, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved);
        f.dev->setEnabled(false);
        QCOMPARE(removed.count(), 2);
        QVERIFY(list.configs().isEmpty());

        QSignalSpy appended(&list, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend);
        f.dev->setEnabled(true);
        QCOMPARE(appended.count(), 2);
        QCOMPARE(list.of(f.dev->ch(0))->value, 42);
        QCOMPARE(list.configs().first()->channel(), f.dev->ch(0));
    }

    void loadWithAbsentChannel()
    {
        TstMappedFixture f;
        QJsonObject doc;
        {
            TstMappedList list(&f.g.cfg, f.input);
            list.of(f.dev->ch(1))->setValue(7);
            list.save(doc);
        }
        f.dev->setEnabled(false);
        TstMappedList list(&f.g.cfg, f.input);
        AcqError err;
        list.load(doc, err);
        QVERIFY(err.isSuccess());
        QVERIFY(list.configs().isEmpty());
        // Both stored entries wait here, A's included though its value was not changed, because
        // the load found neither channel in the input.
        QCOMPARE(list.removedCache().size(), 2);

        // Saving before the channel returns drops it; enabling first restores it.
        QJsonObject early;
        list.save(early);
        QVERIFY(early.value("ChannelsMappedCfg").toArray().isEmpty());
        // The early save only read the list: the waiting entries are still there, so B comes back
        // with its 7.
        f.dev->setEnabled(true);
        QCOMPARE(list.of(f.dev->ch(1))->value, 7);
    }

    // A view that follows the list by its signals alone holds exactly the list's settings after a load, and
    // changes of the loaded settings reach it.
    void loadAnnouncesTheSettingsItReplaces()
    {
        TstMappedFixture f;
        TstMappedList list(&f.g.cfg, f.input, -1);
        list.addMappedConfig(f.dev->ch(0));
        QList<HLConfigChannelMapped *> view = list.configs();
        QList<HLConfigChannelMapped *> changed;
        // The place is looked up in the list while the signal is handled, so a setting must
        // already be in the list when it is announced. Otherwise indexOf would give -1 and the
        // view could not follow.
        connect(&list, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, &list,
                [&](HLConfigChannelMapped *cfg) { view.insert(list.configs().indexOf(cfg), cfg); });
        // removeOne fails for a setting the view does not hold, which catches a removal announced
        // twice or for a setting that was not announced before. A failed QVERIFY leaves just the
        // lambda, but the failure is still recorded for the test.
        connect(&list, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, &list,
                [&](HLConfigChannelMapped *cfg) { QVERIFY(view.removeOne(cfg)); });
        connect(&list, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, &list,
                [&](HLConfigChannelMapped *cfg) { changed.append(cfg); });
        QCOMPARE(view.size(), 3);

        QJsonObject doc;
        static_cast<TstMapped *>(list.configs().last())->setValue(5);
        list.save(doc);
        // The second round loads over settings that themselves came from a load. The comparison is
        // by pointer, so the view must hold the very objects of the list, in the same order.
        for (int round = 0; round < 2; ++round) {
            AcqError err;
            list.load(doc, err);
            QVERIFY(err.isSuccess());
            QCOMPARE(view, list.configs());
            QCOMPARE(list.configs().size(), 3);
        }

        QVERIFY(!list.isModified());
        changed.clear();
        auto *b = static_cast<TstMapped *>(list.configs().last());
        QCOMPARE(b->value, 5);
        b->setValue(6);
        QCOMPARE(changed, QList<HLConfigChannelMapped *>{b});
        QVERIFY(list.isModified());
    }

    // Instance numbers count from 0, and a freed number below the highest is not used again: A
    // starts with 0, gains 1 and 2, loses 1, and the next instance is 3. The display name shows
    // the number plus one, hence "A (4)".
    void instanceNumbers()
    {
        TstMappedFixture f;
        TstMappedList list(&f.g.cfg, f.input, -1);
        TstChannel *a = f.dev->ch(0);
        list.addMappedConfig(a);
        list.addMappedConfig(a);
        AcqError err;
        list.removeMappedConfig(HLConfigChannelMappedKey(a->configKey(), 1), err);
        QVERIFY(err.isSuccess());
        HLConfigChannelMapped *third = list.addMappedConfig(a);
        QCOMPARE(third->mappedKey().instanceNum(), 3);
        QCOMPARE(third->displayName(), QStringLiteral("d1. A (4)"));
        QCOMPARE(list.channelsOfRef(a).size(), 3);
        // Settings of one channel stay together, before B's.
        QCOMPARE(list.configs().at(2), third);
        QCOMPARE(list.configs().last()->channel(), f.dev->ch(1));

        list.removeMappedConfig(HLConfigChannelMappedKey(a->configKey(), 1), err);
        QCOMPARE(err.code(), HLErrors::objectNotFound().code());

        // With a limit of 1, the setting the list made for A by itself already uses up the
        // allowance, whereas -1 above let A have several. addMappedConfig then returns null, so a
        // caller has to check the result or ask canAddInstance first.
        TstMappedList single(&f.g.cfg, f.input, 1);
        QVERIFY(!single.canAddInstance(a));
        QCOMPARE(single.addMappedConfig(a), nullptr);
    }

    void lookupsFollowKeyChanges()
    {
        // Every lookup must answer what a walk over the settings answers, after each change that moves a
        // setting to another key.
        TstMappedFixture f;
        f.dev->add(QStringLiteral("C"));
        TstMappedList list(&f.g.cfg, f.input, -1);
        TstChannel *a = f.dev->ch(0);
        TstChannel *b = f.dev->ch(1);
        TstChannel *c = f.dev->ch(2);
        // Compares the lookups with a plain walk for every channel of the device, also for one
        // without settings, where value(0) gives null and the lookups must give null too. step
        // names the change in the failure message, since a failed check ends the lambda but not
        // the test.
        auto check = [&](const char *step) {
            for (HLConfigChannel *ch : f.dev->channels()) {
                QList<HLConfigChannelMapped *> own;
                for (HLConfigChannelMapped *m : list.configs()) {
                    if (m->mappedPtr().channelKey() == ch->configKey())
                        own.append(m);
                }
                QVERIFY2(list.channelsOfRef(ch) == own, step);
                QVERIFY2(list.findByChannel(ch) == own.value(0), step);
                QVERIFY2(list.findByChannelKey(ch->configKey()) == own.value(0), step);
                QVERIFY2(list.canAddInstance(ch), step);
            }
            for (HLConfigChannelMapped *m : list.configs())
                QVERIFY2(list.findByKey(m->mappedKey()) == m, step);
        };
        check("built");
        QCOMPARE(list.configs().size(), 3);

        const QString oldA = a->configKey();
        AcqError err;
        // The load replaces the key while the channel object stays. Its settings must be found
        // under the new key at once, and nothing may be left under the old one.
        a->load(QJsonObject{{"ConfigKey", "renamedA"}}, err);
        check("channel key replaced");
        QCOMPARE(list.findByChannelKey(oldA), nullptr);
        HLConfigChannelMapped *second = list.addMappedConfig(a);
        QCOMPARE(list.configs().at(1), second); // beside the first setting of A, under its new key
        check("instance added");

        b->setEnabled(false);
        check("channel disabled");
        QVERIFY(list.channelsOfRef(b).isEmpty());
        b->setEnabled(true);
        check("channel enabled again");
        QCOMPARE(list.channelsOfRef(b).size(), 1);

        // A setting pointed at another channel by a load counts for that channel from then on.
        HLConfigChannelMapped *ofC = list.findByChannel(c);
        ofC->load(
            QJsonObject{{"ChRef", QJsonObject{{"InstanceNum", 5}, {"Channel", QJsonObject{{"ChKey", "renamedA"}}}}}},
            err);
        check("setting repointed");
        QCOMPARE(list.channelsOfRef(a).size(), 3);
        QCOMPARE(list.findByKey(HLConfigChannelMappedKey(QStringLiteral("renamedA"), 5)), ofC);
        list.removeMappedConfig(HLConfigChannelMappedKey(QStringLiteral("renamedA"), 5), err);
        QVERIFY(err.isSuccess());
        check("setting removed");

        f.dev->removeChannel(c);
        check("channel removed");
        QCOMPARE(list.configs().size(), 3);
    }

    void placementFollowsTheWalkWhenKeysRepeatOrASettingLostItsChannel()
    {
        // A setting goes after the settings of every input channel up to the first channel of its key. The
        // quicker placements (at the end, by channel rank) must answer the same when a setting names no channel
        // of the input or two channels share a key.
        TstMappedFixture f;
        f.dev->add(QStringLiteral("C"));
        f.dev->add(QStringLiteral("D"));
        TstMappedList list(&f.g.cfg, f.input, -1);
        TstChannel *a = f.dev->ch(0);
        TstChannel *b = f.dev->ch(1);
        TstChannel *c = f.dev->ch(2);
        TstChannel *d = f.dev->ch(3);
        // Works out the place the slow way: it adds up the settings of each input channel until it
        // has passed the first channel with the key. With settings A, B, C, D, D and the key of B
        // that is 1 + 1 = 2, right behind B's setting.
        const auto walk = [&](const QString &key) {
            int pos = 0;
            for (HLConfigChannel *ch : f.input->channels()) {
                for (HLConfigChannelMapped *cfg : list.configs())
                    pos += cfg->mappedPtr().channelKey() == ch->configKey() ? 1 : 0;
                if (ch->configKey() == key)
                    return qMin(pos, int(list.configs().size()));
            }
            return int(list.configs().size());
        };
        // The expected place is taken before the call, because the walk counts settings and would
        // otherwise count the new one too.
        const auto addAndCompare = [&](HLConfigChannel *ch, const char *step) {
            const int expected = walk(ch->configKey());
            HLConfigChannelMapped *cfg = list.addMappedConfig(ch);
            QVERIFY2(cfg, step);
            QVERIFY2(list.configs().indexOf(cfg) == expected, step);
        };
        addAndCompare(d, "last channel");
        addAndCompare(b, "middle channel");

        // The setting of A pointed at a key no channel has: it stays in the list without a channel.
        AcqError err;
        list.findByChannel(a)->load(
            QJsonObject{{"ChRef", QJsonObject{{"InstanceNum", 0}, {"Channel", QJsonObject{{"ChKey", "gone"}}}}}},
            err);
        QVERIFY(err.isSuccess());
        QCOMPARE(list.configs().first()->channel(), nullptr);
        // The setting under "gone" stands in the list but belongs to no channel, so the walk
        // leaves it out. The new setting of D therefore lands one place before the end, not at the
        // end.
        addAndCompare(d, "last channel beside a setting without channel");
        addAndCompare(c, "middle channel beside a setting without channel");
        list.removeMappedConfig(HLConfigChannelMappedKey(QStringLiteral("gone"), 0), err);
        QVERIFY(err.isSuccess());
        addAndCompare(d, "last channel once every setting has its channel again");

        // C takes A's key: both count where A is.
        c->load(QJsonObject{{"ConfigKey", a->configKey()}}, err);
        addAndCompare(c, "channel of a repeated key");
        addAndCompare(a, "first channel of a repeated key");
        // The settings under the shared key are counted at A and again at C, so the sum exceeds
        // the size of the list. qMin in the walk cuts it back, and D goes to the end.
        addAndCompare(d, "last channel after a repeated key");
    }

    void storedInstanceNumberAtTheIntLimit()
    {
        // A stored instance number at the int maximum is shown without overflow, and no further instance
        // can follow it.
        TstMappedFixture f;
        TstMappedList list(&f.g.cfg, f.input, -1);
        TstChannel *a = f.dev->ch(0);
        const QJsonObject stored{
            {"ChannelsMappedCfg",
             QJsonArray{QJsonObject{{"ChRef", QJsonObject{{"InstanceNum", std::numeric_limits<int>::max()},
                                                          {"Channel", QJsonObject{{"ChKey", a->configKey()}}}}},
                                    {"Config", QJsonObject()}}}}};
        AcqError err;
        list.load(stored, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(list.channelsOfRef(a).size(), 1);
        HLConfigChannelMapped *top = list.channelsOfRef(a).first();
        QCOMPARE(top->mappedKey().instanceNum(), std::numeric_limits<int>::max());
        // The shown number is one above the stored one: 2147483647 + 1 = 2147483648. That no
        // longer fits a 32-bit int, so the sum has to be worked out in a wider type.
        QCOMPARE(top->displayName(), QStringLiteral("d1. A (2147483648)"));
        QCOMPARE(list.addMappedConfig(a), nullptr);
        QCOMPARE(list.channelsOfRef(a).size(), 1);
    }

    void olderFormsLoadAndSaveInCurrentForm()
    {
        TstMappedFixture f;
        const QString keyA = f.dev->ch(0)->configKey();
        const QString keyB = f.dev->ch(1)->configKey();
        // Three entries in older forms: one names its channel by a plain Key, one by a ChannelPtr
        // object, and one by a Key that fits no channel here. None has an instance number, so the
        // loaded settings take 0, as the saved form below shows.
        const QJsonObject older{
            {"ChannelsMappedCfg",
             QJsonArray{QJsonObject{{"Key", keyA}, {"Config", QJsonObject{{"CustomName", "a"}, {"Value", 1}}}},
                        QJsonObject{{"ChannelPtr", QJsonObject{{"ChKey", keyB}}},
                                    {"Config", QJsonObject{{"CustomName", "b"}, {"Value", 2}}}},
                        QJsonObject{{"Key", "ch_dev_gone_chinst_X"}, {"Config", QJsonObject{{"Value", 3}}}}}}};
        TstMappedList list(&f.g.cfg, f.input);
        AcqError err;
        list.load(older, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(list.of(f.dev->ch(0))->value, 1);
        QCOMPARE(list.of(f.dev->ch(1))->value, 2);
        QCOMPARE(list.of(f.dev->ch(1))->displayName(), QStringLiteral("b"));
        QVERIFY(list.removedCache().isEmpty()); // older forms of absent channels are dropped

        QJsonObject out;
        list.save(out);
        const QJsonArray arr = out.value("ChannelsMappedCfg").toArray();
        QCOMPARE(arr.size(), 2);
        // Whole objects are compared, so a Key or ChannelPtr left over from the older form would
        // fail here, as would a config field lost on the way.
        QCOMPARE(arr.at(0).toObject(),
                 (QJsonObject{{"ChRef", QJsonObject{{"InstanceNum", 0}, {"Channel", QJsonObject{{"ChKey", keyA}}}}},
                              {"Config", QJsonObject{{"CustomName", "a"}, {"Value", 1}}}}));
        QCOMPARE(arr.at(1).toObject(),
                 (QJsonObject{{"ChRef", QJsonObject{{"InstanceNum", 0}, {"Channel", QJsonObject{{"ChKey", keyB}}}}},
                              {"Config", QJsonObject{{"CustomName", "b"}, {"Value", 2}}}}));

        // The current form loads to the same settings.
        TstMappedList again(&f.g.cfg, f.input);
        again.load(out, err);
        QCOMPARE(again.of(f.dev->ch(0))->value, 1);
        QCOMPARE(again.of(f.dev->ch(1))->customName(), QStringLiteral("b"));
    }

    // The store holds configs by channel key and can be loaded before the channels exist. The name
    // Mean waits for a channel with the key of out2 and goes to it when the source adds one.
    void cachedChannelConfigsReturnToNewChannels()
    {
        TstChGraph g;
        TstChSource *p = g.source(g.proc, QStringLiteral("p1"), {"out1", "out2"});
        HLConfigChannelsCachedConfig cache(p->allChannelsRef());
        p->ch(1)->setCustomName(QStringLiteral("Mean"));
        QJsonObject doc;
        cache.save(doc);

        // The module rebuilds its outputs: new objects, same keys.
        p->removeChannel(p->ch(1));
        p->removeChannel(p->ch(0));
        TstChGraph::flush();
        HLConfigChannelsCachedConfig fresh(p->allChannelsRef());
        AcqError err;
        fresh.load(doc, err);
        p->add(QStringLiteral("out1"));
        p->add(QStringLiteral("out2"));
        QCOMPARE(p->ch(1)->customName(), QStringLiteral("Mean"));
        QCOMPARE(fresh.channels().size(), 2);
    }

    // Settings follow their channels when the input reorders them; the listeners get the moved ones in their new
    // order, after the list has it.
    void settingsFollowMovedChannels()
    {
        TstChGraph g;
        TstChSource *dev = g.source(g.dev, QStringLiteral("d1"), {"A", "B", "C", "D"});
        HLConfigInput input(dev->allChannelsRef());
        // A hand-kept reference replaces the first one, because it has an order of its own that
        // move can change. It starts as A, B, C, D.
        auto *ref = new HLChannelsRefManualMultipleConfig(dev->allChannelsRef());
        ref->addChannels(0, {dev->ch(0), dev->ch(1), dev->ch(2), dev->ch(3)});
        input.setChannelsRef(ref);
        TstMappedList list(&g.cfg, &input, -1);
        list.addMappedConfig(dev->ch(1));
        QStringList seen;
        // The index is read inside the handler, so the expected 2 shows that the list already has
        // its new order when the signal comes.
        connect(&list, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigsMoved, this,
                [&](const QList<HLConfigChannelMapped *> &moved) {
                    seen << QString::number(list.configs().indexOf(moved.first()));
                    for (const HLConfigChannelMapped *cfg : moved)
                        seen << cfg->displayName();
                });
        // Two channels from place 1, B and C, go to places 2 and 3, which gives A, D, B, C. Both
        // settings of B move along and keep their order between them.
        ref->move(1, 2, 2);
        QStringList order;
        for (const HLConfigChannelMapped *cfg : list.configs())
            order << cfg->displayName();
        QCOMPARE(order, (QStringList{"d1. A", "d1. D", "d1. B", "d1. B (2)", "d1. C"}));
        QCOMPARE(seen, (QStringList{"2", "d1. B", "d1. B (2)", "d1. C"}));
        TstChGraph::flush();
    }

    // Random edits of the input and of the settings: the settings are always those of the input's channels in
    // input order, however each one was placed (at the end, by rank or by the walk of the input), a load gives
    // the same list, and every channel is found by its key in any order of lookups.
    void orderHoldsThroughRandomEdits()
    {
        TstChGraph g;
        QList<TstChSource *> srcs;
        for (int i = 0; i < 3; ++i)
            srcs.append(g.source(i == 2 ? g.proc : g.dev, QStringLiteral("s%1").arg(i), {"a", "b", "c"}));
        HLConfigInput input(g.ctl->enabledChannelsRef());
        AcqError err;
        input.load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        TstMappedList list(&g.cfg, &input, -1);

        quint32 seed = 4711;
        // A linear congruential generator in quint32, where the product wraps by definition. The
        // upper 16 bits are used because the low bits of such a generator repeat soon. n must be
        // above 0, or the remainder would divide by zero.
        auto rnd = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(n));
        };
        // Rebuilds the list by walking the input, so a misplaced setting and one whose channel has
        // left the input both make the result differ. Settings of one channel keep the order they
        // came in, so their order among themselves is not tested.
        const auto inInputOrder = [&input](const QList<HLConfigChannelMapped *> &cfgs) {
            QList<HLConfigChannelMapped *> expected;
            for (HLConfigChannel *ch : input.channels()) {
                for (HLConfigChannelMapped *cfg : cfgs) {
                    if (cfg->channel() == ch)
                        expected.append(cfg);
                }
            }
            return expected;
        };
        for (int step = 0; step < 600; ++step) {
            TstChSource *s = srcs.at(rnd(srcs.size()));
            const int n = s->channels().size();
            switch (rnd(7)) {
            case 0:
                s->addChannel(new TstChannel(s, QStringLiteral("n%1").arg(step)), rnd(n + 1));
                break;
            case 1:
                // At the end of the last source: the end of the input.
                srcs.last()->addChannel(new TstChannel(srcs.last(), QStringLiteral("e%1").arg(step)));
                break;
            case 2:
                // The last channel of a source stays, which keeps n above 0 for the draws in the
                // other cases.
                if (n > 1)
                    s->removeChannel(s->ch(rnd(n)));
                break;
            case 3:
                s->setEnabled(!s->enabled);
                break;
            case 4: {
                TstChannel *c = s->ch(rnd(n));
                c->setEnabled(!c->enabled);
                break;
            }
            case 5:
                // rnd(1) is always 0, so this brings one of the two device sources to the front,
                // or leaves the order alone when the first one is drawn.
                g.dev.moveChannelSrc(rnd(2), rnd(1), 1);
                break;
            case 6: {
                const QList<HLConfigChannel *> chs = input.channels();
                if (!chs.isEmpty())
                    QVERIFY(list.addMappedConfig(chs.at(rnd(chs.size()))));
                break;
            }
            }
            // A flush on about one step in three lets changes pile up in between, so the checks
            // below run with deliveries still waiting as well as after them.
            if (rnd(3) == 0)
                TstChGraph::flush();
            QCOMPARE(list.configs(), inInputOrder(list.configs()));
            // A channel that came or came back must already have a setting, without waiting for a
            // flush.
            for (HLConfigChannel *ch : input.channels())
                QVERIFY(!list.channelsOfRef(ch).isEmpty());
        }
        TstChGraph::flush();

        QList<HLConfigChannel *> lookups = input.channels();
        for (int i = lookups.size() - 1; i > 0; --i)
            lookups.swapItemsAt(i, rnd(i + 1));
        for (HLConfigChannel *ch : qAsConst(lookups))
            QCOMPARE(input.channelsRef()->channelByKey(ch->configKey()), ch);
        QCOMPARE(input.channelsRef()->channelByKey(QStringLiteral("no such key")), nullptr);

        QJsonObject doc;
        list.save(doc);
        TstMappedList loaded(&g.cfg, &input, -1);
        loaded.load(doc, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(loaded.configs().size(), list.configs().size());
        for (int i = 0; i < list.configs().size(); ++i)
            QCOMPARE(loaded.configs().at(i)->mappedKey(), list.configs().at(i)->mappedKey());
    }
};
AXW_TEST_CLASS(TestChannelMapped)

class TestEventTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // The source has one stateful and one edge event, and the selector takes the stateful one
    // alone. A text is resolved by event: its own variant if there is one, otherwise the default,
    // which is also the answer for a null channel or an unmatched key.
    void newEventTextAndEdits()
    {
        TstChGraph g;
        HLConfigEventDescr edge(&g.cfg, tstEdgeType());
        HLConfigEventDescr level(&g.cfg, tstLevelType());
        TstChSource *e = g.source(g.event, QStringLiteral("e"));
        auto *lv = new TstChannel(e, QStringLiteral("level"), HLConfigChannelDirections::input(),
                                  HLChannelDataTypes::events(), -1);
        lv->descr.event = &level;
        e->addChannel(lv);
        auto *ed = new TstChannel(e, QStringLiteral("edge"), HLConfigChannelDirections::input(),
                                  HLChannelDataTypes::events(), -1);
        ed->descr.event = &edge;
        e->addChannel(ed);

        HLConfigEventText text(&g.cfg);
        QCOMPARE(text.defaultText()->text(), QString());
        QCOMPARE(text.selector()->configs().size(), 1); // stateful events only
        QCOMPARE(text.textVariant(QString()), text.defaultText());
        QCOMPARE(text.eventText(nullptr), text.defaultText());
        HLConfigTextValue *variant = text.eventText(lv);
        QVERIFY(variant != text.defaultText());
        QCOMPARE(text.textVariant(lv->configKey()), variant);

        // The signal is awaited at the selector although the text is changed on the variant: the
        // change travels up from the setting to its list and marks the whole event text as
        // modified.
        QSignalSpy changed(text.selector(), &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged);
        variant->setText(QStringLiteral("Level reached"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(text.isModified());

        QJsonObject out;
        text.save(out);
        HLConfigEventText loaded(&g.cfg);
        AcqError err;
        loaded.load(out, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(loaded.eventText(lv)->text(), QStringLiteral("Level reached"));
        QCOMPARE(out.value("EventText").toObject().value("Input").toObject(),
                 (QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}));
    }

    void edgeTypes_data()
    {
        // An empty found column stands for a lookup that must return null. The display name row
        // shows that the lookup goes by id and not by the name shown to the user.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("found");
        QTest::newRow("fall") << "edge_type_fall"
                              << "edge_type_fall";
        QTest::newRow("both") << "edge_type_both"
                              << "edge_type_both";
        QTest::newRow("display name") << "Fall edge" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void edgeTypes()
    {
        QFETCH(QString, id);
        QFETCH(QString, found);
        const HLConfigEdgeType *t = findEnumValue(id, HLConfigEdgeTypes::all());
        QCOMPARE(t ? t->id() : QString(), found);
        if (t)
            QCOMPARE(t, findEnumValue(id, HLConfigEdgeTypes::all()));
    }
};
AXW_TEST_CLASS(TestEventTexts)

#include "tst_chmapped.moc"
