/*
 * Tests the setpoint module from its configuration to the event lists it sends. SetpointFixture
 * builds a channel graph with one analog channel and a module; setCondition() turns a short text
 * into the condition of one setpoint for that channel. The configuration tests add, check, remove,
 * save and load setpoints. The evaluation tests first set the conditions, then build an
 * HLProcChModuleSetpointChannelInst on that configuration, connect an EventLog and feed blocks
 * through processData(), so that the lists sent can be compared as text. Setpoints are addressed
 * in two ways that must not be mixed: by position in the list and by instance number.
 */
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/hlerrors.h"
#include "hl/proc/hlprocchmodulesetpoint.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestpython.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Time units in one millisecond. Times are multiplied by it on the way into blocks and delays, and
// listText() divides by it again.
constexpr qint64 ms = HLRelTime::fractInMs;

// Analog device channel A in the input of a setpoint module.
struct SetpointFixture
{
    SetpointFixture()
    {
        a = g.source(g.dev, QStringLiteral("d"))->add(QStringLiteral("A"));
        config = qobject_cast<HLProcChModuleSetpointConfig *>(tstFrameModule(g.cfg, HLProcChModulePlugin::setpointId()));
    }
    // The destructor body runs before the members are destroyed, so the flush happens while the
    // graph g still exists.
    ~SetpointFixture() { TstChGraph::flush(); }

    // Takes a position in the list, which is ordered by severity, not an instance number. Adding a
    // setpoint of lower severity shifts the positions: after addCustom(300, ...) Alert moves from
    // 0 to 1. A position outside the list gives null.
    HLProcChModuleSetpointConfigParam *param(int i) const
    {
        return qobject_cast<HLProcChModuleSetpointConfigParam *>(config->calcParams().value(i));
    }
    // The condition entries of channel A. Null while the channel is not in the module's input, so
    // fetch it again after the channel has left and returned.
    HLProcChModuleSetpointChannelConfig *settings() const { return config->channelsConfig()->setpointConfig(a); }
    // A custom setpoint of severity and name, added to the module.
    HLProcChModuleSetpointConfigParam *addCustom(int severity, const QString &name)
    {
        auto *p = new HLProcChModuleSetpointConfigParam(config);
        p->level()->setCustomSeverity(severity);
        p->level()->setCustomName(name);
        AcqError err;
        config->addCalcParam(p, err);
        // Null tells the caller that the module refused the setpoint, for instance because it
        // already holds the most it may.
        return err.isSuccess() ? p : nullptr;
    }
    // "off", "above <L> <H>", "below <L> <H>", "in <Lo> <Up> <H>", "out <Lo> <Up> <H>", then optionally
    // "<activate ms> <deactivate ms>".
    void setCondition(HLConfigProcChModuleCalcParam *param, const QString &text)
    {
        const QStringList w = text.split(' ');
        HLConfigSetpointCondition c(&g.cfg);
        // Index of the first word after the condition itself, where the optional delays begin. For
        // "above 10 2 1000 0" it becomes 3, so the delays are words 3 and 4. For "off" the
        // condition keeps the type it was constructed with.
        int next = 1;
        if (w[0] == "above" || w[0] == "below") {
            c.setType(w[0] == "above" ? HLConfigSetpointConditionTypes::above() : HLConfigSetpointConditionTypes::below());
            // A one-sided condition has a single level, so both thresholds get it and it does not
            // matter which of them the type reads.
            c.setUpperThreshold(w[1].toDouble());
            c.setLowerThreshold(w[1].toDouble());
            c.setHyst(w[2].toDouble());
            next = 3;
        } else if (w[0] == "in" || w[0] == "out") {
            c.setType(w[0] == "in" ? HLConfigSetpointConditionTypes::inBand() : HLConfigSetpointConditionTypes::outOfBand());
            c.setLowerThreshold(w[1].toDouble());
            c.setUpperThreshold(w[2].toDouble());
            c.setHyst(w[3].toDouble());
            next = 4;
        }
        // Delays are taken only as a pair: "above 10 2" has 3 words, which is not more than 3 + 1,
        // and leaves both untouched. A delay given as 0 is still enabled, with length 0.
        if (w.size() > next + 1) {
            c.activateDelay()->setEnabled(true);
            c.activateDelay()->setLenValue(w[next].toLongLong() * ms);
            c.deactivateDelay()->setEnabled(true);
            c.deactivateDelay()->setLenValue(w[next + 1].toLongLong() * ms);
        }
        // The entry is looked up by instance number because the position of a setpoint changes as
        // others are added. The channel must be in the input here, or settings() is null.
        settings()->paramEntry(static_cast<HLProcChModuleSetpointConfigParam *>(param)->instanceNum())->setCondition(c);
    }

