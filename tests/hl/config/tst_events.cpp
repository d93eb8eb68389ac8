/*
 * Exercises configuration events end to end: type lookup, naming, the channel each event
 * publishes, ownership, and saving and loading. Most tests build a small owner object whose event
 * pointer either creates an event at once or waits for load or createEvent. Saved state is split
 * in two: the root configuration stores the events themselves, while the owner's JSON stores a
 * reference by instance id. A reload therefore reads the root first and the owner second. Tests
 * that build a configuration finish by calling flush, except the recreation test.
 */
#include "tests/common/axwtest.h"
#include "hl/config/channels/hlconfigchannelssourceptr.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// An object that produces an event, as a push button or a setpoint does.
class TstOwner : public HLConfigObject
{
public:
    // With createNow true the event exists once the constructor returns; with false, event() stays
    // null until load or createEvent supplies one.
    TstOwner(HLConfig *root, const QString &title, const HLConfigEventType &type, bool createNow)
        : HLConfigObject(root)
        , title(title)
        , ptr(new HLConfigEventPtr(this, type, createNow))
    {}
    QString objectTitle() const override { return title; }
    // A missing "Event" key yields an empty object here, so the pointer's load still runs.
    void loadConfig(const QJsonObject &json, AcqError &err) override { ptr->load(json.value("Event").toObject(), err); }
    void saveConfig(QJsonObject &json) override
    {
        QJsonObject e;
        ptr->save(e);
        json.insert("Event", e);
    }

    QString title;
    HLConfigEventPtr *ptr;
};

// Names come back in the order of events(), so comparisons check order as well as content.
QStringList eventNames(HLConfigEventsCtl *events)
{
    QStringList names;
    for (HLConfigEvent *e : events->events())
        names << e->customName();
    return names;
}

void flush()
{
    TstChGraph::flush();
}
} // namespace

