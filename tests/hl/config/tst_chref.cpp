/*
 * Exercises channel references: filtered lists over a source, the candidates a module may take as
 * inputs, lookups by key, and the sources and source lists beneath them. A filtered list follows
 * its base by signals: appends and removals there arrive at once, while changed filters or channel
 * settings are gathered and delivered through the event loop, so cases flush before they look at
 * the result. Signal order is checked as text from a small log class, and indexed lookups against
 * a plain walk. Candidates run twice, filled at once and on demand, with equal transcripts
 * expected.
 */
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefbaseall.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfigchannelssourceptr.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {
// A filter whose answer the test sets: accepts the channels whose ids are in the set.
class TstIdFilter : public HLConfigChannelsFilter
{
public:
    explicit TstIdFilter(const QStringList &ids)
        : ids(ids)
    {}
    // Compares the id text, not the key or the object, so a channel made anew under the same id is
    // accepted again.
    bool accepts(HLConfigChannel *ch) const override { return ids.contains(ch->idText()); }
    // The new ids are in place before setModified tells the lists, which then ask accepts again.
    // Writing to ids directly changes the answers without telling anyone, and one test below
    // relies on that.
    void setIds(const QStringList &newIds)
    {
        ids = newIds;
        setModified();
    }
    QStringList ids;
};

// Records the order of a reference's signals as "append:A,B", "removed:X"...
class TstRefLog : public QObject
{
public:
    // The log is built once the reference has its channels, so it holds later changes only. Using
    // this as the context ends the connections together with the log.
    explicit TstRefLog(HLConfigChannelsRef *ref)
    {
        connect(ref, &HLConfigChannelsRef::channelsAppend, this,
                [this](const QList<HLConfigChannel *> &chs) { log << "append:" + chNames(chs).join(','); });
        connect(ref, &HLConfigChannelsRef::channelsRemoved, this,
                [this](const QList<HLConfigChannel *> &chs) { log << "removed:" + chNames(chs).join(','); });
        connect(ref, &HLConfigChannelsRef::channelsMoved, this,
                [this](const QList<HLConfigChannel *> &chs) { log << "moved:" + chNames(chs).join(','); });
    }
    QStringList log;
};

// What a consumer over candidates of a module P sees while one change is made and then taken back: the consumer
// holds A and B of device d (A, B, C) by key; P's output p computes from A; an extra filter passes the ids set.
// Returns the consumer's announcements, channels and saved form after each half, and whether the candidates
// were still unfilled just before the change.
enum class CandChange { RemoveFromBase, Disable, FilterRejects, FilterRejectsTwo, SettingsMakeCycle, NotHeldLeaves };

// Runs one change in one fill mode. Each of the two snapshots adds three strings, the log, the
// held channels and the saved JSON, and the candidates come last, which makes seven. Two runs can
// then be compared as a whole, and the first string is what the first half announced.
QStringList candidatesTranscript(CandChange change, bool onDemand, bool *unfilledBefore)
{
    // The switch is static and so applies beyond this function. It is set before cand exists and
    // goes back to true once the block below has destroyed what was built under it.
    HLConfigChannelsRefNoSourceCycle::setFillOnDemand(onDemand);
    QStringList t;
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C"});
        TstChSource *p = g.source(g.proc, QStringLiteral("P"), {"p"});
        p->ch(0)->inputs = {d->ch(0)};
        auto *filter = new TstIdFilter({"A", "B", "C", "p"});
        HLConfigChannelsRefNoSourceCycle cand(p, g.ctl->enabledChannelsRef(), {filter});
        AcqError err;
        std::unique_ptr<HLConfigChannelsRef> held(HLConfigChannelsRefPlugins::configFromJson(
            &cand,
            {{"TypeKey", "ManualMultiple"},
             {"Channels", QJsonArray{QJsonObject{{"ChKey", d->ch(0)->configKey()}},
                                     QJsonObject{{"ChKey", d->ch(1)->configKey()}}}}},
            err));
        TstRefLog log(held.get());
        // Flushes first, so that announcements waiting in the event loop count for the change just
        // made, and clears the log for the next half.
        auto snap = [&] {
            TstChGraph::flush();
            QJsonObject saved;
            held->save(saved);
            t << log.log.join(' ') << chNames(held->channels()).join(' ')
              << QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact));
            log.log.clear();
        };
        // Waiting deliveries run before the question is asked, so a true answer means that neither
        // they nor the loading of held filled the candidates.
        TstChGraph::flush();
        *unfilledBefore = !cand.isFilled();
        TstChannel *a = d->ch(0);
        TstChannel *b = d->ch(1);
        switch (change) {
        case CandChange::RemoveFromBase:
            // The way back does not bring the same object: add makes a new channel B at the end of
            // d, which held can recognise by its key alone.
            d->removeChannel(b);
            snap();
            d->add(QStringLiteral("B"));
            break;
        case CandChange::Disable:
            b->setEnabled(false);
            snap();
            b->setEnabled(true);
            break;
        case CandChange::FilterRejects:
            filter->setIds({"A", "C", "p"});
            snap();
            filter->setIds({"A", "B", "C", "p"});
            break;
        case CandChange::FilterRejectsTwo:
            filter->setIds({"C"});
            snap();
            filter->setIds({"A", "B", "C", "p"});
            break;
        case CandChange::SettingsMakeCycle:
            // B now computes from p, so taking B as an input of P would close a loop. The inputs
            // are set directly, which is why changeSettings has to announce the change.
            b->inputs = {p->ch(0)};
            b->changeSettings();
            snap();
            b->inputs.clear();
            b->changeSettings();
            break;
        case CandChange::NotHeldLeaves:
            // held does not have C, so its departure must stay silent. In the second half A
            // announces a change that alters none of its inputs.
            d->removeChannel(d->ch(2));
            snap();
            a->changeSettings();
            break;
        }
        snap();
        // Read after the last snapshot, so that the test itself does not ask cand for its channels
        // any earlier than that.
        t << chNames(cand.channels()).join(' ');
    }
    HLConfigChannelsRefNoSourceCycle::setFillOnDemand(true);
    return t;
}
} // namespace

