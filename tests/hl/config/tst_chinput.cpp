/*
 * Covers the objects through which a consumer selects channels: an input holding a replaceable
 * channels reference, a pointer to a single channel, and the manual references for one or several
 * channels. Candidates flow from the controller's reference of enabled channels through the
 * selection to the consumer, so enabling, disabling or removing a source or channel upstream
 * arrives as append and removed signals. Selections are stored by channel key, which lets a
 * channel that went away be bound again when it returns. The second class tests the reference
 * kinds on their own, without an input around them.
 */
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Builds the stored form of a multiple selection, one object with a ChKey per key in the given
// order, with duplicates switched off.
QJsonObject manualMultiple(const QStringList &keys)
{
    QJsonArray arr;
    for (const QString &k : keys)
        arr.append(QJsonObject{{"ChKey", k}});
    return QJsonObject{{"TypeKey", "ManualMultiple"}, {"Channels", arr}, {"DupChannelsEn", false}};
}
} // namespace

class TestChannelInputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void swappingReferenceAnnouncesRemovedChangeAppend()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C"});
        HLConfigInput input(g.ctl->enabledChannelsRef());
        // All three signals write into one log because their order is what counts; separate spies
        // would show only how often each came.
        QStringList log;
        connect(&input, &HLConfigInput::channelsRemoved, this,
                [&](const QList<HLConfigChannel *> &chs) { log << "removed:" + chNames(chs).join(','); });
        connect(&input, &HLConfigInput::channelsAppend, this,
                [&](const QList<HLConfigChannel *> &chs) { log << "append:" + chNames(chs).join(','); });
        connect(&input, &HLConfigInput::channelsRefChanged, this,
                [&](HLConfigChannelsRef *ref, HLConfigChannelsRef *old) {
                    log << QStringLiteral("changed:%1:%2").arg(ref != nullptr).arg(old != nullptr);
                });
        AcqError err;
        input.load(QJsonObject{{"Ref", manualMultiple({d->ch(0)->configKey(), d->ch(1)->configKey()})}}, err);
        QVERIFY(err.isSuccess());
        // In "changed:1:0" the first digit says that there is a new reference, the second that
        // there was no old one. With nothing selected before, no removal is announced.
        QCOMPARE(log, QStringList({"changed:1:0", "append:A,B"}));
        log.clear();
        input.load(QJsonObject{{"Ref", manualMultiple({d->ch(1)->configKey(), d->ch(2)->configKey()})}}, err);
        // B is in both selections and is still reported as removed and appended. A swap is
        // announced as a whole, not as a difference, so consumers must cope with a channel that
        // leaves and comes straight back.
        QCOMPARE(log, QStringList({"removed:A,B", "changed:1:1", "append:B,C"}));

        // An unknown kind leaves no selection; a save then writes no "Ref".
        log.clear();
        input.load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "NoSuchKind"}}}}, err);
        // An unknown kind is not treated as a load error.
        QVERIFY(err.isSuccess());
        QCOMPARE(input.channelsRef(), nullptr);
        QCOMPARE(log, QStringList({"removed:B,C", "changed:0:1"}));
        QJsonObject out;
        input.save(out);
        QCOMPARE(out, QJsonObject());

        // Removals from the current selection are forwarded.
        input.load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        // The All kind takes over every candidate, here the three enabled channels.
        QCOMPARE(chNames(input.channels()), QStringList({"A", "B", "C"}));
        log.clear();
        d->removeChannel(d->ch(0));
        QCOMPARE(log, QStringList({"removed:A"}));
        input.save(out);
        QCOMPARE(out, (QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}));
    }

    void singleChannelInputAlwaysHasSelection()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A"});
        HLConfigInputSingleChannel input(g.ctl->enabledChannelsRef());
        // Unlike the plain input, this one holds a single-channel reference from construction on.
        QCOMPARE(input.channelsRef()->typeKey(), QStringLiteral("ManualSingle"));
        AcqError err;
        // Nothing is stored for the selection, and the input still ends up with an empty
        // single-channel reference instead of null.
        input.load(QJsonObject(), err);
        auto *single = qobject_cast<HLChannelsRefManualSingleConfig *>(input.channelsRef());
        QVERIFY(single);
        QVERIFY(single->channels().isEmpty());
        single->setChannel(d->ch(0));
        QCOMPARE(chNames(input.channels()), QStringList({"A"}));
        QSignalSpy removed(&input, &HLConfigInput::channelsRemoved);
        input.clearSelection();
        // Clearing empties the reference in place: the object stays the same, and the channel it
        // lost is announced once.
        QCOMPARE(input.channelsRef(), single);
        QVERIFY(input.channels().isEmpty());
        QCOMPARE(removed.count(), 1);
    }

    void pointerKeepsKeyWhileAbsentAndBindsAgain()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B"});
        HLConfigChannelPtr ptr(g.ctl->enabledChannelsRef(), true);
        const QString keyA = d->ch(0)->configKey();
        AcqError err;
        ptr.load(QJsonObject{{"ChKey", keyA}}, err);
        QCOMPARE(ptr.channel(), d->ch(0));
        // The spies are made after the first binding, so the counts below cover only the release
        // and the new binding.
        QSignalSpy appended(&ptr, &HLConfigChannelPtr::channelAppend);
        QSignalSpy removed(&ptr, &HLConfigChannelPtr::channelRemoved);
        // A copy of a bound pointer follows the same changes.
        HLConfigChannelPtr copy(ptr);
        QCOMPARE(copy.channel(), d->ch(0));

        // Disabling the source takes its channels out of the enabled reference. The pointer drops
        // the channel but keeps the key, so a save in this state still writes it.
        d->setEnabled(false);
        QCOMPARE(ptr.channel(), nullptr);
        QCOMPARE(copy.channel(), nullptr);
        QCOMPARE(removed.count(), 1);
        QJsonObject out;
        ptr.save(out);
        QCOMPARE(out, (QJsonObject{{"ChKey", keyA}}));
        d->setEnabled(true);
        QCOMPARE(ptr.channel(), d->ch(0));
        QCOMPARE(copy.channel(), d->ch(0));
        QCOMPARE(appended.count(), 1);

        // A key of no channel is kept and written back unchanged.
        HLConfigChannelPtr later(g.ctl->enabledChannelsRef(), true);
        // The key belongs to channel Z of source x on device dev, which does not exist until the
        // lines below create it.
        later.load(QJsonObject{{"ChKey", "ch_dev_x_chinst_Z"}}, err);
        QCOMPARE(later.channel(), nullptr);
        auto *z = new TstChSource(&g.cfg, QStringLiteral("dev"), QStringLiteral("x"));
        g.sources.append(z);
        // The channel is added before the source joins the device, so the pointer has to find it
        // when the whole source arrives, not through a signal for a single channel.
        z->add(QStringLiteral("Z"));
        g.dev.addChannelsSrc(z, -1);
        QCOMPARE(later.channel(), z->ch(0));

        // setChannel(null) forgets the key.
        later.setChannel(nullptr);
        later.save(out);
        // The key is written as an empty string, not left out.
        QCOMPARE(out, (QJsonObject{{"ChKey", ""}}));
    }

    void pointerOverInputFollowsSelection()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"X", "Y"});
        HLConfigInput input(g.ctl->enabledChannelsRef());
        AcqError err;
        input.load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        HLConfigChannelPtr ptr(&input, true);
        ptr.setChannel(d->ch(0));
        QSignalSpy removed(&ptr, &HLConfigChannelPtr::channelRemoved);

        // The new selection lacks X: the pointer lets it go and forgets the key.
        input.load(QJsonObject{{"Ref", manualMultiple({d->ch(1)->configKey()})}}, err);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(ptr.channel(), nullptr);
        // The key is forgotten because the selection itself was replaced by one without X. Compare
        // the end of this test, where the key survives.
        QCOMPARE(ptr.channelKey(), QString());

        // Removals from the new selection still reach it.
        ptr.setChannel(d->ch(1));
        d->ch(1)->setEnabled(false);
        QCOMPARE(ptr.channel(), nullptr);
        // Here the channel was only disabled while the selection stayed the same, so the key is
        // kept and the pointer can bind again later.
        QCOMPARE(ptr.channelKey(), d->ch(1)->configKey());
    }

    void selectionChangedFromInsideTheOldReference()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A"});
        HLConfigInput input(g.ctl->enabledChannelsRef());
        AcqError err;
        input.setChannelsRef(
            HLConfigChannelsRefPlugins::configFromJson(input.candidatesRef(), {{"TypeKey", "All"}}, err));
        // A QPointer is used so that the test can see when the old reference is destroyed without
        // keeping it alive.
        QPointer<HLConfigChannelsRef> old = input.channelsRef();
        // Setting a new reference emits channelsAppend again. Without this flag, raised before the
        // call, the handler would call itself without end.
        bool swapped = false;
        connect(&input, &HLConfigInput::channelsAppend, this, [&](const QList<HLConfigChannel *> &) {
            if (swapped)
                return;
            swapped = true;
            AcqError e;
            input.setChannelsRef(
                HLConfigChannelsRefPlugins::configFromJson(input.candidatesRef(), {{"TypeKey", "All"}}, e));
        });
        // The old reference is still announcing B when the consumer replaces it: it must outlive that call.
        d->add(QStringLiteral("B"));
        QVERIFY(swapped);
        // The old reference is detached from the input but still exists, as its deletion is put
        // off until the signal call has unwound.
        QVERIFY(old);
        QVERIFY(input.channelsRef() != old);
        // Lets the postponed deletion run; only after it may the old reference be gone.
        TstChGraph::flush();
        QVERIFY(!old);
        QCOMPARE(chNames(input.channels()), QStringList({"A", "B"}));
    }
};
AXW_TEST_CLASS(TestChannelInputs)