    TstChGraph g;
    TstChannel *a = nullptr;
    HLProcChModuleSetpointConfig *config = nullptr;
};

// "<ms>:<change><state>,<change><state>,..." of one list.
QString listText(const HLChannelDataConstList &list)
{
    QStringList blocks;
    for (const HLChannelDataConstPtr &b : list) {
        // The cast is unchecked, so the list may hold nothing but event blocks.
        const auto *e = static_cast<const HLChannelEventData *>(b.data());
        blocks << QString::number(e->changed()) + QString::number(e->state());
    }
    // One time stands for the whole list, that of its first block, so the list must not be empty.
    // A list at 1 ms in which the second of three setpoints has just become active reads
    // "1:00,11,00".
    return QString::number(list.value(0)->lastTime().fractCnt() / ms) + ':' + blocks.join(',');
}

// Every list an instance sends, joined by blanks; with keepEvery n, every n-th list itself is kept as well.
class EventLog : public QObject
{
public:
    explicit EventLog(HLChannelsDataSource *source, int keepEvery = 0)
    {
        // The direct connection runs the lambda inside the sender's emit, so the text is taken
        // before the sender goes on to later samples and may refill its blocks.
        connect(
            source, &HLChannelsDataSource::chDataReceived, this,
            [this, keepEvery](const HLChannelDataConstList &list) {
                lists << listText(list);
                // The size is read after the append: with keepEvery 5 the lists at index 4, 9, 14
                // and so on are kept. The index stored beside each leads back to the text it had
                // when sent.
                if (keepEvery > 0 && lists.size() % keepEvery == 0)
                    kept << qMakePair(list, lists.size() - 1);
            },
            Qt::DirectConnection);
    }
    QString text() const { return lists.join(' '); }
    // The kept lists whose blocks no longer read as they did when sent.
    QStringList changedKept() const
    {
        QStringList changed;
        for (const auto &k : kept) {
            if (listText(k.first) != lists.at(k.second))
                changed << lists.at(k.second) + " now " + listText(k.first);
        }
        return changed;
    }
    QStringList lists;
    QList<QPair<HLChannelDataConstList, int>> kept;
};

// The keys and names in list order, so one comparison checks the numbers, the names and the
// sorting by severity together.
QString keys(const HLConfigProcChModule *m)
{
    QStringList k;
    for (const HLConfigProcChModuleCalcParam *p : m->calcParams())
        k << p->key() + "=" + p->displayName();
    return k.join(' ');
}
} // namespace