// addColumn and QFETCH need the enum as a metatype. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CandChange)

class TestChannelsRefs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void appendKeepsSourceOrder()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B"});
        auto *filter = new TstIdFilter({"A", "B", "C", "D"});
        HLConfigChannelsRefDynamicList list(d->allChannelsRef(), {filter});
        TstRefLog log(&list);
        // Source order A, C, B, D: C goes between the held A and B.
        auto *c = new TstChannel(d, QStringLiteral("C"));
        auto *dd = new TstChannel(d, QStringLiteral("D"));
        // With the reference cut off from the source's own append signal, the two additions stay
        // unheard until the test announces both in one signal, as a batch whose channels are not
        // neighbours in the source.
        QObject::disconnect(d, &HLConfigChannelsSource::channelsAppend, d->allChannelsRef(), nullptr);
        d->addChannel(c, 1);
        d->addChannel(dd);
        emit d->allChannelsRef()->channelsAppend({c, dd});
        QCOMPARE(chNames(list.channels()), QStringList({"A", "C", "B", "D"}));
        QCOMPARE(log.log, QStringList({"append:C,D"}));

        // A removal of a channel the list never held says nothing.
        filter->ids = QStringList({"A"});
        log.log.clear();
        auto *x = new TstChannel(d, QStringLiteral("X"));
        emit d->allChannelsRef()->channelsRemoved({x});
        QVERIFY(log.log.isEmpty());
        delete x;
        QCOMPARE(list.channelByKey(QStringLiteral("nope")), nullptr);
        QCOMPARE(list.indexOf(x), -1);
        // C is still found although the filter would now reject it: ids was written without
        // setModified, so the list had no reason to ask the filter again.
        QCOMPARE(list.channelByKey(c->configKey()), c);
    }

    void singleAppendAtEveryPosition()
    {
        // Kept: every other channel; one new channel goes in at each position of the source in turn.
        const QStringList ids{"A", "B", "C", "D", "E", "F", "G"};
        // Position ids.size() is the end, so there are eight rounds, each with its own graph. At
        // position 3 the source is A, B, C, N, D, E, F, G and the list must be A, C, N, E, G.
        for (int pos = 0; pos <= ids.size(); ++pos) {
            TstChGraph g;
            TstChSource *d = g.source(g.dev, QStringLiteral("d"), ids);
            HLConfigChannelsRefDynamicList list(d->allChannelsRef(), {new TstIdFilter({"A", "C", "E", "G", "N"})});
            d->addChannel(new TstChannel(d, QStringLiteral("N")), pos);
            QStringList expected;
            for (const QString &id : chNames(d->channels())) {
                if (QStringList({"A", "C", "E", "G", "N"}).contains(id))
                    expected << id;
            }
            QCOMPARE(chNames(list.channels()), expected);
        }
    }

    void filterChangesCoalesceRemovalsFirst()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "X", "Y"});
        auto *f1 = new TstIdFilter({"A", "B", "X", "Y"});
        auto *f2 = new TstIdFilter({"A", "B", "X"});
        HLConfigChannelsRefDynamicList list(d->allChannelsRef(), {f1, f2});
        QCOMPARE(chNames(list.channels()), QStringList({"A", "B", "X"}));
        TstRefLog log(&list);
        QSignalSpy requests(&list, &HLConfigChannelsRefDynamicList::refreshChannelsRequested);

        // Three changes in one turn, with states in between that must not show: after the first, X
        // fails f1 and Y still fails f2, which would leave A and B. The last one only reorders the
        // ids of f1, which must not change the order of the list.
        f1->setIds({"A", "B", "Y"});
        f2->setIds({"A", "B", "Y"});
        f1->setIds({"B", "Y", "A"});
        QVERIFY(log.log.isEmpty()); // through the event loop only
        TstChGraph::flush();
        QCOMPARE(requests.count(), 1);
        QCOMPARE(log.log, QStringList({"removed:X", "append:Y"}));
        QCOMPARE(chNames(list.channels()), QStringList({"A", "B", "Y"}));
        Q_UNUSED(d)
    }

    void channelChangeReachesListThroughEventLoop()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C"});
        HLConfigChannelsRefEnabled list(d->allChannelsRef());
        TstRefLog log(&list);
        TstChannel *b = d->ch(1);
        // The field is set directly and announced by changeSettings, so the list hears of it as a
        // change of settings and not through setEnabled.
        b->enabled = false;
        b->changeSettings();
        QCOMPARE(list.channels().size(), 3);
        TstChGraph::flush();
        QCOMPARE(log.log, QStringList({"removed:B"}));
        b->enabled = true;
        b->changeSettings();
        TstChGraph::flush();
        QCOMPARE(log.log, QStringList({"removed:B", "append:B"}));
        QCOMPARE(chNames(list.channels()), QStringList({"A", "B", "C"}));

        // A change queued before the channel left does not bring it back.
        b->enabled = false;
        b->changeSettings();
        b->enabled = true;
        b->changeSettings();
        // The removal takes B out at once, while its change is still waiting. The delivery must
        // then skip B, even though it is enabled again and would pass.
        d->removeChannel(b);
        TstChGraph::flush();
        QCOMPARE(chNames(list.channels()), QStringList({"A", "C"}));
    }

    void channelChangesReachEveryListOfOneSource()
    {
        // The lists over one source share one connection per channel and one delivery per turn.
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C"});
        TstChannel *a = d->ch(0);
        TstChannel *b = d->ch(1);
        HLConfigChannelsRefEnabled first(d->allChannelsRef());
        // Counted once the first list is watching. The two further lists over the same reference
        // must leave the number as it is.
        const int watchers = a->modifiedWatchers();
        HLConfigChannelsRefEnabled second(d->allChannelsRef(), {new TstIdFilter({"A", "B"})});
        auto *third = new HLConfigChannelsRefEnabled(d->allChannelsRef());
        QCOMPARE(a->modifiedWatchers(), watchers);
        TstRefLog firstLog(&first);
        TstRefLog secondLog(&second);

        // A changes twice, with B in between. It is delivered once, at the place of its first
        // change.
        a->enabled = false;
        a->changeSettings();
        b->enabled = false;
        b->changeSettings();
        a->changeSettings();
        // A list deleted and a channel deleted before the delivery are left out of it.
        delete third;
        // C changes, leaves and is deleted while its change is still waiting, so the delivery must
        // no longer touch it.
        TstChannel *c = d->ch(2);
        c->enabled = false;
        c->changeSettings();
        d->removeChannel(c);
        delete c;
        TstChGraph::flush();
        // C left with its source's removal, at once; A and B with the delivery, in the order they changed.
        QCOMPARE(firstLog.log, QStringList({"removed:C", "removed:A", "removed:B"}));
        QCOMPARE(secondLog.log, QStringList({"removed:A", "removed:B"}));
        QVERIFY(first.channels().isEmpty());

        // A list made later follows the channels of the same watch; the source's new channels are watched too.
        HLConfigChannelsRefEnabled late(d->allChannelsRef());
        // late starts out empty, as A and B are disabled at this point. N joins first and late but
        // not second, whose filter lists A and B alone.
        TstChannel *n = d->add(QStringLiteral("N"));
        QCOMPARE(n->modifiedWatchers(), a->modifiedWatchers());
        a->enabled = true;
        a->changeSettings();
        n->enabled = false;
        n->changeSettings();
        TstChGraph::flush();
        QCOMPARE(chNames(first.channels()), QStringList({"A"}));
        QCOMPARE(chNames(second.channels()), QStringList({"A"}));
        QCOMPARE(chNames(late.channels()), QStringList({"A"}));
    }

    void keyLookupsAnswerTheFirstChannelOfAKey()
    {
        // Keys may repeat (a copied device keeps its stored keys): a lookup answers the first channel of the
        // key in the reference's order, however the lookups before it went and whatever changed in between.
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B", "C", "D"});
        HLConfigChannelsRefDynamicList list(d->allChannelsRef());
        const QList<HLConfigChannelsRef *> refs{&list, g.ctl->allChannelsRef(), g.ctl->enabledChannelsRef()};
        TstChannel *a = d->ch(0);
        TstChannel *b = d->ch(1);
        TstChannel *c = d->ch(2);
        AcqError err;
        // C now has the key of A. A comes earlier in d, so it must be the answer for that key
        // until it leaves.
        c->load(QJsonObject{{"ConfigKey", a->configKey()}}, err);
        const QString keyA = a->configKey();
        const auto plain = [](HLConfigChannelsRef *ref, const QString &key) -> HLConfigChannel * {
            for (HLConfigChannel *ch : ref->channels()) {
                if (ch->configKey() == key)
                    return ch;
            }
            return nullptr;
        };
        const auto check = [&](const char *step) {
            for (HLConfigChannelsRef *ref : refs) {
                const QList<HLConfigChannel *> chs = ref->channels();
                // From the last channel back, then forth: every starting point of an earlier find.
                for (int i = chs.size() - 1; i >= 0; --i)
                    QVERIFY2(ref->channelByKey(chs.at(i)->configKey()) == plain(ref, chs.at(i)->configKey()), step);
                for (HLConfigChannel *ch : chs)
                    QVERIFY2(ref->channelByKey(ch->configKey()) == plain(ref, ch->configKey()), step);
                QVERIFY2(ref->channelByKey(QStringLiteral("no such key")) == nullptr, step);
            }
        };
        check("built");
        QCOMPARE(list.channelByKey(d->ch(3)->configKey()), d->ch(3));
        QCOMPARE(list.channelByKey(keyA), a);

        TstChannel *e = d->add(QStringLiteral("E"));
        e->load(QJsonObject{{"ConfigKey", b->configKey()}}, err);
        check("appended with a repeated key");
        QCOMPARE(list.channelByKey(b->configKey()), b);
        d->removeChannel(a);
        check("first of a key removed");
        QCOMPARE(list.channelByKey(keyA), c);
        auto *front = new TstChannel(d, QStringLiteral("F"));
        // F joins at the front under its own key and takes the shared one afterwards, so the
        // answer must change from C to F although no channel moves.
        d->addChannel(front, 0);
        front->load(QJsonObject{{"ConfigKey", keyA}}, err);
        check("inserted in front with the key");
        QCOMPARE(list.channelByKey(keyA), front);
        // The enabled channels lose B and must now answer E for its key, while the reference of
        // all channels still answers B.
        b->setEnabled(false);
        TstChGraph::flush();
        check("disabled");
        QCOMPARE(g.ctl->enabledChannelsRef()->channelByKey(b->configKey()), e);
    }

    void keyLookupsFollowChangesAnywhereInTheList()
    {
        // Distinct keys: the index follows appends and removals at any place of the list, moves, and lookups
        // made while an append is being announced; each answer is the plain walk's.
        TstChGraph g;
        TstChSource *d1 = g.source(g.dev, QStringLiteral("d1"), {"A", "B"});
        g.source(g.dev, QStringLiteral("d2"), {"C"});
        TstChSource *p = g.source(g.proc, QStringLiteral("P"), {"p"});
        HLConfigChannelsRefDynamicList list(g.ctl->enabledChannelsRef());
        const QList<HLConfigChannelsRef *> refs{&list, g.ctl->allChannelsRef(), g.ctl->enabledChannelsRef()};
        QStringList seenDuringAppend;
        for (HLConfigChannelsRef *ref : refs) {
            // Asks for the key while the append is being announced, and notes a dash for a channel
            // its reference cannot find yet. The index therefore has to be up to date before the
            // signal goes out.
            connect(ref, &HLConfigChannelsRef::channelsAppend, &list,
                    [ref, &seenDuringAppend](const QList<HLConfigChannel *> &chs) {
                        for (HLConfigChannel *ch : chs)
                            seenDuringAppend
                                << (ref->channelByKey(ch->configKey()) == ch ? ch->idText() : QStringLiteral("-"));
                    });
        }
        const auto check = [&](const char *step) {
            for (HLConfigChannelsRef *ref : refs) {
                const QList<HLConfigChannel *> chs = ref->channels();
                for (HLConfigChannel *ch : chs)
                    QVERIFY2(ref->channelByKey(ch->configKey()) == ch, step);
                QVERIFY2(ref->channelByKey(QStringLiteral("no such key")) == nullptr, step);
            }
        };
        check("built");
        // A2 goes to the end of d1, which is in the middle of references that span several
        // sources, so the places of the channels behind it shift.
        TstChannel *a2 = d1->add(QStringLiteral("A2"));
        check("appended before another source's channels");
        QVERIFY(seenDuringAppend.contains(QStringLiteral("A2")));
        QVERIFY(!seenDuringAppend.contains(QStringLiteral("-")));
        const QString keyB = d1->ch(1)->configKey();
        d1->removeChannel(d1->ch(1));
        TstChGraph::flush();
        check("removed from the middle");
        for (HLConfigChannelsRef *ref : refs)
            QCOMPARE(ref->channelByKey(keyB), nullptr);
        g.dev.moveChannelSrc(1, 0, 1);
        check("sources moved");
        a2->setEnabled(false);
        TstChGraph::flush();
        check("disabled");
        QCOMPARE(g.ctl->enabledChannelsRef()->channelByKey(a2->configKey()), nullptr);
        QCOMPARE(g.ctl->allChannelsRef()->channelByKey(a2->configKey()), a2);
        AcqError err;
        // A key can change while its channel stays where it is, so the index has to notice this
        // without an append, a removal or a move.
        p->ch(0)->load(QJsonObject{{"ConfigKey", QStringLiteral("renamed")}}, err);
        check("a key replaced");
        QCOMPARE(g.ctl->allChannelsRef()->channelByKey(QStringLiteral("renamed")), p->ch(0));
    }

    void emptyAndDegenerateFilters()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"), {"A", "B"});
        HLConfigChannelsRefDynamicList all(d->allChannelsRef());
        QCOMPARE(chNames(all.channels()), QStringList({"A", "B"}));
        HLConfigChannelsRefDynamicList none(d->allChannelsRef(), {new HLConfigChannelsFilterNone});
        QVERIFY(none.channels().isEmpty());
        // An Or of two missing filters accepts nothing, since no side can say yes. An empty filter
        // list, as in all above, accepts everything.
        HLConfigChannelsFilterOr emptyOr(nullptr, nullptr);
        QVERIFY(!emptyOr.accepts(d->ch(0)));

        // A clone shares the filters and outlives its original.
        auto *f = new TstIdFilter({"A"});
        auto *orig = new HLConfigChannelsRefDynamicList(d->allChannelsRef(), {f});
        HLConfigChannelsRef *copy = orig->clone();
        // The filter has to outlive the original, since the copy goes on using it: the later
        // setIds reaches the copy and swaps A for B.
        delete orig;
        QCOMPARE(chNames(copy->channels()), QStringList({"A"}));
        f->setIds({"B"});
        TstChGraph::flush();
        QCOMPARE(chNames(copy->channels()), QStringList({"B"}));
        delete copy;
    }

    void baseAllSavesEmptyTypeKey()
    {
        TstChGraph g;
        QJsonObject out;
        g.ctl->allChannelsRef()->save(out);
        QCOMPARE(out, (QJsonObject{{"TypeKey", ""}}));
        HLConfigChannelsRef *copy = g.ctl->enabledChannelsRef()->clone();
        QCOMPARE(copy->sourceRef(), copy);
        delete copy;
    }

    void eventsFilter_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("stateless");
        QTest::addColumn<int>("severity");
        QTest::addColumn<bool>("typeListed");
        QTest::addColumn<bool>("accepted");
        const int sf = int(HLConfigChannelsFilterEvents::StateType::Stateful);
        const int sl = int(HLConfigChannelsFilterEvents::StateType::Stateless);
        // Rows with severity 0 use the range 0 to 20, the others 10 to 20 with both ends included:
        // 10 and 20 pass, 21 does not. An edge event is stateless and needs that bit in the mask.
        QTest::newRow("stateful mask, edge") << sf << true << 0 << false << false;
        QTest::newRow("stateful mask, level 0") << sf << false << 0 << false << true;
        QTest::newRow("both, edge") << (sf | sl) << true << 0 << false << true;
        QTest::newRow("severity at min") << sf << false << 10 << false << true;
        QTest::newRow("severity at max") << sf << false << 20 << false << true;
        QTest::newRow("severity above") << sf << false << 21 << false << false;
        // The type list holds the edge type while the event is a level, so it is rejected although
        // its state and severity fit.
        QTest::newRow("type not listed") << sf << false << 10 << true << false;
    }
    void eventsFilter()
    {
        QFETCH(int, mask);
        QFETCH(bool, stateless);
        QFETCH(int, severity);
        QFETCH(bool, typeListed);
        QFETCH(bool, accepted);
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("event"), QStringLiteral("e"));
        TstChannel *ch = src.add(QStringLiteral("E"), HLConfigChannelDirections::input(), HLChannelDataTypes::events());
        HLConfigEventDescr ed(&cfg, stateless ? static_cast<const HLConfigEventType &>(tstEdgeType()) : tstLevelType(),
                              severity);
        ch->descr.event = &ed;
        const int min = severity == 0 ? 0 : 10;
        QList<const HLConfigEventType *> types;
        if (typeListed)
            types = {&tstEdgeType()};
        HLConfigChannelsFilterEvents f(mask, types, min, 20);
        QCOMPARE(f.accepts(ch), accepted);
        // Not an event channel, or no description: rejected.
        ch->descr.event = nullptr;
        QVERIFY(!f.accepts(ch));
    }
};
AXW_TEST_CLASS(TestChannelsRefs)

