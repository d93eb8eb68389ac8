#include "hl/exec/engine/hlexecschemeobject.h"
#include "hl/exec/engine/hlframeselector.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {
// The processing part of a script over device channel "d. A" (1 kHz): a selector taking 20 ms once per 50 ms,
// an average and a value change of its frames.
const char *script = R"({
"ConfigFrameSelectorsCtl": {"FrameSelectors": [{"CustomName": "Frame 1",
    "InstanceRef": {"InstanceID": "1", "ObjType": "FrameTimePeriodic", "Scope": "global_cfg"},
    "Input": {"Ref": {"ChannelPtr": {"ChKey": "ch_dev_d_chinst_A"}, "TypeKey": "ManualSingle"}},
    "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A",
        "CustomName": ""}, "Key": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"}]},
    "Params": {
        "Duration": {"Mode": "Time", "Points": {"Count": 1000}, "Time": {"Unit": {"UnitID": "time_ms"},
            "Value": {"FractCnt": "2000000000", "FractInSec": "100000000000"}}},
        "Period": {"Mode": "Points", "Points": {"Count": 50}, "Time": {"Unit": {"UnitID": "time_ms"},
            "Value": {"FractCnt": "100000000000", "FractInSec": "100000000000"}}}},
    "TypeKey": "TimePeriodic"}]},
"ConfigProcChModulesCtl": {"Modules": [
    {"CalcParams": [{"Enabled": true, "InstanceId": "avg", "TypeId": "avg"}], "CustomName": "Average",
     "InstInput": {"Ref": {"ChannelPtr": {"ChKey": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"},
        "TypeKey": "ManualSingle"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "ProcmAvg", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_proc_ProcmAvg1_chinst_param_avg_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A",
        "CustomName": "Mean A"}, "Key": "ch_proc_ProcmAvg1_chinst_param_avg_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "Avg"},
    {"CalcParams": [{"Enabled": true, "InstanceId": "change", "TypeId": "change"}], "CustomName": "Value change",
     "InstInput": {"Ref": {"ChannelPtr": {"ChKey": "ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"},
        "TypeKey": "ManualSingle"}},
     "InstanceRef": {"InstanceID": "1", "ObjType": "Procmproc_value_change", "Scope": "global_cfg"},
     "Outputs": {"Channels": [{"Config": {"ConfigKey": "ch_proc_Procmproc_value_change1_chinst_param_change_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A",
        "CustomName": ""}, "Key": "ch_proc_Procmproc_value_change1_chinst_param_change_in_ch_framesel_FrameTimePeriodic1_chinst_in_ch_dev_d_chinst_A"}]},
     "TypeKey": "proc_value_change"}]}
})";

// The modules of a script over device channels "d. A" (analog) and "d. D" (discrete): an event counter of D's rises
// from 5, sampled every millisecond, and a setpoint module over A whose Alert is "above 10, hysteresis 2".
const char *countingScript = R"(
{"Modules":[{"CalcParams":[{"Enabled":true,"InstanceId":"Counter","ManualRange":{"MaxValue":1000,
"MinValue":-1000,"Unit":{"UnitID":"voltage_V"}},"TypeId":"Counter","ValueStep":1,"dt":0.001}],
"Channels":{"ChannelsMappedCfg":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_D"},"InstanceNum":0},
"Config":{"CustomName":"","DirCh":{"ChannelPtr":{"ChKey":""}},"Edge":"edge_type_rise",
"EnCh":{"ChannelPtr":{"ChKey":""}},"InitValue":5,"RstCh":{"ChannelPtr":{"ChKey":""}}}}]},
"CustomName":"Event counter","InstInput":{"Ref":{"ChannelPtr":{"ChKey":"ch_dev_d_chinst_D"},
"TypeKey":"ManualSingle"}},"InstanceRef":{"InstanceID":"1","ObjType":"Procmproc_evt_counter",
"Scope":"global_cfg"},
"Outputs":{"Channels":[{"Config":{"ConfigKey":"ch_proc_Procmproc_evt_counter1_chinst_param_Counter_in_ch_dev_d_chinst_D",
"CustomName":""},"Key":"ch_proc_Procmproc_evt_counter1_chinst_param_Counter_in_ch_dev_d_chinst_D"}]},
"TypeKey":"proc_evt_counter"},{"CalcParams":[{"Enabled":true,"InstanceId":"setpoint_alarm1","InstanceNum":1,
"Level":{"Custom":{"Name":"","Severity":0},"Type":"splvl_alert"},"TypeId":"setpoint_alarm"},{"Enabled":true,
"InstanceId":"setpoint_alarm0","InstanceNum":0,"Level":{"Custom":{"Name":"","Severity":0},
"Type":"splvl_danger"},"TypeId":"setpoint_alarm"}],
"Channels":{"Setpoints":[{"ChRef":{"Channel":{"ChKey":"ch_dev_d_chinst_A"},"InstanceNum":0},
"Config":{"CustomName":"","Params":[{"Condition":{"Activate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Deactivate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Threshold":{"Hysteresis":0,"Lower":0,"Upper":0},"Type":"sptype_dis"},
"InstanceNum":0},{"Condition":{"Activate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Deactivate":{"Delay":{"Enabled":false,
"Format":{"TimeUnit":{"UnitID":"time_sec"},"TypeKey":"intervals_cnt"},"TimeLen":{"FractCnt":"0",
"FractInSec":"100000000000"}}},"Threshold":{"Hysteresis":2,"Lower":0,"Upper":10},"Type":"sptype_above"},
"InstanceNum":1}]}}]},"CustomName":"Setpoint",
"InstInput":{"Ref":{"ChannelPtr":{"ChKey":"ch_dev_d_chinst_A"},"TypeKey":"ManualSingle"}},
"InstanceRef":{"InstanceID":"1","ObjType":"Procmproc_setpoint","Scope":"global_cfg"},
"Outputs":{"Channels":[{"Config":{"ConfigKey":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm1_in_ch_dev_d_chinst_A",
"CustomName":""},"Key":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm1_in_ch_dev_d_chinst_A"},
{"Config":{"ConfigKey":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm0_in_ch_dev_d_chinst_A",
"CustomName":""},"Key":"ch_proc_Procmproc_setpoint1_chinst_param_setpoint_alarm0_in_ch_dev_d_chinst_A"}]},
"TypeKey":"proc_setpoint"}]})";

