#include "hl/exec/engine/hlexecschemeobject.h"
#include "hl/exec/engine/hlframeselector.h"
#include "hl/exec/engine/hlprocchmodule.h"
#include "hl/exec/views/hlexecmode.h"
#include "tests/common/axwtest.h"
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
};

AXW_TEST_CLASS(TestProcessingScheme)
#include "tst_processingscheme.moc"