class TestChannelSources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tstRegisterChTypes();
        // The spy on channelsSrcMoved keeps its argument as a QVariant, which needs the list type
        // to be registered.
        qRegisterMetaType<QList<HLConfigChannelsSource *>>();
    }

    void addChannelPositions_data()
    {
        // A place past the end and a negative one both mean the end: 2 is the number of channels,
        // 100 lies far beyond it.
        QTest::addColumn<int>("idx");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("count") << 2 << QStringList({"A", "B", "N"});
        QTest::newRow("far past") << 100 << QStringList({"A", "B", "N"});
        QTest::newRow("negative") << -1 << QStringList({"A", "B", "N"});
        QTest::newRow("first") << 0 << QStringList({"N", "A", "B"});
    }
    void addChannelPositions()
    {
        QFETCH(int, idx);
        QFETCH(QStringList, order);
        HLConfig cfg;
        TstChSource src(&cfg, QStringLiteral("dev"), QStringLiteral("d"));
        src.add(QStringLiteral("A"));
        src.add(QStringLiteral("B"));
        QSignalSpy appended(&src, &HLConfigChannelsSource::channelsAppend);
        src.addChannel(new TstChannel(&src, QStringLiteral("N")), idx);
        QCOMPARE(chNames(src.channels()), order);
        QCOMPARE(appended.count(), 1);
    }

    void removeForeignChannelIgnored()
    {
        HLConfig cfg;
        TstChSource a(&cfg, QStringLiteral("dev"), QStringLiteral("a"));
        TstChSource b(&cfg, QStringLiteral("dev"), QStringLiteral("b"));
        TstChannel *chB = b.add(QStringLiteral("B"));
        QSignalSpy removed(&a, &HLConfigChannelsSource::channelsRemoved);
        // QPointer turns null if the channel is deleted. Checked after the flush, it shows that
        // the wrong source did not dispose of the channel, neither at once nor through the event
        // loop.
        QPointer<TstChannel> guard(chB);
        a.removeChannel(chB);
        TstChGraph::flush();
        QCOMPARE(removed.count(), 0);
        QVERIFY(guard);
        QCOMPARE(b.channels().size(), 1);
        QVERIFY(!b.allChannelsRef()->isValid());
    }

    void sourceListMovesAndAppends()
    {
        HLConfig cfg;
        TstChSource a(&cfg, QStringLiteral("dev"), QStringLiteral("a"), QStringLiteral("A"));
        TstChSource b(&cfg, QStringLiteral("dev"), QStringLiteral("b"), QStringLiteral("B"));
        TstChSource c(&cfg, QStringLiteral("dev"), QStringLiteral("c"), QStringLiteral("C"));
        TstChSource d(&cfg, QStringLiteral("dev"), QStringLiteral("d"), QStringLiteral("D"));
        HLConfigChannelsSourceList list(QStringLiteral("dev"));
        // -1 appends a, 0 puts b in front of it and 2 is the end, so the list is b, a, c before
        // the move.
        list.addChannelsSrc(&a, -1);
        list.addChannelsSrc(&b, 0);
        list.addChannelsSrc(&c, 2);
        QSignalSpy moved(&list, &HLConfigChannelsSourceList::channelsSrcMoved);
        // One source goes from place 0 to place 1, which gives a, b, c. The signal names b, which
        // was moved, and not a, which made room.
        list.moveChannelSrc(0, 1, 1);
        QCOMPARE(list.sources(), (QList<HLConfigChannelsSource *>{&a, &b, &c}));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).value<QList<HLConfigChannelsSource *>>(), QList<HLConfigChannelsSource *>{&b});
        list.addChannelsSrc(&d, 4);
        QCOMPARE(list.sources().last(), &d);
        QSignalSpy removed(&list, &HLConfigChannelsSourceList::channelsSrcRemoved);
        list.removeChannelsSrc(&d);
        // d is no longer in the list, so this call changes nothing and sends no second signal.
        list.removeChannelsSrc(&d);
        QCOMPARE(removed.count(), 1);
    }

    void moduleNeverOffersItsOwnOutputs()
    {
        TstChGraph g;
        TstChSource *dev = g.source(g.dev, QStringLiteral("d"), {"AI"});
        TstChSource *p = g.source(g.proc, QStringLiteral("P"), {"p_out"});
        TstChSource *q = g.source(g.proc, QStringLiteral("Q"), {"q_out"});
        TstChSource *r = g.source(g.proc, QStringLiteral("R"), {"r_out"});
        // A chain: AI feeds P, P feeds Q and Q feeds R. P may take AI alone, because the others
        // are its own output or computed from it. Q may take p_out as well, since P comes before
        // it.
        p->ch(0)->inputs = {dev->ch(0)};
        q->ch(0)->inputs = {p->ch(0)};
        r->ch(0)->inputs = {q->ch(0)};
        HLConfigChannelsRefNoSourceCycle candP(p, g.ctl->enabledChannelsRef());
        HLConfigChannelsRefNoSourceCycle candQ(q, g.ctl->enabledChannelsRef());
        QCOMPARE(chNames(candP.channels()), QStringList({"AI"}));
        QCOMPARE(chNames(candQ.channels()), QStringList({"AI", "p_out"}));

        // Gaining an output re-evaluates the exclusion through the event loop.
        TstChannel *s = q->add(QStringLiteral("q_out2"));
        TstChannel *t = r->add(QStringLiteral("r_out2"));
        // q_out2 has no inputs and r_out2 computes from it. Q must refuse both, one as its own and
        // one as computed from its own, while P may take both, as neither depends on p_out. The
        // exclusion thus goes by channel and not by whole source.
        t->inputs = {s};
        TstChGraph::flush();
        QCOMPARE(chNames(candQ.channels()), QStringList({"AI", "p_out"}));
        QCOMPARE(chNames(candP.channels()), QStringList({"AI", "q_out2", "r_out2"}));
        HLConfigChannelsRef *plain = candP.clone();
        // A clone leaves the exclusion behind and offers all six channels: AI, p_out, two of Q and
        // two of R.
        QCOMPARE(plain->channels().size(), 6);
        delete plain;
    }

    // Candidates filled on demand tell a consumer what the filled ones tell it, as each change is made and taken
    // back (the consumer follows the appends once it waits for a channel, which fills the list).
    void candidatesOnDemandAnnounceAsFilled_data()
    {
        QTest::addColumn<CandChange>("change");
        QTest::addColumn<QString>("firstHalf");
        QTest::newRow("removed from the base") << CandChange::RemoveFromBase << QStringLiteral("removed:B");
        QTest::newRow("disabled") << CandChange::Disable << QStringLiteral("removed:B");
        QTest::newRow("filter rejects one") << CandChange::FilterRejects << QStringLiteral("removed:B");
        QTest::newRow("filter rejects two") << CandChange::FilterRejectsTwo << QStringLiteral("removed:A,B");
        QTest::newRow("settings make a cycle") << CandChange::SettingsMakeCycle << QStringLiteral("removed:B");
        QTest::newRow("a channel not held leaves") << CandChange::NotHeldLeaves << QString();
    }
    void candidatesOnDemandAnnounceAsFilled()
    {
        QFETCH(CandChange, change);
        QFETCH(QString, firstHalf);
        bool unfilled = false;
        bool ignored = false;
        const QStringList filled = candidatesTranscript(change, false, &ignored);
        const QStringList onDemand = candidatesTranscript(change, true, &unfilled);
        // Without this check the transcripts could agree because both runs had filled lists, and
        // the case would say nothing about filling on demand.
        QVERIFY(unfilled);
        QCOMPARE(onDemand, filled);
        // Ties the common result to a known text, so that two runs wrong in the same way do not
        // pass.
        QCOMPARE(filled.first(), firstHalf);
    }

    void pointerCycleRefFollowsItsSource()
    {
        TstChGraph g;
        TstChSource *s1 = g.source(g.proc, QStringLiteral("S1"), {"s1"});
        TstChSource *s2 = g.source(g.proc, QStringLiteral("S2"), {"s2"});
        HLConfigChannelsSourcePtr ptr;
        // The reference watches ptr and not a fixed source. With no source set nothing is
        // excluded, and a new source moves the exclusion to its own outputs after a flush, freeing
        // those of the one before.
        HLConfigChannelsRefNoSourcePtrCycle ref(&ptr, g.ctl->enabledChannelsRef());
        QCOMPARE(chNames(ref.channels()), QStringList({"s1", "s2"}));
        ptr.setChannelsSource(s1);
        TstChGraph::flush();
        QCOMPARE(chNames(ref.channels()), QStringList({"s2"}));
        ptr.setChannelsSource(s2);
        TstChGraph::flush();
        QCOMPARE(chNames(ref.channels()), QStringList({"s1"}));
        ptr.setChannelsSource(nullptr);
        TstChGraph::flush();
        QCOMPARE(chNames(ref.channels()), QStringList({"s1", "s2"}));
    }
};
AXW_TEST_CLASS(TestChannelSources)

#include "tst_chref.moc"