// Keeps the values that reach it, per routing index.
class TstValueConsumer final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        const auto *a = static_cast<const HLChannelAnalogData *>(block.data());
        for (int i = 0; i < a->count(); ++i) {
            values[key.index()] << a->samples().at(i);
            timesMs[key.index()] << (a->firstTime() + HLRelTime(i * a->dt().fractCnt())).toMs();
        }
    }
    void processSegmentBreak(const HLMapIndex &key) override { ++breaks[key.index()]; }

    QHash<int, QList<double>> values;
    QHash<int, QList<qint64>> timesMs;
    QHash<int, int> breaks;
};
// Keeps what reaches it as text per routing index: analog samples "<ms>:<value>", events "<ms>:<change><state>".
class TstTextConsumer final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        if (const auto *a = dynamic_cast<const HLChannelAnalogData *>(block.data())) {
            for (int i = 0; i < a->count(); ++i)
                text[key.index()] << QString::number((a->firstTime() + HLRelTime(i * a->dt().fractCnt())).toMs()) +
                                         ':' + QString::number(a->samples().at(i));
        } else if (const auto *e = dynamic_cast<const HLChannelEventData *>(block.data())) {
            text[key.index()] << QString::number(e->lastTime().toMs()) + ':' + QString::number(e->changed()) +
                                     QString::number(e->state());
        }
    }
    void processSegmentBreak(const HLMapIndex &) override {}

    QHash<int, QStringList> text;
};

// A scheme that connects one consumer to the given output channels, routing index = position.
class SineScheme final : public TstExecScheme
{
public:
    QList<HLConfigChannel *> outputs;
    HLChannelDataConsumer *consumer = nullptr;
    int connected = 0;

protected:
    void onConsumersConnected(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *) override
    {
        for (int k = 0; k < outputs.size(); ++k)
            connected += connectChannelConsumer(ctx, outputs.at(k), HLMapIndex(k), consumer) ? 1 : 0;
    }
};
} // namespace

class TestProcessingScheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void scriptRunsThroughTheRegistry()
    {
        TstChGraph g;
        TstChannel *a = g.source(g.dev, QStringLiteral("d"))->add(QStringLiteral("A"));
        const QJsonObject doc = AxwTest::parseJson(script);
        auto *selectors = HLConfigFrameSelectorsCtl::fromRoot(&g.cfg);
        auto *modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        AcqError err;
        for (HLConfigModule *m : {static_cast<HLConfigModule *>(selectors), static_cast<HLConfigModule *>(modules)})
            m->storedObject()->load(doc.value(m->moduleName()).toObject(), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(selectors->selectors().size(), 1);
        QCOMPARE(modules->modules().size(), 2);
        QCOMPARE(modules->modules().first()->channelsSource()->channels().first()->displayName(),
                 QStringLiteral("Mean A"));

        // The scheme builds the selector and both modules through the registry; the device channel's source comes
        // from a scheme object, the test consumer connects to the modules' outputs at the end of creation.
        HLChannelsDataSource device(1);
        TstValueConsumer consumer;
        SineScheme scheme;
        TstChannelSourceObject object({a}, &device);
        scheme.addObject(&object);
        for (HLConfigProcChModule *config : modules->modules())
            scheme.outputs << config->channelsSource()->channels().first();
        scheme.consumer = &consumer;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(ctx->frameSelectors.size(), 1);
        QCOMPARE(ctx->procModules.size(), 2);
        QCOMPARE(scheme.connected, 2);

        // One second of 2 + sin(2 pi 100 Hz t) at 1 kHz in blocks of 25 ms: every frame holds two periods and
        // starts at phase 0.
        const double pi = std::acos(-1.0);
        for (int first = 0; first < 1000; first += 25) {
            QVector<double> v(25);
            for (int i = 0; i < v.size(); ++i)
                v[i] = 2.0 + std::sin(2 * pi * (first + i) / 10.0);
            device.sendData(HLChannelDataConstPtr(new HLChannelAnalogData(tstMs(first), tstMs(1), v)));
        }
        QList<qint64> ends;
        for (qint64 t = 20; t < 1000; t += 50)
            ends << t;
        QCOMPARE(consumer.timesMs.value(0), ends);
        QCOMPARE(consumer.timesMs.value(1), ends);
        const double change = -std::sin(pi / 5);
        for (int f = 0; f < ends.size(); ++f) {
            QVERIFY(std::abs(consumer.values.value(0).at(f) - 2.0) < 1e-12);
            QVERIFY(std::abs(consumer.values.value(1).at(f) - change) < 1e-12);
        }
        // Every frame is a segment: the average passes the breaks on, the value change does not.
        QCOMPARE(consumer.breaks.value(0), ends.size());
        QCOMPARE(consumer.breaks.value(1), 0);

        // The script is written back as it was read.
        for (HLConfigModule *m : {static_cast<HLConfigModule *>(selectors), static_cast<HLConfigModule *>(modules)}) {
            QJsonObject saved;
            m->storedObject()->save(saved);
            QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact),
                     QJsonDocument(doc.value(m->moduleName()).toObject()).toJson(QJsonDocument::Compact));
        }
        TstChGraph::flush();
    }

    // An event counter over a discrete channel and a setpoint module over an analog one: loaded from the script,
    // built through the registry, run on blocks of both channels, written back as read.
    void countingAndSetpointScript()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        TstChannel *a = d->add(QStringLiteral("A"));
        TstChannel *dd = d->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        const QJsonObject doc = AxwTest::parseJson(countingScript);
        auto *modules = HLConfigProcChModuleCtl::fromRoot(&g.cfg);
        AcqError err;
        modules->storedObject()->load(doc, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(modules->modules().size(), 2);

        HLChannelsDataSource analog(1);
        HLChannelsDataSource discrete(1);
        TstTextConsumer consumer;
        SineScheme scheme;
        TstChannelSourceObject analogObject({a}, &analog);
        TstChannelSourceObject discreteObject({dd}, &discrete);
        scheme.addObject(&analogObject);
        scheme.addObject(&discreteObject);
        for (HLConfigProcChModule *config : modules->modules())
            scheme.outputs << config->channelsSource()->channels();
        QCOMPARE(scheme.outputs.size(), 3);
        scheme.consumer = &consumer;
        auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&g.cfg, HLExecModes::devAcq(), ctx);
        QCOMPARE(ctx->procModules.size(), 2);
        QCOMPARE(scheme.connected, 3);

        discrete.sendData(tstDiscrete(0, HLRelTime::fractInMs, "0 0 1"));
        analog.sendData(tstAnalog(0, HLRelTime::fractInMs, {10.5, 11.5, 10.0}));
        discrete.sendData(tstDiscrete(3 * HLRelTime::fractInMs, HLRelTime::fractInMs, "1 0 1"));
        analog.sendData(tstAnalog(3 * HLRelTime::fractInMs, HLRelTime::fractInMs, {9.5, 8.5}));
        QCOMPARE(consumer.text.value(0).join(' '), QStringLiteral("0:5 1:5 2:6 3:6 4:6 5:7"));
        QCOMPARE(consumer.text.value(1).join(' '), QStringLiteral("1:11 4:10"));
        QCOMPARE(consumer.text.value(2).join(' '), QStringLiteral("1:00 4:00"));

        QJsonObject saved;
        modules->storedObject()->save(saved);
        QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact), QJsonDocument(doc).toJson(QJsonDocument::Compact));
        TstChGraph::flush();
    }
};

AXW_TEST_CLASS(TestProcessingScheme)
#include "tst_processingscheme.moc"