// The class uses Q_OBJECT inside a .cpp file, which is why the generated tst_events.moc has to be
// included after it.
class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the channel types are registered before
    // any event creates a channel.
    void initTestCase() { tstRegisterChTypes(); }

    void typesInLookupOrder()
    {
        // The two lists are filled in step, so index i describes one type: the true values at
        // indexes 2 and 4 belong to the button click and the discrete edge.
        QStringList ids;
        QList<bool> stateless;
        for (const HLConfigEventType *t : HLConfigEventTypes::all()) {
            ids << t->id();
            stateless << t->isStateless();
            QVERIFY(!t->isContinuous());
        }
        QCOMPARE(ids, QStringList({"evttype_setpoint_alarm", "evttype_vis_sw_activated", "evttype_vis_btn_click",
                                   "evttype_fsm_state", "evttype_discr_edge", "evttype_discr_lvl",
                                   "evttype_session_run"}));
        QCOMPARE(stateless, QList<bool>({false, false, true, false, true, false, false}));
        // This compares addresses, so the lookup must return the very object the accessor returns,
        // not an equal copy.
        QCOMPARE(HLConfigEventTypes::fromId("evttype_fsm_state"), &HLProcChModuleFSMConfigEventTypes::state());
        QCOMPARE(HLConfigEventTypes::fromId("evttype_none"), nullptr);
        QCOMPARE(HLVisPushButtonConfigEventTypes::clicked().displayName(), QStringLiteral("Push button click event"));
    }

    void eventsGetNamesChannelsAndOwners()
    {
        TstChGraph g;
        auto *events = HLConfigEventsCtl::fromRoot(&g.cfg);
        auto *a = new TstOwner(&g.cfg, QStringLiteral("Setpoint 1"), HLConfigSetpointEventTypes::alarm(), true);
        auto *b = new TstOwner(&g.cfg, QStringLiteral("Setpoint 2"), HLConfigSetpointEventTypes::alarm(), true);
        // Default names come from the event type, not the owner's title, and a second event of the
        // same type gets the suffix 2.
        QCOMPARE(eventNames(events), QStringList({"Setpoint alarm", "Setpoint alarm 2"}));

        HLConfigEvent *ea = a->ptr->event();
        QCOMPARE(ea->typeKey(), QStringLiteral("Event_evttype_setpoint_alarm"));
        QCOMPARE(a->ptr->sourcePtr()->channelsSource(), ea->channelSource());
        HLConfigChannel *ch = ea->channelSource()->channels().first();
        QVERIFY(g.ctl->channels().contains(ch));
        QCOMPARE(ch->dataDescr()->dataType().id(), HLChannelDataTypes::events().id());
        QCOMPARE(ch->dataDescr()->eventDescr()->severity(), 0);
        QCOMPARE(ch->fullName(), QStringLiteral("Setpoint alarm << Setpoint 1"));
        // The key is built from the instance key and type id and contains no display name, unlike
        // fullName above.
        QCOMPARE(ch->configKey(), QStringLiteral("ch_event_%1_chinst_evttype_setpoint_alarm").arg(ea->instanceKey()));

        // The spy must be attached before the rename, which has to emit exactly one signal
        // carrying the new name.
        QSignalSpy text(ea->channelSource(), &HLConfigChannelsSource::displayTextChanged);
        AcqError err;
        events->renameObject(ea, QStringLiteral("Overheat"), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(ch->customName(), QStringLiteral("Overheat"));
        QCOMPARE(text.count(), 1);
        QCOMPARE(text.at(0).at(0).toString(), QStringLiteral("Overheat"));

        // An event without owner is not saved; destroying an autoremove owner takes its event away.
        ea->setOwner(nullptr);
        QCOMPARE(ch->fullName(), QStringLiteral("Overheat << "));
        QJsonObject out;
        events->save(out);
        // Two events still exist at this point, but only the one owned by b is written.
        QCOMPARE(out.value("Objects").toArray().size(), 1);
        // Both pointers are fetched while b is alive, because its event goes away with it. After
        // the delete they serve only as addresses to search for and must not be dereferenced.
        HLConfigChannelsSource *bSource = b->ptr->event()->channelSource();
        HLConfigChannel *bChannel = bSource->channels().first();
        QVERIFY(g.ctl->channels().contains(bChannel));
        delete b;
        // The remaining event is the ownerless one: losing its owner keeps it out of the saved
        // file but does not remove it.
        QCOMPARE(events->count(), 1);
        QVERIFY(!g.ctl->channels().contains(bChannel));
        QVERIFY(!events->channelsSourceList()->sources().contains(bSource));
        delete a;
        flush();
    }

    void missingEventIsRecreatedWithItsId()
    {
        TstChGraph g;
        AcqError err;
        // Neither type id can be resolved, so both entries are dropped while the load as a whole
        // still succeeds.
        g.cfg.load(QJsonDocument::fromJson(R"({"Version": 2, "ConfigEventsCtl": {"Objects": [
            {"InstanceRef": {"ObjType": "Event_evttype_none", "InstanceID": "3"}, "TypeId": "evttype_none"},
            {"InstanceRef": {"ObjType": "Event_x", "InstanceID": "4"}, "TypeId": "x"}]}})")
                       .object(),
                   err);
        QVERIFY(err.isSuccess());
        auto *events = HLConfigEventsCtl::fromRoot(&g.cfg);
        QCOMPARE(events->count(), 0);
        TstOwner owner(&g.cfg, QStringLiteral("Button"), HLVisPushButtonConfigEventTypes::clicked(), false);
        // No event with id 42 exists, so the pointer creates one from its own type, keeps the
        // referenced id and falls back to the type's display name.
        owner.load(
            QJsonDocument::fromJson(
                R"({"Event": {"ObjType": "Event_evttype_vis_btn_click", "InstanceID": "42", "Scope": "global_cfg"}})")
                .object(),
            err);
        QVERIFY(err.isSuccess());
        QVERIFY(owner.ptr->event());
        QCOMPARE(owner.ptr->event()->instanceId().value(), qint64(42));
        QCOMPARE(owner.ptr->event()->customName(), QStringLiteral("Push button click event"));
        QCOMPARE(owner.ptr->event()->owner(), &owner);
    }

    void userNameSurvivesSaveAndLoadCycles()
    {
        // Both documents live outside the block so that they outlast the configuration that wrote
        // them.
        QJsonObject doc;
        QJsonObject ownerJson;
        {
            HLConfig cfg;
            TstOwner owner(&cfg, QStringLiteral("Button"), HLVisPushButtonConfigEventTypes::clicked(), true);
            AcqError err;
            HLConfigEventsCtl::fromRoot(&cfg)->renameObject(owner.ptr->event(), QStringLiteral("Start"), err);
            cfg.save(doc);
            owner.save(ownerJson);
            flush();
        }
        // The second pass loads what the first pass saved, so a name or event lost on re-saving
        // would show up here.
        for (int cycle = 0; cycle < 2; ++cycle) {
            HLConfig cfg;
            AcqError err;
            // The stored event must be present before the owner loads its reference; otherwise a
            // new one would be created with the default name instead of "Start".
            cfg.load(doc, err);
            TstOwner owner(&cfg, QStringLiteral("Button"), HLVisPushButtonConfigEventTypes::clicked(), false);
            owner.load(ownerJson, err);
            QVERIFY(err.isSuccess());
            QCOMPARE(owner.ptr->event()->customName(), QStringLiteral("Start"));
            // A found event is owned like a created one: modified reaches the pointer, and it is saved.
            QSignalSpy modified(owner.ptr, &HLStoredObject::modified);
            owner.ptr->event()->setObjectModified();
            QCOMPARE(modified.count(), 1);
            doc = QJsonObject();
            cfg.save(doc);
            ownerJson = QJsonObject();
            owner.save(ownerJson);
            // A count of one shows that the event was found rather than duplicated, and that it
            // has an owner, since ownerless events are not saved.
            QCOMPARE(doc.value("ConfigEventsCtl").toObject().value("Objects").toArray().size(), 1);
            flush();
        }
    }

    void takenIdIsReported()
    {
        HLConfig cfg;
        TstOwner a(&cfg, QStringLiteral("A"), HLProcChModuleFSMConfigEventTypes::state(), true);
        TstOwner b(&cfg, QStringLiteral("B"), HLProcChModuleFSMConfigEventTypes::state(), false);
        AcqError err;
        // Asking for the id that a's event already holds must fail with -27, leaving b without an
        // event and the total at one.
        b.ptr->createEvent(err, a.ptr->event()->instanceId());
        QCOMPARE(err.code(), -27);
        QVERIFY(!b.ptr->event());
        QCOMPARE(HLConfigEventsCtl::fromRoot(&cfg)->count(), 1);
        // b holds no event here, so this covers removal from an empty pointer; the drop to zero
        // comes from a's removal.
        b.ptr->removeEvent();
        a.ptr->removeEvent();
        QVERIFY(!a.ptr->event());
        QCOMPARE(HLConfigEventsCtl::fromRoot(&cfg)->count(), 0);
        flush();
    }
};

AXW_TEST_CLASS(TestEvents)
#include "tst_events.moc"
