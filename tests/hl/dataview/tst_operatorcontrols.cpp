#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/elements/hlvispushbutton.h"
#include "hl/dataview/elements/hlvispushbuttonconfig.h"
#include "hl/dataview/elements/hlvisswitch.h"
#include "hl/dataview/elements/hlvisswitchconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/runtime/hlvistimepanel.h"
#include "hl/exec/engine/hleventaction.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/widgets/qswitchbutton.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/dataview/numindicatorsfixture.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {
const QString buttonId = QStringLiteral("vis_pushbtn");
const QString switchId = QStringLiteral("vis_switch_btn");
const qint64 ms = HLRelTime::fractInMs;

HLConfigEventsCtl *eventsOf(NumIndicatorsDoc &doc)
{
    return HLConfigEventsCtl::fromRoot(&doc.g.cfg);
}

HLConfigDataviewLayoutElement *addNew(NumIndicatorsDoc &doc, const QString &typeId)
{
    AcqError err;
    return doc.dataview()->windows().first()->pages().first()->layout()->addNewElement(
        HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId), err);
}

QJsonObject singleInput(const HLConfigChannel *ch)
{
    return QJsonObject{
        {"Ref", QJsonObject{{"TypeKey", "ManualSingle"}, {"ChannelPtr", QJsonObject{{"ChKey", ch->configKey()}}}}}};
}

// Stored objects of new controls, each owning an event of its own: made in one scratch document, so no two share
// an event id.
class NewControls
{
public:
    // A push button "Press"; with a disable channel when given.
    QJsonObject button(const HLConfigChannel *disable = nullptr)
    {
        QJsonObject json = saved(buttonId);
        json.insert("Text", QJsonObject{{"Text", "Press"}});
        if (disable)
            json.insert("Control", QJsonObject{{"DisableInput", singleInput(disable)}});
        return json;
    }
    // A switch with its initial position, maximum active time (0: off) and force-deactivation channel.
    QJsonObject toggle(bool initial, qint64 maxActiveMs = 0, const HLConfigChannel *deact = nullptr)
    {
        QJsonObject json = saved(switchId);
        QJsonObject control = json.value("Control").toObject();
        control.insert("InitialState", initial);
        if (maxActiveMs > 0) {
            HLConfig cfg;
            HLConfigTimeOptionalLen len(&cfg, HLRelTime::fromMs(maxActiveMs), true);
            control.insert("MaxActiveTime", AxwTest::saved(len));
        }
        if (deact)
            control.insert("DeactInput", singleInput(deact));
        json.insert("Control", control);
        return json;
    }

private:
    QJsonObject saved(const QString &typeId)
    {
        AcqError err;
        HLConfigDataviewLayoutElement *element =
            doc.dataview()->windows().first()->pages().first()->layout()->addNewElement(
                HLPluginFamily<HLVisualElementPlugin>::instance().find(typeId), err);
        return element ? AxwTest::saved(*element->elementConfig()) : QJsonObject();
    }
    NumIndicatorsDoc doc;
};

// The far side of one event's run-time channel: what the scheme delivers to its consumers, on the scheme's thread.
class EventRecorder final : public HLExecSchemeObject, public HLChannelDataConsumer
{
public:
    explicit EventRecorder(const HLConfigEvent *event)
        : m_key(event->channelSource()->channels().value(0)->configKey())
    {}
    void postCreate(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *) override
    {
        scheme->connectChannelConsumer(ctx, m_key, HLMapIndex(0, 0, 0), this);
    }
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        const auto *event = dynamic_cast<const HLChannelEventData *>(block.data());
        if (!event)
            return;
        QMutexLocker lock(&m_mutex);
        if (event->changed())
            m_changes << QStringLiteral("%1 %2").arg(event->lastTime().fractCnt()).arg(event->state() ? "on" : "off");
        else
            m_keepAlives << event->lastTime().fractCnt();
        m_all << event->lastTime().fractCnt();
    }
    QStringList changes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_changes;
    }
    QList<qint64> keepAlives() const
    {
        QMutexLocker lock(&m_mutex);
        return m_keepAlives;
    }
    QList<qint64> all() const
    {
        QMutexLocker lock(&m_mutex);
        return m_all;
    }