class TestSetpoint : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this once before the other tests, so the channel types are registered before the
    // first fixture builds its graph.
    void initTestCase() { tstRegisterChTypes(); }

    void newModule()
    {
        SetpointFixture f;
        // Sorting is by rising severity, not by number: Alert (600) has number 1 and stands before
        // Danger (900) with number 0.
        QCOMPARE(keys(f.config), QStringLiteral("setpoint_alarm1=Alert setpoint_alarm0=Danger"));
        QVERIFY(f.param(0)->isEnabled() && f.param(1)->isEnabled());
        QCOMPARE(f.param(0)->eventDescr()->severity(), 600);
        QCOMPARE(f.param(0)->displayText(), QStringLiteral("Alarm: Alert (600)"));
        QCOMPARE(f.param(1)->detailsText(), QStringLiteral("Level Danger (900)"));
        QCOMPARE(f.config->nextInstanceNum(), 2);
        HLProcChModuleSetpointChannelConfig *s = f.settings();
        QVERIFY(s);
        QCOMPARE(s->entries().size(), 2);
        // Types are compared by address here and below: each type accessor has to return the same
        // object on every call.
        QCOMPARE(&s->paramEntry(1)->condition()->type(), &HLConfigSetpointConditionTypes::disabled());
        // One event output per input channel and setpoint, with the setpoint's severity.
        const QList<HLConfigChannel *> outs = f.config->channelsSource()->channels();
        QCOMPARE(outs.size(), 2);
        QCOMPARE(&outs.at(0)->dataDescr()->dataType(), &HLChannelDataTypes::events());
        QCOMPARE(outs.at(1)->dataDescr()->eventDescr()->severity(), 900);

        // A new setpoint: number 2, after those of lower severity, disabled condition in every channel.
        HLProcChModuleSetpointConfigParam *low = f.addCustom(700, "Mid");
        QVERIFY(low);
        QCOMPARE(keys(f.config), QStringLiteral("setpoint_alarm1=Alert setpoint_alarm2=Mid setpoint_alarm0=Danger"));
        // s was fetched before the addition, so this also checks that the existing channel
        // settings gained the entry.
        QCOMPARE(s->entries().size(), 3);
        QCOMPARE(f.param(1)->detailsText(), QStringLiteral("Level Custom (700 Mid)"));
    }

    void validation_data()
    {
        QTest::addColumn<QString>("type"); // alert, danger or custom
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");

        QTest::newRow("custom, blank name") << "custom" << 100 << "  \t " << -32;
        QTest::newRow("custom named Alert") << "custom" << 100 << "Alert" << -33;
        QTest::newRow("custom of Danger's severity") << "custom" << 900 << "Big" << -34;
        // The severity 0 and the empty name are set on the candidate but do not count for a
        // built-in level: the result is the severity clash, not the blank name error.
        QTest::newRow("another Alert") << "alert" << 0 << "" << -34;
        // validation() has already added a setpoint of severity 0, so this row shows that 0 is
        // exempt from the rule that severities differ.
        QTest::newRow("severity 0 twice is fine") << "custom" << 0 << "Zero" << 0;
        QTest::newRow("new name and severity") << "custom" << 750 << "Orange" << 0;
    }
    void validation()
    {
        QFETCH(QString, type);
        QFETCH(int, severity);
        QFETCH(QString, name);
        QFETCH(int, code);
        SetpointFixture f;
        QVERIFY(f.addCustom(0, "Other zero"));
        HLProcChModuleSetpointConfigParam candidate(f.config);
        candidate.level()->setType(type == "alert" ? HLConfigSetpointLevelTypes::alert()
                                   : type == "danger" ? HLConfigSetpointLevelTypes::danger()
                                                      : HLConfigSetpointLevelTypes::custom());
        candidate.level()->setCustomSeverity(severity);
        candidate.level()->setCustomName(name);
        AcqError err;
        // Null as the second argument means that the candidate replaces no existing setpoint, so
        // it is compared with all of them.
        f.config->checkCalcParam(&candidate, nullptr, err);
        QCOMPARE(err.code(), code);
        // A setpoint checked against itself (an edit) does not clash with its own level.
        AcqError self;
        // Position 1 is Alert, since the added setpoint of severity 0 sorts before it.
        f.config->checkCalcParam(f.param(1), f.param(1), self);
        QVERIFY(self.isSuccess());
    }

    // Saved, loaded into a new module, saved again: the same text, which Python's json reads back the same.
    // Entries of a number no setpoint holds are kept.
    void roundTrip()
    {
        SetpointFixture f;
        f.addCustom(300, "Low");
        // Low (300) now stands at position 0, so position 1 is Alert and position 2, disabled
        // next, is Danger.
        f.setCondition(f.param(1), "above 10 2 1000 0");
        f.param(2)->setEnabled(false);
        QJsonObject doc;
        f.config->save(doc);
        QJsonObject chans = doc["Channels"].toObject();
        QJsonArray list = chans["Setpoints"].toArray();
        // One element for each input channel, and the fixture has one.
        QCOMPARE(list.size(), 1);
        QJsonObject el = list[0].toObject();
        QJsonObject cfg = el["Config"].toObject();
        QJsonArray params = cfg["Params"].toArray();
        QJsonObject stale = params[0].toObject();
        // The setpoints hold the numbers 0, 1 and 2, so 7 belongs to none of them.
        stale["InstanceNum"] = 7;
        params.append(stale);
        params.append(QJsonObject{{"Condition", QJsonObject()}});
        // QJsonObject and QJsonArray are values, so the edited array is a copy. It must be put
        // back level by level from the inside out, or doc would stay as saved.
        cfg["Params"] = params;
        el["Config"] = cfg;
        list[0] = el;
        chans["Setpoints"] = list;
        doc["Channels"] = chans;

        std::unique_ptr<HLConfigProcChModule> copy(
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::setpointId())->createConfig(&f.g.cfg));
        AcqError err;
        copy->load(doc, err);
        QVERIFY(err.isSuccess());
        QJsonObject first;
        copy->save(first);
        // The element without a number is dropped, the stale one kept.
        QCOMPARE(first["Channels"].toObject()["Setpoints"].toArray()[0].toObject()["Config"].toObject()["Params"]
                     .toArray()
                     .size(),
                 4);
        auto *c = qobject_cast<HLProcChModuleSetpointConfig *>(copy.get());
        QCOMPARE(keys(c), QStringLiteral("setpoint_alarm2=Low setpoint_alarm1=Alert setpoint_alarm0=Danger"));
        QVERIFY(!c->calcParams().at(2)->isEnabled());
        // One above the highest number in use, and the kept entry 7 counts although no setpoint
        // has it.
        QCOMPARE(c->nextInstanceNum(), 8);
        std::unique_ptr<HLConfigProcChModule> again(
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::setpointId())->createConfig(&f.g.cfg));
        again->load(first, err);
        QJsonObject second;
        again->save(second);
        const QByteArray text = QJsonDocument(first).toJson(QJsonDocument::Compact);
        // The texts can be compared byte for byte because QJsonObject keeps its keys sorted, so
        // the order of insertion has no effect.
        QCOMPARE(QJsonDocument(second).toJson(QJsonDocument::Compact), text);
        QString pyError;
        QCOMPARE(AxwTest::pythonJson(text, &pyError), text);
        copy.reset();
        again.reset();
    }

    // A removed setpoint's conditions come back when it is added again from its JSON (an undo); a new
    // setpoint never takes a number an entry holds, so it starts disabled.
    void removeAndReAdd()
    {
        SetpointFixture f;
        HLProcChModuleSetpointConfigParam *alert = f.param(0);
        f.setCondition(alert, "below 3 0");
        QJsonObject saved;
        // The JSON and the key are taken while the setpoint is still in the module; they are what
        // the later re-adding works from.
        alert->save(saved);
        const QString key = alert->key();
        f.config->removeCalcParam(key);
        // The condition kept for an undo is hidden: it is missing from entries() here and from the
        // saved JSON below, although its number stays reserved.
        QCOMPARE(f.settings()->entries().size(), 1);
        QJsonObject doc;
        f.config->save(doc);
        QVERIFY(!QJsonDocument(doc).toJson().contains(HLConfigSetpointConditionTypes::below().id().toUtf8()));

        // A new setpoint meanwhile gets a number no entry holds.
        HLProcChModuleSetpointConfigParam *fresh = f.addCustom(100, "Fresh");
        QCOMPARE(fresh->instanceNum(), 2);
        QCOMPARE(&f.settings()->paramEntry(2)->condition()->type(), &HLConfigSetpointConditionTypes::disabled());

        // Made by the plugin and filled from JSON. load() brings back number 1, and that number
        // ties the setpoint to the kept condition when it is added.
        auto *back = static_cast<HLProcChModuleSetpointConfigParam *>(
            f.config->calcParamPlugins().first()->createParam(f.config));
        AcqError err;
        back->load(saved, err);
        f.config->addCalcParam(back, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(&f.settings()->paramEntry(1)->condition()->type(), &HLConfigSetpointConditionTypes::below());
        QCOMPARE(f.settings()->paramEntry(1)->condition()->lowerThreshold(), 3.0);
    }

    // A removed setpoint's conditions survive its channel leaving the input and coming back, whether the
    // removal is undone before or after the return; a setpoint added meanwhile takes a number of its own.
    void removedEntryFollowsItsChannel_data()
    {
        QTest::addColumn<bool>("undoWhileAway");
        QTest::newRow("undo after the return") << false;
        QTest::newRow("undo while away") << true;
    }
    void removedEntryFollowsItsChannel()
    {
        QFETCH(bool, undoWhileAway);
        SetpointFixture f;
        HLProcChModuleSetpointConfigParam *alert = f.param(0);
        f.setCondition(alert, "below 3 0");
        QJsonObject saved;
        alert->save(saved);
        f.config->removeCalcParam(alert->key());
        // Disabling the channel takes it out of the module's input, and its settings go with it.
        f.a->setEnabled(false);
        QVERIFY(!f.settings());
        HLProcChModuleSetpointConfigParam *fresh = f.addCustom(100, "Fresh");
        // Number 1 stays reserved even though the entry that holds it belongs to a channel that is
        // away at this point.
        QCOMPARE(fresh->instanceNum(), 2);
        // A failing QVERIFY in here returns from the lambda alone, so the checks after the call
        // still run.
        const auto undo = [&] {
            auto *back = static_cast<HLProcChModuleSetpointConfigParam *>(
                f.config->calcParamPlugins().first()->createParam(f.config));
            AcqError err;
            back->load(saved, err);
            f.config->addCalcParam(back, err);
            QVERIFY(err.isSuccess());
        };
        if (undoWhileAway)
            undo();
        f.a->setEnabled(true);
        QVERIFY(f.settings());
        if (!undoWhileAway)
            undo();
        // Both orders must end the same: entry 1 with its old condition, entry 2 of the new
        // setpoint disabled, and with Danger's entry three in all.
        QCOMPARE(&f.settings()->paramEntry(1)->condition()->type(), &HLConfigSetpointConditionTypes::below());
        QCOMPARE(f.settings()->paramEntry(1)->condition()->lowerThreshold(), 3.0);
        QCOMPARE(&f.settings()->paramEntry(2)->condition()->type(), &HLConfigSetpointConditionTypes::disabled());
        QCOMPARE(f.settings()->entries().size(), 3);
    }

    void staleEntryNumberIsSkipped()
    {
        SetpointFixture f;
        QJsonObject doc;
        f.config->save(doc);
        QJsonObject chans = doc["Channels"].toObject();
        QJsonArray list = chans["Setpoints"].toArray();
        QJsonObject el = list[0].toObject();
        QJsonObject cfg = el["Config"].toObject();
        QJsonArray params = cfg["Params"].toArray();
        QJsonObject stale = params[0].toObject();
        // 2 is the number the next setpoint would get, as 0 and 1 are taken. If it were handed
        // out, the new setpoint would start with this "above" condition instead of a disabled one,
        // so 3 is expected.
        stale["InstanceNum"] = 2;
        QJsonObject cond = stale["Condition"].toObject();
        cond["Type"] = HLConfigSetpointConditionTypes::above().id();
        stale["Condition"] = cond;
        params.append(stale);
        cfg["Params"] = params;
        el["Config"] = cfg;
        list[0] = el;
        chans["Setpoints"] = list;
        doc["Channels"] = chans;
        AcqError err;
        f.config->load(doc, err);
        HLProcChModuleSetpointConfigParam *fresh = f.addCustom(100, "Fresh");
        QCOMPARE(fresh->instanceNum(), 3);
        QCOMPARE(&f.settings()->paramEntry(3)->condition()->type(), &HLConfigSetpointConditionTypes::disabled());
    }

    // Samples every step ms from 0 in blocks of blockSize; conditions of the three setpoints (Low, Alert,
    // Danger) in their order.
    void states_data()
    {
        QTest::addColumn<QStringList>("conditions");
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<QString>("events");

        const QStringList above{"off", "above 10 2", "off"};
        // Half the hysteresis lies on either side of the threshold: the state starts above 11 and
        // ends at 9. So 11.5 at 1 ms starts it, 10.0 and 9.5 keep it, and 8.5 at 4 ms ends it.
        QTest::newRow("above 10, hysteresis 2")
            << above << "10.5 11.5 10.0 9.5 8.5" << 1 << 5 << "1:00,11,00 4:00,10,00";
        QTest::newRow("above: 11 does not start it, 9 ends it")
            << above << "11 11.01 9.01 9" << 1 << 4 << "1:00,11,00 3:00,10,00";
        QTest::newRow("below 0, no hysteresis")
            << QStringList{"below 0 0", "off", "off"} << "1 -0.5 0 -1" << 1 << 4 << "1:11,00,00 2:10,00,00 3:11,00,00";
        // The band is narrowed by 1 to start and widened by 1 to end. 0.5 and 9.5 are outside
        // 1..9, 5 starts it at 2 ms, -0.9 and 10.9 are still inside -1..11, and 11 ends it.
        QTest::newRow("in band 0..10 with hysteresis 2")
            << QStringList{"off", "in 0 10 2", "off"} << "0.5 9.5 5 -0.9 10.9 11" << 1 << 6 << "2:00,11,00 5:00,10,00";
        QTest::newRow("out of band 0..10")
            << QStringList{"off", "off", "out 0 10 0"} << "10 10.0001 0 -0.0001" << 1 << 4
            << "1:00,00,11 2:00,00,10 3:00,00,11";
        // With one sample in each block, a block without a change still sends a list. At 1250 the
        // state stays 1 while the change flag is back to 0.
        QTest::newRow("activation delay 1 s: confirmed at 1 s, keep-alives before")
            << QStringList{"off", "above 10 0 1000 0", "off"} << "20 20 20 20 20 20" << 250 << 1
            << "0:00,00,00 250:00,00,00 500:00,00,00 750:00,00,00 1000:00,11,00 1250:00,01,00";
        // The raw state holds from 0 to 500 ms and drops at 750 ms, before the second is up. All
        // six samples are one block, so a single keep-alive comes at its last sample, 5 * 250 =
        // 1250.
        QTest::newRow("raw change shorter than the delay: nothing")
            << QStringList{"off", "above 10 0 1000 0", "off"} << "20 20 20 0 0 0" << 250 << 6 << "1250:00,00,00";
        // A list has a block for each of the three setpoints, in order, even when just one has
        // changed.
        QTest::newRow("the second of three changes")
            << QStringList{"above 100 0", "above 10 0", "above 1000 0"} << "5 50" << 1 << 2 << "1:00,11,00";
        QTest::newRow("all change at one sample")
            << QStringList{"above 1 0", "above 2 0", "above 3 0"} << "0 5 0" << 1 << 3 << "1:11,11,11 2:10,10,10";
        QTest::newRow("disabled: keep-alives with state 0")
            << QStringList{"off", "off", "off"} << "1e9 -1e9" << 1 << 1 << "0:00,00,00 1:00,00,00";
    }
    void states()
    {
        QFETCH(QStringList, conditions);
        QFETCH(QString, values);
        QFETCH(int, step);
        QFETCH(int, blockSize);
        QFETCH(QString, events);
        SetpointFixture f;
        // Severity 100 puts Low before Alert and Danger, which gives the order the condition lists
        // rely on.
        QVERIFY(f.addCustom(100, "Low"));
        for (int i = 0; i < conditions.size(); ++i)
            f.setCondition(f.param(i), conditions.at(i));
        HLProcChModuleSetpointChannelInst inst(f.config, f.a);
        QCOMPARE(inst.stateCount(), 3);
        // Connected before the first block is processed, so the log holds the lists from the
        // start.
        EventLog log(&inst);
        const HLChannelDataConstList blocks = tstSplit(
            0, step * ms, values, blockSize,
            [](qint64 t0, qint64 dt, const QString &text) { return tstAnalog(t0, dt, tstNumbers(text)); });
        for (const HLChannelDataConstPtr &b : blocks)
            inst.processData(HLMapIndex(), b);
        QCOMPARE(log.text(), events);
    }

    // The instance scans each setpoint over a whole block; evaluating every state at every sample, as the
    // states' update does, must send the same lists. A random walk across the thresholds with NaNs, every kind
    // of condition with and without delays, blocks of 1, 7 and 1000 samples. A consumer keeps every fifth list:
    // refilling the later ones leaves it as sent.
    void wholeBlockScanMatchesSampleBySample()
    {
        const QStringList conditions{"above 0 1 3 2", "below 0 0.5", "in -1 1 0.5 2 0", "out -2 2 0 0 4", "off"};
        // 3000 samples give single-sample blocks, blocks of 7 with a last one of 4 (428 * 7 =
        // 2996), and three long blocks.
        for (int blockSize : {1, 7, 1000}) {
            SetpointFixture f;
            // The module starts with Alert and Danger, so three more make five, one for each
            // condition. Their severities 100 to 102 put them at positions 0 to 2.
            for (int i = 0; i < conditions.size() - 2; ++i)
                QVERIFY(f.addCustom(100 + i, "L" + QString::number(i)));
            std::vector<std::unique_ptr<HLDataSetpointState>> states;
            for (int i = 0; i < conditions.size(); ++i) {
                f.setCondition(f.param(i), conditions.at(i));
                // Built from the conditions the instance is configured with, so both sides
                // evaluate the same settings but keep separate states.
                states.push_back(std::make_unique<HLDataSetpointState>(
                    f.settings()->paramEntry(f.param(i)->instanceNum())->condition()));
            }
            HLProcChModuleSetpointChannelInst inst(f.config, f.a);
            EventLog log(&inst, 5);

            QVector<double> values;
            // A fixed seed makes the walk the same on every run. The unsigned arithmetic wraps by
            // definition, so overflow does no harm.
            quint32 seed = 7;
            double x = 0.0;
            for (int k = 0; k < 3000; ++k) {
                seed = seed * 1664525u + 1013904223u;
                // The top byte, 0..255, becomes a step from -2 to 127 / 64, about 1.98. It is
                // converted to int before 128 is subtracted, otherwise small values would wrap.
                // The clamp keeps the walk near the thresholds.
                x = std::clamp(x + double(int(seed >> 24) - 128) / 64.0, -4.0, 4.0);
                // About one sample in 97 is a NaN. x itself is left alone, so the walk goes on
                // from its last real value.
                values << ((seed >> 8) % 97 == 0 ? std::nan("") : x);
            }
            QStringList expected;
            for (int b = 0; b < values.size(); b += blockSize) {
                const QVector<double> part = values.mid(b, blockSize);
                inst.processData(HLMapIndex(), tstAnalog(b * ms, ms, part));
                bool sent = false;
                for (int k = 0; k < part.size(); ++k) {
                    QStringList blocks;
                    bool any = false;
                    for (auto &s : states) {
                        // Each state has to see every sample in time order, since hysteresis and
                        // delays depend on what came before. The update must therefore not be
                        // skipped once another state has changed.
                        const bool c = s->update(HLRelTime((b + k) * ms), part[k]);
                        any |= c;
                        blocks << QString::number(c) + QString::number(s->confirmed());
                    }
                    if (any)
                        expected << QString::number(b + k) + ':' + blocks.join(',');
                    sent |= any;
                }
                // A block without a change gives one keep-alive at its last sample: for the block
                // of 7 that starts at 14 this is 14 + 7 - 1 = 20.
                if (!sent) {
                    QStringList blocks;
                    for (auto &s : states)
                        blocks << "0" + QString::number(s->confirmed());
                    expected << QString::number(b + part.size() - 1) + ':' + blocks.join(',');
                }
            }
            // Guards the test itself: with few lists the comparison would prove little.
            QVERIFY2(expected.size() > 300, qPrintable(QString::number(expected.size())));
            QCOMPARE(log.lists, expected);
            QCOMPARE(log.changedKept(), QStringList());
        }
    }

    // An empty block is a keep-alive at its last sample time; blocks of other types give nothing; a disabled
    // setpoint has no state.
    void otherBlocks()
    {
        SetpointFixture f;
        // Position 1 is Danger, which leaves Alert as the single state.
        f.param(1)->setEnabled(false);
        HLProcChModuleSetpointChannelInst inst(f.config, f.a);
        QCOMPARE(inst.stateCount(), 1);
        EventLog log(&inst);
        // Without samples the last sample time is one step before the start, 10 - 1 = 9 ms, as the
        // expected text shows.
        inst.processData(HLMapIndex(), tstAnalog(10 * ms, ms, {}));
        inst.processData(HLMapIndex(), tstDiscrete(0, ms, "1 0 1"));
        inst.processData(HLMapIndex(), tstEvent(0, true));
        QCOMPARE(log.text(), QStringLiteral("9:00"));
    }

    // A module with the most setpoints it may hold (20), all enabled: each has its own change flag.
    void manySetpoints()
    {
        SetpointFixture f;
        for (int i = 0; i < 18; ++i)
            QVERIFY(f.addCustom(1 + i, "L" + QString::number(i)));
        QCOMPARE(f.config->enabledCalcParamsCount(), 20);
        // The name and the severity are both unused so far, so the limit of 20 is what refuses
        // this one.
        QVERIFY(!f.addCustom(100, QStringLiteral("L20")));
        // Position i gets threshold i, so the thresholds run from 0 to 19 in list order.
        for (int i = 0; i < 20; ++i)
            f.setCondition(f.param(i), "above " + QString::number(i) + " 0");
        HLProcChModuleSetpointChannelInst inst(f.config, f.a);
        EventLog log(&inst);
        // -1 is below every threshold and 19.5 above all of them, so 20 states change at 1 ms.
        // 18.5 is still above 0..18 but not above 19, so at 2 ms just the last one changes.
        inst.processData(HLMapIndex(), tstAnalog(0, ms, {-1, 19.5, 18.5}));
        QCOMPARE(log.lists.size(), 2);
        QCOMPARE(log.lists.at(0), "1:" + QString("11,").repeated(19) + "11");
        QCOMPARE(log.lists.at(1), "2:" + QString("01,").repeated(19) + "10");
    }
};

AXW_TEST_CLASS(TestSetpoint)
#include "tst_setpoint.moc"