class TestChannelsRefPlugins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void registry()
    {
        QStringList ids;
        for (const HLConfigChannelsRefPlugin *p : HLConfigChannelsRefPlugins::plugins())
            ids << p->typeId();
        // The comparison covers the order of the kinds as well as their ids.
        QCOMPARE(ids, QStringList({"All", "ManualSingle", "ManualMultiple"}));
        TstChGraph g;
        AcqError err;
        // Without a TypeKey no reference is made and the result is null.
        QCOMPARE(HLConfigChannelsRefPlugins::configFromJson(g.ctl->allChannelsRef(), QJsonObject(), err), nullptr);
    }

    void multipleKeepsPlacesOfAbsentChannels()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B"});
        TstChSource *e = g.source(g.dev, QStringLiteral("e"), {"C"});
        HLChannelsRefManualMultipleConfig ref(g.ctl->enabledChannelsRef());
        ref.addChannels(-1, {d->ch(0), d->ch(1), e->ch(0)});
        QSignalSpy removed(&ref, &HLConfigChannelsRef::channelsRemoved);
        // Disabling source e makes C absent without taking its entry out of the reference, so C is
        // listed again in third place once e is enabled.
        e->setEnabled(false);
        QCOMPARE(chNames(ref.channels()), QStringList({"A", "B"}));
        QCOMPARE(removed.count(), 1);
        QJsonObject saved;
        ref.save(saved);
        QCOMPARE(saved.value("Channels").toArray().size(), 2);

        QSignalSpy appended(&ref, &HLConfigChannelsRef::channelsAppend);
        e->setEnabled(true);
        QCOMPARE(chNames(ref.channels()), QStringList({"A", "B", "C"}));
        QCOMPARE(appended.count(), 1);

        // Clone copies every entry, resolved or not.
        e->setEnabled(false);
        // The copy is taken while C is absent. It has to carry the bare key and watch the
        // candidates itself to show C after the source is enabled again.
        HLConfigChannelsRef *copy = ref.clone();
        e->setEnabled(true);
        QCOMPARE(chNames(copy->channels()), QStringList({"A", "B", "C"}));
        delete copy;
    }

    void multipleEdits_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("signal");
        // The arguments are first index, target index and count: B and C, from index 1, go to
        // index 0, giving B, C, A, D.
        QTest::newRow("move 1,0,2") << "move" << QStringList({"B", "C", "A", "D"}) << "B,C";
        // The target index counts in the list after the moved channels are taken out: A and B
        // leave C and D, and index 2 is then the end. Counted before the removal, index 2 would
        // change nothing.
        QTest::newRow("move 0,2,2") << "move02" << QStringList({"C", "D", "A", "B"}) << "A,B";
        QTest::newRow("remove 1,2") << "remove" << QStringList({"A", "D"}) << "B,C";
        // The empty text still stands for one signal: the append is announced once with an empty
        // channel list, so handlers must accept that.
        QTest::newRow("add held A") << "addA" << QStringList({"A", "B", "C", "D"}) << "";
        // With duplicates allowed, the same call inserts a second A at index 0 and announces it.
        QTest::newRow("add held A, dups on") << "addAdup" << QStringList({"A", "A", "B", "C", "D"}) << "A";
    }
    void multipleEdits()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, after);
        QFETCH(QString, signal);
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C", "D"});
        HLChannelsRefManualMultipleConfig ref(g.ctl->enabledChannelsRef());
        // The list is filled before the handlers are connected, so this append is not logged.
        ref.addChannels(0, d->channels());
        QStringList got;
        // The three signals share one signature, so one loop connects them all. The log holds the
        // channels but not which signal carried them, and the last check requires exactly one
        // entry.
        for (auto sig : {&HLConfigChannelsRef::channelsAppend, &HLConfigChannelsRef::channelsRemoved,
                         &HLConfigChannelsRef::channelsMoved})
            connect(&ref, sig, this, [&](const QList<HLConfigChannel *> &chs) { got << chNames(chs).join(','); });
        if (op == "move")
            ref.move(1, 0, 2);
        else if (op == "move02")
            ref.move(0, 2, 2);
        else if (op == "remove")
            ref.removeChannels(1, 2);
        else if (op == "addA")
            ref.addChannels(0, {d->ch(0)});
        else {
            // Has to come before the add, since a held channel is skipped while duplicates are
            // off.
            ref.setDupChannelsEnabled(true);
            ref.addChannels(0, {d->ch(0)});
        }
        QCOMPARE(chNames(ref.channels()), after);
        QCOMPARE(got, QStringList({signal}));
    }

    void singleFollowsSource()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A"});
        HLChannelsRefManualSingleConfig ref(g.ctl->enabledChannelsRef());
        ref.setChannel(d->ch(0));
        QSignalSpy removed(&ref, &HLConfigChannelsRef::channelsRemoved);
        QSignalSpy appended(&ref, &HLConfigChannelsRef::channelsAppend);
        d->setEnabled(false);
        QCOMPARE(removed.count(), 1);
        QVERIFY(ref.channels().isEmpty());
        QJsonObject out;
        ref.save(out);
        // The key is saved although the channel is absent at this point, in the same ChKey form
        // that a channel pointer writes.
        QCOMPARE(out, (QJsonObject{{"TypeKey", "ManualSingle"},
                                   {"ChannelPtr", QJsonObject{{"ChKey", d->ch(0)->configKey()}}}}));
        d->setEnabled(true);
        // The return of the channel is announced once, without another setChannel.
        QCOMPARE(appended.count(), 1);
        QCOMPARE(chNames(ref.channels()), QStringList({"A"}));
    }
};
AXW_TEST_CLASS(TestChannelsRefPlugins)

#include "tst_chinput.moc"