private:
    QString m_key;
    mutable QMutex m_mutex;
    QStringList m_changes;
    QList<qint64> m_keepAlives;
    QList<qint64> m_all;
};

QString change(qint64 fract, bool on)
{
    return QStringLiteral("%1 %2").arg(fract).arg(on ? "on" : "off");
}

// The scheme's wall clock held an hour ahead of the real one (so keep-alives, on the real clock, stay before the
// session start) and moved by the test: the acquisition starts with the first block, then setExecMs gives the
// execution time the controls read.
class HeldClock
{
public:
    explicit HeldClock(HLExecAcqTracker *tracker)
        : m_tracker(tracker)
    {
        tracker->setClock([this] { return m_base.addMSecs(m_offsetMs.load()); });
    }
    // Starts the session time with a block of channel from the run; true once started.
    bool start(NumIndicatorsRun &run, HLConfigChannel *ch)
    {
        m_offsetMs = 0;
        run.send({qMakePair(ch, tstAnalog(ms, ms, {0.0}))});
        if (!QTest::qWaitFor([this] { return m_tracker->currentTime() > HLRelTime(); }, 60000))
            return false;
        m_shift = -m_tracker->currentTime().toMs();
        return true;
    }
    void setExecMs(qint64 execMs) { m_offsetMs = execMs + m_shift; }

private:
    HLExecAcqTracker *m_tracker;
    const QDateTime m_base = QDateTime::currentDateTime().addSecs(3600);
    std::atomic<qint64> m_offsetMs{0};
    qint64 m_shift = 0;
};

HLConfigEvent *eventOf(const HLConfigDataviewVisualElement *config)
{
    if (auto *button = qobject_cast<const HLVisPushButtonConfig *>(config))
        return button->event()->event();
    auto *sw = qobject_cast<const HLVisSwitchConfig *>(config);
    return sw ? sw->event()->event() : nullptr;
}

// A script whose page gets the controls the test loads, and its live run with a recorder of every control's event.
struct LiveControls
{
    // The page loaded with widgets (none: as loaded already) and its live run fed with the channels; recorder(i)
    // records the event of the i-th control.
    NumIndicatorsRun &live(const QList<QJsonObject> &widgets, const QList<HLConfigChannel *> &fed)
    {
        if (!widgets.isEmpty())
            doc.load(widgets);
        run = std::make_unique<NumIndicatorsRun>(doc, HLExecModes::devAcq(), fed);
        for (HLConfigDataviewLayoutElement *e :
             doc.dataview()->windows().first()->pages().first()->layout()->elements()) {
            if (HLConfigEvent *event = eventOf(e->elementConfig())) {
                recorders.push_back(std::make_unique<EventRecorder>(event));
                run->addObject(recorders.back().get());
            }
        }
        return *run;
    }
    EventRecorder &recorder(int i) { return *recorders.at(size_t(i)); }

    NumIndicatorsDoc doc;
    NewControls make;
    std::vector<std::unique_ptr<EventRecorder>> recorders;
    std::unique_ptr<NumIndicatorsRun> run;
};
} // namespace

class TestOperatorControlsConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // A new switch and a new push button each own a new event of their type, listed under the element's name; their
    // stored forms, read and written back by Python's json, load into another script with the same events and the
    // defaults; a removed element takes its event out of the events module.
    void storedForms()
    {
        NumIndicatorsDoc doc;
        HLConfigDataviewLayoutElement *swElement = addNew(doc, switchId);
        HLConfigDataviewLayoutElement *btnElement = addNew(doc, buttonId);
        QVERIFY(swElement && btnElement);
        auto *sw = qobject_cast<HLVisSwitchConfig *>(swElement->elementConfig());
        auto *btn = qobject_cast<HLVisPushButtonConfig *>(btnElement->elementConfig());
        QVERIFY(sw && btn);
        HLConfigEvent *swEvent = sw->event()->event();
        HLConfigEvent *btnEvent = btn->event()->event();
        QVERIFY(swEvent && btnEvent);
        QCOMPARE(eventsOf(doc)->events(), (QList<HLConfigEvent *>{swEvent, btnEvent}));
        QCOMPARE(&swEvent->type(), &HLVisSwitchConfigEventTypes::activated());
        QCOMPARE(swEvent->type().displayName(), QString("Switch activation"));
        QVERIFY(!swEvent->type().isStateless());
        QCOMPARE(&btnEvent->type(), &HLVisPushButtonConfigEventTypes::clicked());
        QVERIFY(btnEvent->type().isStateless());
        QCOMPARE(sw->objectTitle(), swElement->name());
        QCOMPARE(btn->objectTitle(), btnElement->name());

        // Neither control can be locked by its own event.
        TstChGraph::flush();
        const QList<HLConfigChannel *> deactCandidates = sw->control()->deactInput()->candidatesRef()->channels();
        const QList<HLConfigChannel *> disableCandidates = btn->control()->disableInput()->candidatesRef()->channels();
        QVERIFY(deactCandidates.contains(doc.dev->ch(0)) && disableCandidates.contains(doc.dev->ch(0)));
        QVERIFY(!deactCandidates.contains(swEvent->channelSource()->channels().value(0)));
        QVERIFY(!disableCandidates.contains(btnEvent->channelSource()->channels().value(0)));
        QVERIFY(deactCandidates.contains(btnEvent->channelSource()->channels().value(0)));

        QJsonObject module;
        doc.module()->storedObject()->save(module);
        const QByteArray text = QJsonDocument(module).toJson(QJsonDocument::Compact);
        QString pyError;
        const QByteArray python = AxwTest::pythonJson(text, &pyError);
        QVERIFY2(!python.isEmpty(), qPrintable(pyError));
        QCOMPARE(python, text);

        const QJsonObject swJson = doc.savedWidget(switchId);
        QCOMPARE(swJson.value("Appearance").toObject().keys(), (QStringList{"Off", "On"}));
        const QJsonObject onJson = swJson.value("Appearance").toObject().value("On").toObject();
        QCOMPARE(onJson.keys(), (QStringList{"Background", "Disabled", "Text", "TextStyle"}));
        QVERIFY(onJson.value("Background").toObject().value("Color").toObject().contains("Start"));
        QVERIFY(onJson.value("Disabled")
                    .toObject()
                    .value("Background")
                    .toObject()
                    .value("Color")
                    .toObject()
                    .contains("End"));
        const QJsonObject control = swJson.value("Control").toObject();
        QCOMPARE(control.keys(), (QStringList{"DeactInput", "InitialState", "MaxActiveTime"}));
        QCOMPARE(control.value("InitialState"), QJsonValue(false));
        QCOMPARE(swJson.value("Events").toObject().keys(), QStringList{"Activate"});
        const QJsonObject btnJson = doc.savedWidget(buttonId);
        for (const char *key : {"Text", "EventText", "Appearance", "Control", "Events"})
            QVERIFY2(btnJson.contains(key), key);
        QVERIFY(btnJson.value("Appearance").toObject().contains("TextStyle"));
        QVERIFY(btnJson.value("Appearance").toObject().contains("EventAppearance"));
        QCOMPARE(btnJson.value("Control").toObject().keys(), QStringList{"DisableInput"});
        QCOMPARE(btnJson.value("Events").toObject().keys(), QStringList{"Click"});

        // Loaded elsewhere, as a script opened again: the events come back with their keys.
        NumIndicatorsDoc again;
        again.load({swJson, btnJson});
        QVERIFY(again.loadError.isSuccess());
        HLVisSwitchConfig *loadedSw = again.configs<HLVisSwitchConfig>().value(0);
        HLVisPushButtonConfig *loadedBtn = again.configs<HLVisPushButtonConfig>().value(0);
        QVERIFY(loadedSw && loadedBtn);
        QCOMPARE(eventOf(loadedSw)->instanceKey(), swEvent->instanceKey());
        QCOMPARE(eventOf(loadedBtn)->instanceKey(), btnEvent->instanceKey());
        QCOMPARE(eventsOf(again)->events().size(), 2);
        const HLVisSwitchStateAppearConfig *on = loadedSw->appearance()->on();
        const HLVisSwitchStateAppearConfig *off = loadedSw->appearance()->off();
        QCOMPARE(on->text()->text(), QString("On"));
        QCOMPARE(off->text()->text(), QString("Off"));
        QCOMPARE(on->textStyle()->color().color(), QColor(255, 255, 255));
        QCOMPARE(off->textStyle()->color().color(), QColor(120, 120, 120));
        QCOMPARE(on->background()->startColor().color(), QColor(154, 194, 50));
        QCOMPARE(on->background()->endColor().color(), QColor(154, 210, 50));
        QCOMPARE(off->background()->startColor().color(), QColor(230, 230, 230));
        QCOMPARE(off->background()->endColor().color(), QColor(255, 255, 255));
        QCOMPARE(on->disabledBackground()->startColor().color(), QColor(190, 190, 190));
        QCOMPARE(on->disabledBackground()->endColor().color(), QColor(230, 230, 230));
        QCOMPARE(off->disabledBackground()->startColor().color(), QColor(200, 200, 200));
        QCOMPARE(off->disabledBackground()->endColor().color(), QColor(230, 230, 230));
        QVERIFY(!loadedSw->control()->initialState());
        QVERIFY(!loadedSw->control()->maxActiveTime()->isEnabled());
        QCOMPARE(loadedSw->control()->maxActiveTime()->lenValue(), HLRelTime(6000000000000LL));
        QCOMPARE(loadedBtn->appearance()->defaultVariant()->textStyle()->color().color(), QColor(Qt::black));
        QCOMPARE(again.savedWidget(switchId), swJson);
        QCOMPARE(again.savedWidget(buttonId), btnJson);

        // An edit of the switch's look is kept.
        loadedSw->control()->setInitialState(true);
        QCOMPARE(again.savedWidget(switchId).value("Control").toObject().value("InitialState"), QJsonValue(true));

        // Removing the element removes its event.
        doc.dataview()->windows().first()->pages().first()->layout()->elementList().remove(swElement);
        TstChGraph::flush();
        QCOMPARE(eventsOf(doc)->events(), QList<HLConfigEvent *>{btnEvent});
    }

    // A load already failed (as by a broken "Control") leaves "Events" unread: the loaded switch has no event, and
    // its run-time element is built, raises nothing and fails nothing.
    void failedLoadLeavesEvent()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        const QJsonObject json = f.make.toggle(true);
        HLConfigDataviewLayoutElement *element = addNew(doc, switchId);
        QVERIFY(element);
        const int before = eventsOf(doc)->events().size();
        HLVisSwitchConfig config(element->elementConfig()->plugin(), element, false);
        AcqError err;
        err.keepFirst(HLErrors::objectNotFound(QStringLiteral("Control")));
        config.loadElementConfig(json, err);
        QVERIFY(!config.event()->event());
        QCOMPARE(eventsOf(doc)->events().size(), before);
        QVERIFY(config.control()->initialState());

        HLVisSwitch sw(config, HLExecModes::devAcq());
        QVERIFY(sw.eventKey().isEmpty());
        QVERIFY(sw.detector());
        sw.init(nullptr, {}, nullptr);
        QVERIFY(!sw.isEventConnected());
        sw.acqStart(nullptr);
        QVERIFY(sw.button()->isEnabled());
        sw.button()->setChecked(false);
        QVERIFY(!sw.detector()->state());
        sw.acqStop();
    }
};
AXW_TEST_CLASS(TestOperatorControlsConfig)

class TestPushButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Clicks at held execution times: on at the millisecond, off one tick later; a click in the same millisecond
    // gives no new on and its off one tick after the last sent time; 10 ms later a new pair.
    void clicks()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        TstChannel *a0 = doc.dev->ch(0);
        NumIndicatorsRun &run = f.live({f.make.button()}, {a0});
        EventRecorder &recorder = f.recorder(0);
        HeldClock clock(run.scheme().acqTracker());
        auto *button = run.elements<HLVisPushButton>().value(0);
        QVERIFY(button && button->detector());
        QVERIFY(!button->button()->isEnabled());
        QVERIFY(run.start());
        QVERIFY(button->isEventConnected());
        QVERIFY(button->button()->isEnabled());
        QVERIFY(clock.start(run, a0));

        clock.setExecMs(1234);
        button->button()->click();
        const qint64 t = 1234 * ms;
        QCOMPARE(t, 123400000000LL);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), (QStringList{change(t, true), change(t + 1, false)}), 60000);
        button->button()->click();
        clock.setExecMs(1244);
        button->button()->click();
        const QStringList expected{change(t, true), change(t + 1, false), change(t + 2, false),
                                   change(t + 10 * ms, true), change(t + 10 * ms + 1, false)};
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), expected, 60000);
        QVERIFY(recorder.keepAlives().isEmpty());
        QVERIFY(run.stop());
        QVERIFY(!button->button()->isEnabled());
        QVERIFY(!button->keepAliveSender()->isRunning());
    }

    // On the real clock keep-alives follow every 25 ms, 50 ms behind the execution time, and never at or before a
    // time already sent; they stop with the run.
    void keepAlives()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        TstChannel *a0 = doc.dev->ch(0);
        NumIndicatorsRun &run = f.live({f.make.button()}, {a0});
        EventRecorder &recorder = f.recorder(0);
        auto *button = run.elements<HLVisPushButton>().value(0);
        QVERIFY(run.start());
        run.send({qMakePair<HLConfigChannel *>(a0, tstAnalog(ms, ms, {0.0}))});
        HLExecAcqTracker *tracker = run.scheme().acqTracker();
        QTRY_VERIFY_WITH_TIMEOUT(tracker->currentTime() > HLRelTime::fromMs(100), 60000);
        button->button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.changes().size() == 2 && recorder.keepAlives().size() >= 4, 60000);
        const qint64 now = tracker->currentTime().fractCnt();
        const QList<qint64> all = recorder.all();
        for (int i = 1; i < all.size(); ++i)
            QVERIFY2(all.at(i) > all.at(i - 1), qPrintable(QString::number(i)));
        for (qint64 alive : recorder.keepAlives()) {
            QCOMPARE((alive + 1) % ms, 0LL);
            QVERIFY(alive + 1 <= now - 50 * ms);
        }
        QVERIFY(run.stop());
        const int sent = recorder.all().size();
        QTest::qWait(200);
        QCOMPARE(recorder.all().size(), sent);
    }

    // Enabled only in a run with a detector; a disable channel at 0.5 leaves it enabled, 1 or -1 disables it, and
    // the next session enables it again. In the data viewer it has no detector and stays disabled.
    void enabledState()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        TstChannel *a1 = doc.dev->ch(1);
        doc.load({f.make.button(a1)});
        {
            HLDataviewExecStdUI ui(nullptr, nullptr);
            ui.buildUi(doc.dataview(), HLExecModes::dataView());
            auto *viewer = dynamic_cast<HLVisPushButton *>(ui.allElements().value(1));
            QVERIFY(viewer);
            QVERIFY(!viewer->detector() && !viewer->keepAliveSender() && !viewer->lockIndicator());
            viewer->acqStart(nullptr);
            QVERIFY(!viewer->button()->isEnabled());
            ui.clearUi();
        }
        NumIndicatorsRun &run = f.live({}, {a1});
        auto *button = run.elements<HLVisPushButton>().value(0);
        QVERIFY(button && button->lockIndicator());
        QVERIFY(run.start());
        QVERIFY(button->button()->isEnabled());
        const auto sendA1 = [&](qint64 atMs, double v) {
            run.send({qMakePair<HLConfigChannel *>(a1, tstAnalog(atMs * ms, ms, {v}))});
        };
        sendA1(10, 0.5);
        sendA1(20, 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!button->button()->isEnabled(), 60000);
        sendA1(30, 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(button->button()->isEnabled(), 60000);
        sendA1(40, -1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!button->button()->isEnabled(), 60000);
        QVERIFY(run.restart());
        QVERIFY(button->button()->isEnabled());
        QVERIFY(run.stop());
        QVERIFY(!button->button()->isEnabled());
    }

    // Caption variants for A (severity 1) and B (5): A on shows A's, B on B's, B off A's again, A off the default;
    // the button never shrinks below its longest caption. Without variants no selector exists and nothing is
    // registered at the time control.
    void captionVariants()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        const QList<TstChannel *> e = doc.addEvents({1, 5});
        QJsonObject withTexts = f.make.button();
        const QString longest = QStringLiteral("B is on and this caption is long");
        withTexts.insert(
            "EventText",
            NumIndicatorsDoc::manualEvents(
                e,
                QJsonArray{NumIndicatorsDoc::mapped(e.at(0), QJsonObject{{"Text", QJsonObject{{"Text", "A"}}}}),
                           NumIndicatorsDoc::mapped(e.at(1), QJsonObject{{"Text", QJsonObject{{"Text", longest}}}})}));
        const QJsonObject noEvents = NumIndicatorsDoc::manualEvents({}, {});
        QJsonObject plain = f.make.button();
        plain.insert("EventText", noEvents);
        for (QJsonObject *json : {&withTexts, &plain}) {
            QJsonObject appear = json->value("Appearance").toObject();
            appear.insert("EventAppearance", noEvents);
            json->insert("Appearance", appear);
        }
        NumIndicatorsRun &run = f.live({withTexts, plain}, {e.at(0), e.at(1)});
        const QList<HLVisPushButton *> buttons = run.elements<HLVisPushButton>();
        QCOMPARE(buttons.size(), 2);
        QPushButton *shown = buttons.at(0)->button();
        QVERIFY(buttons.at(0)->variants().textSelector());
        QVERIFY(!buttons.at(0)->variants().appearSelector());
        QVERIFY(!buttons.at(1)->variants().textSelector() && !buttons.at(1)->variants().appearSelector());
        const QSize longestSize = QFontMetrics(shown->font()).boundingRect(longest).size();
        QVERIFY(shown->minimumWidth() >= longestSize.width());
        QVERIFY(shown->minimumHeight() >= longestSize.height());
        QCOMPARE(shown->text(), QString("Press"));

        QVERIFY(run.start());
        auto *panel = run.elements<HLVisTimePanel>().value(0);
        QVERIFY(panel);
        QVERIFY(panel->elements().contains(buttons.at(0)));
        QVERIFY(!panel->elements().contains(buttons.at(1)));
        const auto send = [&](int i, qint64 atMs, bool on) {
            run.send({qMakePair<HLConfigChannel *>(e.at(i), tstEvent(atMs * ms, on))});
        };
        send(0, 10, true);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QString("A"), 60000);
        send(1, 20, true);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), longest, 60000);
        send(1, 30, false);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QString("A"), 60000);
        send(0, 40, false);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QString("Press"), 60000);
        QVERIFY(shown->minimumWidth() >= longestSize.width());
    }

    // A scheme without the event's channel: the detector reaches nothing, the button still works here.
    void noEventChannel()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        NumIndicatorsRun &run = f.live({f.make.button()}, {});
        auto *button = run.elements<HLVisPushButton>().value(0);
        QVERIFY(button && !button->eventKey().isEmpty());
        // The event leaves the script after the run time was built: the scheme makes no channel for it.
        doc.configs<HLVisPushButtonConfig>().value(0)->event()->removeEvent();
        QVERIFY(run.start());
        QVERIFY(!button->isEventConnected());
        QVERIFY(button->button()->isEnabled());
        QSignalSpy raised(button->detector(), &HLEventDetector::activated);
        button->button()->click();
        QCOMPARE(raised.size(), 2);
    }
};
AXW_TEST_CLASS(TestPushButton)

class TestSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Every acquisition start reports the position at time 0, also in a second session; a change at a held
    // execution time is sent at once, the same state again sends nothing, two changes in one millisecond are one
    // tick apart. Off-line the switch is disabled.
    void positions_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::newRow("initially off") << false;
        QTest::newRow("initially on") << true;
    }
    void positions()
    {
        QFETCH(bool, initial);
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        TstChannel *a0 = doc.dev->ch(0);
        NumIndicatorsRun &run = f.live({f.make.toggle(initial)}, {a0});
        EventRecorder &recorder = f.recorder(0);
        HeldClock clock(run.scheme().acqTracker());
        auto *sw = run.elements<HLVisSwitch>().value(0);
        QVERIFY(sw && sw->detector());
        QCOMPARE(sw->button()->isChecked(), initial);
        QVERIFY(!sw->button()->isEnabled());
        QVERIFY(!sw->maxActiveTimer());
        QVERIFY(run.start());
        QVERIFY(sw->button()->isEnabled());
        QStringList expected{change(0, initial)};
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), expected, 60000);
        QVERIFY(clock.start(run, a0));

        clock.setExecMs(1000);
        sw->button()->setChecked(!initial);
        sw->onSwitchStateChanged(!initial ? Qt::Checked : Qt::Unchecked);
        clock.setExecMs(2000);
        sw->button()->setChecked(initial);
        sw->button()->setChecked(!initial);
        expected << change(1000 * ms, !initial) << change(2000 * ms, initial) << change(2000 * ms + 1, !initial);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), expected, 60000);

        QVERIFY(run.stop());
        QVERIFY(!sw->button()->isEnabled());
        // Outside the run a change raises nothing; the next start reports the position.
        sw->button()->setChecked(initial);
        QVERIFY(run.restart());
        expected << change(0, initial);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), expected, 60000);
    }

    // Before the run's first block the execution time stays 0 (so it does for a whole run fed by counters only):
    // every change is still sent, each one tick after the last, and the event ends in the switch's position.
    void changesAtTimeZero_data() { positions_data(); }
    void changesAtTimeZero()
    {
        QFETCH(bool, initial);
        LiveControls f;
        NumIndicatorsRun &run = f.live({f.make.toggle(initial)}, {});
        auto *sw = run.elements<HLVisSwitch>().value(0);
        QVERIFY(sw && sw->detector());
        QVERIFY(run.start());
        const EventRecorder &recorder = f.recorder(0);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), QStringList{change(0, initial)}, 60000);
        QCOMPARE(run.scheme().acqTracker()->currentTime(), HLRelTime());

        sw->button()->setChecked(!initial);
        sw->button()->setChecked(initial);
        const QStringList expected{change(0, initial), change(1, !initial), change(2, initial)};
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), expected, 60000);
        QCOMPARE(sw->detector()->state(), initial);
        QVERIFY(run.stop());
        QCOMPARE(recorder.changes(), expected);
    }

    // In the data viewer the switch is a disabled picture of its initial position: no detector, a press changes
    // nothing.
    void dataViewer()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        doc.load({f.make.toggle(true, 200, doc.dev->ch(1))});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(doc.dataview(), HLExecModes::dataView());
        auto *sw = dynamic_cast<HLVisSwitch *>(ui.allElements().value(1));
        QVERIFY(sw);
        QVERIFY(!sw->detector() && !sw->lockIndicator() && !sw->maxActiveTimer());
        sw->acqStart(nullptr);
        QVERIFY(!sw->button()->isEnabled());
        QVERIFY(sw->button()->isChecked());
        QTest::mouseClick(sw->button(), Qt::LeftButton);
        QVERIFY(sw->button()->isChecked());
        ui.clearUi();
    }

    // With a 200 ms maximum active time an on is followed by an off about 200 ms later; an off before that stops
    // the timer and no second off follows. A stop with a timer pending (a 60 s one) sends nothing after it, and the
    // time running out outside the run changes nothing.
    void maxActiveTime()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        TstChannel *a0 = doc.dev->ch(0);
        NumIndicatorsRun &run = f.live({f.make.toggle(false, 200), f.make.toggle(false, 60000)}, {a0});
        EventRecorder &recorder = f.recorder(0);
        EventRecorder &longRecorder = f.recorder(1);
        const QList<HLVisSwitch *> switches = run.elements<HLVisSwitch>();
        QCOMPARE(switches.size(), 2);
        HLVisSwitch *sw = switches.at(0);
        HLVisSwitch *longSw = switches.at(1);
        QVERIFY(sw->maxActiveTimer() && longSw->maxActiveTimer());
        QCOMPARE(sw->maxActiveTimer()->interval(), 200);
        QCOMPARE(longSw->maxActiveTimer()->interval(), 60000);
        QVERIFY(sw->maxActiveTimer()->isSingleShot());
        QVERIFY(run.start());
        run.send({qMakePair<HLConfigChannel *>(a0, tstAnalog(ms, ms, {0.0}))});
        HLExecAcqTracker *tracker = run.scheme().acqTracker();
        QTRY_VERIFY_WITH_TIMEOUT(tracker->currentTime() > HLRelTime(), 60000);

        sw->button()->setChecked(true);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes().size(), 3, 60000);
        QVERIFY(!sw->button()->isChecked());
        const QStringList changes = recorder.changes();
        const qint64 t1 = changes.at(1).section(' ', 0, 0).toLongLong();
        const qint64 t2 = changes.at(2).section(' ', 0, 0).toLongLong();
        QVERIFY(changes.at(1).endsWith("on") && changes.at(2).endsWith("off"));
        // Never early; a loaded machine may fire late.
        QVERIFY2(t2 - t1 >= 180 * ms, qPrintable(QString::number((t2 - t1) / ms)));
        QVERIFY2(t2 - t1 < 10000 * ms, qPrintable(QString::number((t2 - t1) / ms)));

        sw->button()->setChecked(true);
        QVERIFY(sw->maxActiveTimer()->isActive());
        sw->button()->setChecked(false);
        QVERIFY(!sw->maxActiveTimer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes().size(), 5, 60000);

        longSw->button()->setChecked(true);
        QVERIFY(longSw->maxActiveTimer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(longRecorder.changes().size(), 2, 60000);
        QVERIFY(run.stop());
        QVERIFY(!longSw->maxActiveTimer()->isActive());
        longSw->deactivate();
        QVERIFY(longSw->button()->isChecked());
        QTest::qWait(400);
        QCOMPARE(recorder.changes().size(), 5);
        QCOMPARE(longRecorder.changes().size(), 2);
    }

    // A maximum active time beyond what the timer can wait (30 days) waits as long as it can.
    void longMaxActiveTime()
    {
        LiveControls f;
        f.doc.load({f.make.toggle(false, 30LL * 24 * 3600 * 1000)});
        const HLVisSwitch sw(*f.doc.configs<HLVisSwitchConfig>().value(0), HLExecModes::devAcq());
        QVERIFY(sw.maxActiveTimer());
        QCOMPARE(sw.maxActiveTimer()->interval(), std::numeric_limits<int>::max());
    }

    // The force-deactivation channel going on turns the switch off (one off event) and locks it; going off again
    // unlocks it only while the run goes on.
    void forceDeactivation()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        TstChannel *a1 = doc.dev->ch(1);
        NumIndicatorsRun &run = f.live({f.make.toggle(true, 0, a1)}, {a1});
        EventRecorder &recorder = f.recorder(0);
        auto *sw = run.elements<HLVisSwitch>().value(0);
        QVERIFY(sw && sw->lockIndicator());
        QVERIFY(run.start());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes(), QStringList{change(0, true)}, 60000);
        QVERIFY(sw->button()->isEnabled());
        run.send({qMakePair<HLConfigChannel *>(a1, tstAnalog(10 * ms, ms, {1.0}))});
        QTRY_VERIFY_WITH_TIMEOUT(!sw->button()->isEnabled(), 60000);
        QVERIFY(!sw->button()->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.changes().size(), 2, 60000);
        QVERIFY(recorder.changes().at(1).endsWith("off"));
        run.send({qMakePair<HLConfigChannel *>(a1, tstAnalog(20 * ms, ms, {0.0}))});
        QTRY_VERIFY_WITH_TIMEOUT(sw->button()->isEnabled(), 60000);
        sw->onForceDeactivateChanged(true);
        QVERIFY(run.stop());
        sw->onForceDeactivateChanged(false);
        QVERIFY(!sw->button()->isEnabled());
        QCOMPARE(recorder.changes().size(), 2);
    }

    // A scheme without the event's channel: the switch still toggles here and its events reach nothing.
    void noEventChannel()
    {
        LiveControls f;
        NumIndicatorsDoc &doc = f.doc;
        NumIndicatorsRun &run = f.live({f.make.toggle(false)}, {});
        auto *sw = run.elements<HLVisSwitch>().value(0);
        QVERIFY(sw);
        doc.configs<HLVisSwitchConfig>().value(0)->event()->removeEvent();
        QVERIFY(run.start());
        QVERIFY(!sw->isEventConnected());
        QVERIFY(sw->button()->isEnabled());
        sw->button()->setChecked(true);
        QVERIFY(sw->detector()->state());
    }
};
AXW_TEST_CLASS(TestSwitch)

#include "tst_operatorcontrols.moc"
