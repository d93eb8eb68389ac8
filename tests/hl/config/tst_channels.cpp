/*
 * Checks single channels, the pointer set HLConfigChannelSet, and the module that merges the
 * channels of several sources into ordered lists. The first class uses sources outside a graph,
 * while the second builds a TstChGraph, fills its four source lists and reads the merged result
 * from g.ctl. In the graph a change starts at a channel or a source, reaches the module, and goes
 * on to the reference lists built over it. The tests compare the final order and, in several
 * cases, the signals heard on the way. Spies are created after the setup they should ignore, so
 * their counts cover just the steps that follow.
 */
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelset.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/core/hlerrors.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonObject>
#include <QSet>

#include <vector>

// Covers what a channel answers by itself: its stored key, its names, its input walk and its data
// type. The pointer set is tested here too, since it needs addresses but no working channels.
class TestChannelBasics : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test of the class. Both classes in the file register
    // the types themselves, so neither relies on the other having run.
    void initTestCase() { tstRegisterChTypes(); }

    void keyIsGeneratedOnceAndKept()
    {
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("dev"), QStringLiteral("device7"));
        // The source type, the source key and the channel id are the three parts that return in
        // the generated key: dev, device7 and AdcCh_3 give ch_dev_device7_chinst_AdcCh_3.
        TstChannel *ch = src.add(QStringLiteral("AdcCh_3"));

        // Loaded without "ConfigKey": generated, and written by the next save.
        AcqError err;
        ch->load(QJsonObject{{"CustomName", "Pressure"}}, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(ch->configKey(), QStringLiteral("ch_dev_device7_chinst_AdcCh_3"));
        QCOMPARE(ch->customName(), QStringLiteral("Pressure"));

        // A later change of the source key does not change a key already set.
        src.setKey(QStringLiteral("device8"));
        // generateConfigKey() builds from the present source key, so it already says device8,
        // while configKey() and save() keep the device7 text set at load. Stored settings that
        // refer to the channel by key thus still match after the source key changes.
        QCOMPARE(ch->generateConfigKey(), QStringLiteral("ch_dev_device8_chinst_AdcCh_3"));
        QJsonObject out;
        ch->save(out);
        // The whole object is compared, so an unexpected extra field fails as well. The outer
        // parentheses are needed because the preprocessor would split the macro arguments at the
        // commas inside the braces.
        QCOMPARE(out, (QJsonObject{{"ConfigKey", "ch_dev_device7_chinst_AdcCh_3"}, {"CustomName", "Pressure"}}));

        // A stored key wins; junk reads as empty texts.
        ch->load(QJsonObject{{"ConfigKey", "ch_dev_old_chinst_X"}, {"CustomName", 5}}, err);
        // The number 5 is not a text, so it also replaces the earlier name Pressure with an empty
        // one. Load does not keep old values for fields it cannot read.
        QCOMPARE(ch->configKey(), QStringLiteral("ch_dev_old_chinst_X"));
        QCOMPARE(ch->customName(), QString());
    }

    void names()
    {
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("dev"), QStringLiteral("k"), QStringLiteral("Dev1"));
        TstChannel *ch = src.add(QStringLiteral("AI 1"));
        // With no custom name the channel id stands in for it, and the two longer forms put the
        // source title in front of the id.
        QCOMPARE(ch->displayName(), QStringLiteral("AI 1"));
        QCOMPARE(ch->displayFullName(), QStringLiteral("Dev1. AI 1"));
        QCOMPARE(ch->displayNameWithOrigin(), QStringLiteral("Dev1. AI 1"));

        QSignalSpy renamed(ch, &HLConfigChannel::displayNameChanged);
        ch->setCustomName(QStringLiteral("Pressure"));
        QCOMPARE(renamed.count(), 1);
        QVERIFY(ch->isModified());
        QCOMPARE(ch->displayName(), QStringLiteral("Pressure"));
        // A custom name replaces the source title in the full name too. The form with origin is
        // the one that still shows where the channel comes from, after the two bars.
        QCOMPARE(ch->displayFullName(), QStringLiteral("Pressure"));
        QCOMPARE(ch->displayNameWithOrigin(), QStringLiteral("Pressure || Dev1. AI 1"));

        QJsonObject out;
        ch->save(out);
        QVERIFY(!ch->isModified());
        // Save has cleared the modified flag, so setting the same name again shows that an equal
        // value is ignored: no second signal, and the configuration is not marked as changed.
        ch->setCustomName(QStringLiteral("Pressure"));
        QCOMPARE(renamed.count(), 1);
        QVERIFY(!ch->isModified());
    }

    void allInputChannelsDepthFirst()
    {
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("proc"), QStringLiteral("p"));
        TstChannel *a = src.add(QStringLiteral("a"));
        TstChannel *b = src.add(QStringLiteral("b"));
        TstChannel *c = src.add(QStringLiteral("c"));
        TstChannel *d = src.add(QStringLiteral("d"));
        b->inputs = {a};
        d->inputs = {b, c};
        // Each input is followed by its own inputs before the next sibling. From d the walk takes
        // b, then a below b, and then c, so a comes before c although it is one level deeper.
        QCOMPARE(chNames(d->allInputChannels()), QStringList({"b", "a", "c"}));
        // A malformed loop does not recurse forever.
        a->inputs = {d};
        // The loop is now a, d, b, a. Starting at b the walk takes a, d, then b itself as an input
        // of d, stops there because a is already listed, and ends with c. The start channel
        // therefore appears in its own result when a loop leads back to it.
        QCOMPARE(chNames(b->allInputChannels()), QStringList({"a", "d", "b", "c"}));
    }

    // QtTest runs dataTypeFromKey() once for each row. An empty id stands for a key that must not
    // be found; the display name row shows that the visible title is not accepted as a key.
    void dataTypeFromKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("id");
        QTest::newRow("ana") << "ana"
                             << "ana";
        QTest::newRow("discrete") << "discrete"
                                  << "discrete";
        QTest::newRow("event") << "event"
                               << "event";
        QTest::newRow("cntrs") << "cntrs"
                               << "cntrs";
        QTest::newRow("syncmark") << "syncmark"
                                  << "syncmark";
        QTest::newRow("spectrum") << "spectrum"
                                  << "spectrum";
        QTest::newRow("display name") << "Analog Samples" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void dataTypeFromKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, id);
        // An unknown key gives a null pointer, which the comparison below turns into an empty id.
        // For a known key a second lookup must return the same object, so types can be compared by
        // pointer.
        const HLChannelDataType *t = HLChannelDataTypes::fromKey(key);
        QCOMPARE(t ? t->id() : QString(), id);
        if (t)
            QCOMPARE(t, HLChannelDataTypes::fromKey(key));
    }

    void channelSetAnswersAsQSet()
    {
        // Random inserts and removals over neighbouring addresses (as channels made in a row): the set answers
        // as QSet does at every step, through its growth, the shifts on removal, clear and reserve.
        std::vector<quint64> pool(600);
        QList<const HLConfigChannel *> addrs;
        for (quint64 &slot : pool)
            addrs.append(reinterpret_cast<const HLConfigChannel *>(&slot));
        HLConfigChannelSet set;
        QSet<const HLConfigChannel *> plain;
        // The start value is fixed so that a failing step can be reached again. The arithmetic is
        // unsigned, where overflow wraps by definition, and the result uses the upper bits because
        // the low bits of such a generator repeat after short periods.
        quint32 seed = 777;
        const auto rnd = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(n));
        };
        for (int step = 0; step < 30000; ++step) {
            // The live range drifts, so members leave whole runs of the table and come back.
            const HLConfigChannel *ch = addrs.at((step / 40 + rnd(200)) % addrs.size());
            switch (rnd(5)) {
            case 0:
            case 1: {
                // Membership is read before plain is changed, because insert must report true just
                // when the pointer was not yet there.
                const bool added = !plain.contains(ch);
                plain.insert(ch);
                QCOMPARE(set.insert(ch), added);
                break;
            }
            case 2:
            case 3:
                QCOMPARE(set.remove(ch), plain.remove(ch));
                break;
            case 4:
                // Clearing is kept rare, about one step in 2500, so that the set has time to fill
                // up between clears. The reserve size may lie below the present number of members,
                // and the members must survive that.
                if (rnd(500) == 0) {
                    set.clear();
                    plain.clear();
                } else if (rnd(100) == 0) {
                    set.reserve(rnd(1000));
                }
                break;
            }
            QCOMPARE(set.size(), plain.size());
            // Size and return values are compared on each step, but the full membership check
            // reads all 600 addresses and so runs on every 97th step. It finds members lost or
            // left over by an earlier shift.
            if (step % 97 == 0) {
                for (const HLConfigChannel *a : qAsConst(addrs))
                    QCOMPARE(set.contains(a), plain.contains(a));
            }
        }
        // A null pointer is refused by each of the three calls with false and is not stored, so
        // callers need no check of their own.
        QVERIFY(!set.contains(nullptr));
        QVERIFY(!set.insert(nullptr));
        QVERIFY(!set.remove(nullptr));
    }
};
AXW_TEST_CLASS(TestChannelBasics)

class TestChannelsModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void moduleOrderFollowsListsSourcesAndChannels()
    {
        TstChGraph g;
        // Added out of module order on purpose.
        g.source(g.event, QStringLiteral("e1"), {"E"});
        g.source(g.proc, QStringLiteral("p1"), {"P"});
        TstChSource *d1 = g.source(g.dev, QStringLiteral("d1"), {"A", "B"});
        g.source(g.framesel, QStringLiteral("f1"), {"F"});
        TstChSource *d2 = g.source(g.dev, QStringLiteral("d2"), {"C"});
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"A", "B", "C", "F", "P", "E"}));

        // Position 0 counts within the source. A0 comes first in the whole module just because d1
        // is the first source of the first list; D goes to the end of d2 and still stays before F.
        d1->addChannel(new TstChannel(d1, QStringLiteral("A0")), 0);
        d2->add(QStringLiteral("D"));
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"A0", "A", "B", "C", "D", "F", "P", "E"}));
        QCOMPARE(g.ctl->channels(), g.ctl->allChannelsRef()->channels());

        // Moving a source moves its channels.
        QSignalSpy moved(g.ctl, &HLConfigChannelsCtl::channelsMoved);
        // Takes one source from index 1 to index 0, so d2 passes d1. The module reports this as a
        // single move of C and D, not as a removal and an append.
        g.dev.moveChannelSrc(1, 0, 1);
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"C", "D", "A0", "A", "B", "F", "P", "E"}));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(spyNames(moved), QStringList({"C", "D"}));
        // Lists built over the module follow the move.
        QCOMPARE(g.ctl->analogInChannelsRef()->channels(), g.ctl->channels());
    }

    void disablingSourceRemovesOnceAndEnablingRestores()
    {
        TstChGraph g;
        g.source(g.dev, QStringLiteral("d0"), {"X"});
        TstChSource *d1 = g.source(g.dev, QStringLiteral("d1"), {"A", "B", "C"});
        g.source(g.dev, QStringLiteral("d2"), {"Y"});
        // Makes the two module lists differ: B stays in channels() but is missing from
        // enabledChannels(), so each removal signal below must carry its own selection.
        d1->ch(1)->setEnabled(false); // B: in the list, not usable

        QSignalSpy removed(g.ctl, &HLConfigChannelsCtl::channelsRemoved);
        QSignalSpy enRemoved(g.ctl, &HLConfigChannelsCtl::enabledChannelsRemoved);
        d1->setEnabled(false);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(spyNames(removed), QStringList({"A", "B", "C"}));
        QCOMPARE(enRemoved.count(), 1);
        QCOMPARE(spyNames(enRemoved), QStringList({"A", "C"}));
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"X", "Y"}));

        // A channel added meanwhile waits for the source.
        d1->add(QStringLiteral("D"));
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"X", "Y"}));

        QSignalSpy appended(g.ctl, &HLConfigChannelsCtl::channelsAppend);
        QSignalSpy enAppended(g.ctl, &HLConfigChannelsCtl::enabledChannelsAppend);
        d1->setEnabled(true);
        // The channels return between X and Y, at the place of their source, and not at the end. D
        // arrives in the same single append as the others, and B comes back to the full list still
        // unusable.
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"X", "A", "B", "C", "D", "Y"}));
        QCOMPARE(chNames(g.ctl->enabledChannels()), QStringList({"X", "A", "C", "D", "Y"}));
        QCOMPARE(appended.count(), 1);
        QCOMPARE(enAppended.count(), 1);
        QCOMPARE(spyNames(enAppended), QStringList({"A", "C", "D"}));
    }

    void removedSourceAndChannelLeave()
    {
        TstChGraph g;
        TstChSource *d1 = g.source(g.dev, QStringLiteral("d1"), {"A", "B"});
        QSignalSpy removed(g.ctl, &HLConfigChannelsCtl::channelsRemoved);
        QString nameDuringSignal;
        // Reads the full name inside the signal handler. Receivers of channelsRemoved may still
        // ask the channel for names, which needs both the channel and its source to be alive and
        // linked at that moment.
        connect(d1, &HLConfigChannelsSource::channelsRemoved, this,
                [&](const QList<HLConfigChannel *> &chs) { nameDuringSignal = chs.first()->displayFullName(); });
        d1->removeChannel(d1->ch(0));
        QCOMPARE(nameDuringSignal, QStringLiteral("d1. A"));
        QCOMPARE(chNames(g.ctl->channels()), QStringList({"B"}));
        g.dev.removeChannelsSrc(d1);
        // One removal came from taking out A and one from taking out the whole source, which still
        // held B.
        QCOMPARE(removed.count(), 2);
        QVERIFY(g.ctl->channels().isEmpty());
        TstChGraph::flush();
    }

    void channelOfAnotherSourceIsFollowedToo()
    {
        // The module hears a channel's usability through the channel's own source; a channel announced by a
        // source that is not its own (here one the module does not follow) is followed through a connection of
        // its own, and is dropped and taken back like any other.
        TstChGraph g;
        TstChSource *a = g.source(g.dev, QStringLiteral("a"), {"A"});
        // This source is not put into g.dev, so the module has no link to it. Its channel F enters
        // the module through source a instead.
        TstChSource owner(&g.cfg, QStringLiteral("dev"), QStringLiteral("o"));
        auto *foreign = new TstChannel(&owner, QStringLiteral("F"));
        a->addChannel(foreign);
        QCOMPARE(chNames(g.ctl->enabledChannels()), QStringList({"A", "F"}));
        foreign->setEnabled(false);
        QCOMPARE(chNames(g.ctl->enabledChannels()), QStringList({"A"}));
        foreign->setEnabled(true);
        QCOMPARE(chNames(g.ctl->enabledChannels()), QStringList({"A", "F"}));
        // The channel is taken out while owner still exists. Owner is declared after g and is
        // therefore destroyed before it.
        a->removeChannel(foreign);
        TstChGraph::flush();
    }

    void repeatedEnableNotificationIsTakenOnce()
    {
        TstChGraph g;
        TstChSource *d1 = g.source(g.dev, QStringLiteral("d1"), {"A", "B"});
        auto *list = g.ctl->analogInChannelsRef();
        QCOMPARE(chNames(list->channels()), QStringList({"A", "B"}));
        QSignalSpy enAppended(g.ctl, &HLConfigChannelsCtl::enabledChannelsAppend);
        QSignalSpy listAppended(list, &HLConfigChannelsRef::channelsAppend);
        HLChannelsRefManualMultipleConfig manual(g.ctl->enabledChannelsRef());
        // The manual list is filled before its spy is created, so any later append it reports
        // comes from a repeated notification.
        manual.addChannels(-1, d1->channels());
        QSignalSpy manualAppended(&manual, &HLConfigChannelsRef::channelsAppend);
        HLChannelsFreqMaxConfig freq(&g.cfg);
        freq.setChannelsRef(g.ctl->enabledChannelsRef());
        const int dxWatchers = d1->ch(0)->descr.dxWatchers();

        // The module re-sends a usable channel on every notification; lists take it once.
        const int modifiedWatchers = d1->ch(0)->modifiedWatchers();
        const int enableWatchers = d1->ch(0)->enableWatchers();
        d1->ch(0)->notifyEnableStateChanged();
        d1->ch(0)->notifyEnableStateChanged();
        // The module passes on both notifications, so filtering duplicates is the duty of each
        // list that follows it. Without that, A would appear three times in the lists.
        QCOMPARE(enAppended.count(), 2);
        QCOMPARE(listAppended.count(), 0);
        QCOMPARE(chNames(list->channels()), QStringList({"A", "B"}));
        QCOMPARE(manualAppended.count(), 0);
        QCOMPARE(chNames(manual.channels()), QStringList({"A", "B"}));
        QCOMPARE(d1->ch(0)->modifiedWatchers(), modifiedWatchers);
        QCOMPARE(d1->ch(0)->enableWatchers(), enableWatchers);
        QCOMPARE(d1->ch(0)->descr.dxWatchers(), dxWatchers);
        // Leaving and coming back with its source does not stack connections either.
        d1->setEnabled(false);
        d1->setEnabled(true);
        QCOMPARE(chNames(list->channels()), QStringList({"A", "B"}));
        QCOMPARE(d1->ch(0)->modifiedWatchers(), modifiedWatchers);
        QCOMPARE(d1->ch(0)->enableWatchers(), enableWatchers);

        // ... and connect its change signal once: one settings change gives one removal.
        d1->ch(0)->enabled = false;
        QSignalSpy listRemoved(list, &HLConfigChannelsRef::channelsRemoved);
        d1->ch(0)->changeSettings();
        TstChGraph::flush();
        d1->ch(0)->notifyEnableStateChanged();
        QCOMPARE(listRemoved.count(), 1);
        QCOMPARE(chNames(list->channels()), QStringList({"B"}));
    }

    // The columns give the channels present before, the insert position where -1 means the end,
    // the channels added, those of them that are not usable, whether other sources follow, and
    // whether the source is enabled during the insert.
    void batchAddEqualsOneByOne_data()
    {
        QTest::addColumn<QStringList>("initial");
        QTest::addColumn<int>("at");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("unusable");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("enabled");
        const QStringList abc{"a", "b", "c"};
        const QStringList xyz{"x", "y", "z"};
        QTest::newRow("at the end, last source") << abc << -1 << xyz << QStringList() << false << true;
        QTest::newRow("at the end, sources after") << abc << -1 << xyz << QStringList() << true << true;
        QTest::newRow("at the start") << abc << 0 << xyz << QStringList({"y"}) << true << true;
        QTest::newRow("in the middle") << abc << 2 << xyz << QStringList({"x", "z"}) << true << true;
        QTest::newRow("into an empty source") << QStringList() << -1 << xyz << QStringList({"z"}) << true << true;
        QTest::newRow("none usable") << abc << 1 << xyz << xyz << true << true;
        QTest::newRow("one channel") << abc << 1 << QStringList({"x"}) << QStringList() << true << true;
        QTest::newRow("source disabled meanwhile") << abc << 1 << xyz << QStringList({"y"}) << true << false;
    }
    void batchAddEqualsOneByOne()
    {
        // Several channels added in one announcement end where the same channels added one at a time do, in the
        // module, its usable list and every list over them; each list hears one append instead of several.
        QFETCH(QStringList, initial);
        QFETCH(int, at);
        QFETCH(QStringList, added);
        QFETCH(QStringList, unusable);
        QFETCH(bool, later);
        QFETCH(bool, enabled);
        // Builds a fresh graph, adds the channels in one call or one by one, and returns the final
        // lists with what each list heard. Both runs return the same text when the two ways are
        // equivalent.
        const auto run = [&](bool batch, QList<int> *appendCounts) {
            TstChGraph g;
            // With q unusable, positions in the full and the usable list differ: source d starts
            // at index 2 in the first but at index 1 in the second. An insert that used one index
            // for both would be caught.
            g.source(g.dev, QStringLiteral("d0"), {"p", "q"})->ch(1)->setEnabled(false);
            TstChSource *d = g.source(g.dev, QStringLiteral("d"), initial);
            if (later) {
                g.source(g.dev, QStringLiteral("d2"), {"r"});
                g.source(g.proc, QStringLiteral("m"), {"s"});
            }
            HLConfigChannelsRefEnabled chained(g.ctl->analogInChannelsRef());
            const QList<HLConfigChannelsRef *> refs{g.ctl->allChannelsRef(),      g.ctl->enabledChannelsRef(),
                                                    g.ctl->analogInChannelsRef(), &chained,
                                                    d->allChannelsRef(),          d->enabledChannelsRef()};
            QList<QStringList> heard;
            // Receiver of the connections below. It is declared last among the objects involved,
            // so it is destroyed first, and signals sent while the lists and the graph go away no
            // longer reach lambdas that write into heard.
            QObject listener;
            for (int i = 0; i < refs.size(); ++i) {
                heard.append(QStringList());
                appendCounts->append(0);
                connect(refs.at(i), &HLConfigChannelsRef::channelsAppend, &listener,
                        [&heard, appendCounts, i](const QList<HLConfigChannel *> &chs) {
                            // Names are joined without marking where one append ends, so x,y,z in
                            // one signal equals three signals with one name each. The number of
                            // signals is counted apart, and removals are marked so they cannot
                            // pass for appends.
                            heard[i] += chNames(chs);
                            ++(*appendCounts)[i];
                        });
                connect(refs.at(i), &HLConfigChannelsRef::channelsRemoved, &listener,
                        [&heard, i](const QList<HLConfigChannel *> &chs) {
                            heard[i] << "removed:" + chNames(chs).join(',');
                        });
            }
            d->setEnabled(enabled);
            QList<HLConfigChannel *> chs;
            for (const QString &id : added) {
                auto *ch = new TstChannel(d, id);
                // Set before the channel joins the source, so it arrives unusable and does not
                // change state afterwards.
                ch->enabled = !unusable.contains(id);
                chs.append(ch);
            }
            if (batch) {
                d->addChannels(chs, at);
            } else {
                for (int k = 0; k < chs.size(); ++k)
                    d->addChannel(chs.at(k), at < 0 ? -1 : at + k);
            }
            // Matters for the row with the disabled source, where the module has not taken the new
            // channels yet and now gets old and new ones together.
            d->setEnabled(true);
            QStringList out{chNames(g.ctl->channels()).join(','), chNames(g.ctl->enabledChannels()).join(',')};
            for (int i = 0; i < refs.size(); ++i)
                out << chNames(refs.at(i)->channels()).join(',') << heard.at(i).join(';');
            return out;
        };
        QList<int> batchCounts;
        QList<int> singleCounts;
        const QStringList batch = run(true, &batchCounts);
        QCOMPARE(batch, run(false, &singleCounts));
        for (int i = 0; i < batchCounts.size(); ++i)
            QVERIFY2(batchCounts.at(i) <= 1, qPrintable(QString::number(i)));
    }

    void orderHoldsThroughRandomEdits()
    {
        // Random enables, usability changes, inserts (one or several at once), removals and source moves: the
        // module and the lists built over it must always equal the module order recomputed from the sources.
        TstChGraph g;
        // This order is the module order, and the expected result below is built by walking it.
        // The eight sources are dealt out in turn, so each list holds two.
        const QList<HLConfigChannelsSourceList *> lists{&g.dev, &g.framesel, &g.proc, &g.event};
        QList<TstChSource *> srcs;
        for (int i = 0; i < 8; ++i)
            srcs.append(g.source(*lists.at(i % 4), QStringLiteral("s%1").arg(i), {"a", "b", "c", "d"}));
        HLConfigChannelsRefDynamicList all(g.ctl->allChannelsRef());
        HLConfigChannelsRefEnabled enabled(g.ctl->enabledChannelsRef());
        // A list over a list over the module's usable channels, so each edit must pass through two
        // stages without losing its position.
        HLConfigChannelsRefEnabled chained(&enabled);

        quint32 seed = 12345;
        auto rnd = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(n));
        };
        for (int step = 0; step < 2000; ++step) {
            TstChSource *s = srcs.at(rnd(srcs.size()));
            const int n = s->channels().size();
            switch (rnd(7)) {
            case 0:
                s->setEnabled(!s->enabled);
                break;
            case 1: {
                TstChannel *c = s->ch(rnd(n));
                c->setEnabled(!c->enabled);
                break;
            }
            case 2:
                // Positions 0 to n are allowed, where n is behind the last channel.
                s->addChannel(new TstChannel(s, QStringLiteral("n%1").arg(step)), rnd(n + 1));
                break;
            case 3:
                // Keeps at least one channel in each source. The cases that pick an existing
                // channel call rnd(n), and with n at zero that would be a remainder by zero.
                if (n > 1)
                    s->removeChannel(s->ch(rnd(n)));
                break;
            case 4: {
                HLConfigChannelsSourceList *l = lists.at(rnd(4));
                // With two sources per list the first index is 0 or 1 and the target is 0, so the
                // call either swaps the sources or moves the first one onto itself, which must
                // change nothing.
                l->moveChannelSrc(rnd(l->sources().size()), rnd(qMax(1, l->sources().size() - 1)), 1);
                break;
            }
            case 5: {
                TstChannel *c = s->ch(rnd(n));
                // Changes usability by a way other than setEnabled(), so the notification has to
                // be sent by hand.
                c->available = !c->available;
                c->notifyEnableStateChanged();
                break;
            }
            case 6: {
                QList<HLConfigChannel *> chs;
                // Counting down from rnd(3) to 0 makes one to three channels, about a third of
                // them unusable. The position below runs from -1, the end, up to n.
                for (int k = rnd(3); k >= 0; --k) {
                    auto *c = new TstChannel(s, QStringLiteral("m%1_%2").arg(step).arg(k));
                    c->enabled = rnd(3) > 0;
                    chs.append(c);
                }
                s->addChannels(chs, rnd(n + 2) - 1);
                break;
            }
            }
            // Events are flushed on about a quarter of the steps, so the comparisons also run
            // while work from earlier edits may still be waiting. The lists must be right at once,
            // not just after the event loop has run.
            if (rnd(4) == 0)
                TstChGraph::flush();

            // Recomputed from the sources on each step without using the module's own lists. A
            // disabled source drops out as a whole; the second pass then filters single channels
            // and keeps their order.
            QList<HLConfigChannel *> expected;
            for (const HLConfigChannelsSourceList *l : lists) {
                for (const HLConfigChannelsSource *src : l->sources()) {
                    if (src->isEnabled())
                        expected.append(src->channels());
                }
            }
            QList<HLConfigChannel *> usable;
            for (HLConfigChannel *c : qAsConst(expected)) {
                if (c->isUsable())
                    usable.append(c);
            }
            QCOMPARE(g.ctl->channels(), expected);
            QCOMPARE(all.channels(), expected);
            QCOMPARE(g.ctl->enabledChannels(), usable);
            QCOMPARE(enabled.channels(), usable);
            QCOMPARE(chained.channels(), usable);
        }
        TstChGraph::flush();
    }

    // Channel A is called Alpha, B is called Beta, and C has no custom name. The channel's own
    // name does not count as a duplicate, and names that differ in case count as different.
    void renameChannel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("own name") << "Alpha" << true;
        QTest::newRow("other's name") << "Beta" << false;
        QTest::newRow("other case") << "beta" << true;
        QTest::newRow("free name") << "Gamma" << true;
        // Clearing a custom name is never refused, however many channels have none.
        QTest::newRow("empty name") << QString() << true;
    }
    void renameChannel()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        TstChGraph g;
        TstChSource *d1 = g.source(g.dev, QStringLiteral("d1"), {"A", "B", "C"}); // C keeps no custom name
        d1->ch(0)->setCustomName(QStringLiteral("Alpha"));
        d1->ch(1)->setCustomName(QStringLiteral("Beta"));
        AcqError err;
        g.ctl->renameChannel(name, d1->ch(0), err);
        QCOMPARE(err.isSuccess(), ok);
        if (!ok) {
            QCOMPARE(err.code(), HLErrors::channelNameDuplicate().code());
            // A refused rename leaves the old name in place, so the caller has nothing to restore.
            QCOMPARE(d1->ch(0)->customName(), QStringLiteral("Alpha"));
        }
    }

    void standardReferences()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d1"));
        const auto &in = HLConfigChannelDirections::input();
        const auto &out = HLConfigChannelDirections::output();
        d->add(QStringLiteral("ai"), in, HLChannelDataTypes::analog());
        d->add(QStringLiteral("ao"), out, HLChannelDataTypes::analog());
        d->add(QStringLiteral("di"), in, HLChannelDataTypes::discrete());
        d->add(QStringLiteral("do"), out, HLChannelDataTypes::discrete());
        HLConfigEventDescr edge(&g.cfg, tstEdgeType());
        HLConfigEventDescr level(&g.cfg, tstLevelType());
        TstChSource *e = g.source(g.event, QStringLiteral("e"));
        // Here the event is assigned after the channel has already joined the module, so the lists
        // could not sort it by event type at that time. The changeSettings() call and the flush
        // below make them look again.
        e->add(QStringLiteral("edge"), in, HLChannelDataTypes::events(), -1)->descr.event = &edge;
        // Set before the channel reaches the module, as a real event channel has it from construction.
        auto *lv = new TstChannel(e, QStringLiteral("level"), in, HLChannelDataTypes::events(), -1);
        lv->descr.event = &level;
        e->addChannel(lv);
        auto *edgeCh = e->ch(0);
        edgeCh->changeSettings();
        TstChGraph::flush();

        QCOMPARE(chNames(g.ctl->analogInChannelsRef()->channels()), QStringList({"ai"}));
        QCOMPARE(chNames(g.ctl->analogOutChannelsRef()->channels()), QStringList({"ao"}));
        QCOMPARE(chNames(g.ctl->discreteInChannelsRef()->channels()), QStringList({"di"}));
        QCOMPARE(chNames(g.ctl->discreteOutChannelsRef()->channels()), QStringList({"do"}));
        // A discrete input counts as a source of state events and of events in general, while the
        // discrete output do appears in neither list. The edge event is left out of the state
        // lists and shows up just in the two general ones.
        QCOMPARE(chNames(g.ctl->stateEventSourcesRef()->channels()), QStringList({"di", "level"}));
        QCOMPARE(chNames(g.ctl->eventSourcesRef()->channels()), QStringList({"di", "edge", "level"}));
        QCOMPARE(chNames(g.ctl->stateEventChannelsRef()->channels()), QStringList({"level"}));
        QCOMPARE(chNames(g.ctl->eventChannelsRef()->channels()), QStringList({"edge", "level"}));
        QCOMPARE(g.ctl->allChannelsRef()->channels().size(), 6);
        // The module is also found by its name and must be the same object. The cast to the base
        // class gives both sides one pointer type, which QCOMPARE needs.
        QCOMPARE(g.cfg.module(QStringLiteral("ConfigChannelsCtl")), static_cast<HLConfigModule *>(g.ctl));
        QCOMPARE(g.ctl->storedObject(), nullptr);
    }
};
AXW_TEST_CLASS(TestChannelsModule)

#include "tst_channels.moc"
