/*
 * Checks that time graph and spectrum graph configs offer the right inputs, start with the right
 * defaults and keep their settings through JSON. A typical test builds a fixture with a dataview,
 * adds a graph by its plugin id, selects inputs so that channel configs appear, and compares the
 * saved object with a reloaded graph. Two tests also hand the JSON to a Python process, so that
 * the stored layout is checked without the code that wrote it. Saving also resets the modified
 * flag, and some tests call saved() just for that before they look at the next change.
 */
#include "tests/common/axwtest.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/model/hlvistimepanelconfig.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QJsonDocument>
#include <QProcess>

using AxwTest::parseJson;
using AxwTest::saved;

namespace {
// Keeps the order of the list, so the comparisons below check the order of the candidates too.
QStringList names(const QList<HLConfigChannel *> &chs)
{
    QStringList list;
    for (const HLConfigChannel *ch : chs)
        list << ch->idText();
    return list;
}

// An element's members beside its own instance reference.
QJsonObject body(QJsonObject json)
{
    // Two elements of one dataview have different references, so whole objects would never compare
    // equal. The parameter is a copy, and the caller's object keeps its member.
    json.remove("InstanceRef");
    return json;
}

QJsonObject body(HLConfigDataviewVisualElement &element)
{
    return body(saved(element));
}

// Runs a Python check over json (read from stdin as g); the script prints "ok" when every assertion holds.
QString pythonCheck(const QJsonObject &json, const QString &checks)
{
    QProcess py;
    // The checks run at the top level of the script, so their lines must start without
    // indentation.
    py.start("/usr/bin/python3", {"-c", "import json, sys\ng = json.load(sys.stdin)\n" + checks + "\nprint('ok')"});
    py.write(QJsonDocument(json).toJson());
    // json.load reads up to the end of input; with the channel left open the script would wait
    // until the timeout.
    py.closeWriteChannel();
    if (!py.waitForFinished(60000))
        return "python did not finish";
    const QString out = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    // A failed assertion ends the script before the last print, so the output is not "ok" and the
    // traceback is returned with it. The caller's QCOMPARE then shows it in the test log.
    return out == "ok" ? out : out + QString::fromUtf8(py.readAllStandardError());
}
} // namespace

class TestTimeGraphConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void newScriptViewHoldsPanelAndGraph()
    {
        GraphConfigFixture f;
        const QList<HLConfigDataviewLayoutElement *> &elements = f.layout->elements();
        QCOMPARE(elements.size(), 2);
        // The order counts: the time panel comes first, the graph second, and the panel cannot be
        // removed.
        QVERIFY(qobject_cast<HLVisTimePanelConfig *>(elements.at(0)->elementConfig()));
        QVERIFY(qobject_cast<HLTimeGraphConfig *>(elements.at(1)->elementConfig()));
        QVERIFY(!elements.at(0)->elementConfig()->isRemovable());
    }

    void inputOffersAnalogAndDiscreteInputs()
    {
        GraphConfigFixture f;
        const auto &in = HLConfigChannelDirections::input();
        f.addChannel("D", in, HLChannelDataTypes::discrete());
        f.addChannel("FS", in, HLChannelDataTypes::analog(), "FrameSel");
        f.addChannel("SP", in, HLChannelDataTypes::spectrum());
        f.addChannel("EV", in, HLChannelDataTypes::events());
        f.addChannel("OUT", HLConfigChannelDirections::output(), HLChannelDataTypes::analog());
        auto *graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        QVERIFY(graph);
        // A0 to A2 come with the fixture, and D is added to them. FS is analog too, but as a
        // "FrameSel" channel it is left out. SP and EV fail by their data type, OUT by its
        // direction.
        QCOMPARE(names(graph->input()->candidatesRef()->channels()), QStringList({"A0", "A1", "A2", "D"}));
        auto *spectrum = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        QCOMPARE(names(spectrum->input()->candidatesRef()->channels()), QStringList({"SP"}));
        QVERIFY(graph->capInfo().hasTracer() && graph->capInfo().hasMarkers() && graph->capInfo().hasDataBreak());
        QVERIFY(!spectrum->capInfo().hasTracer() && !spectrum->capInfo().hasMeasurements() &&
                !spectrum->capInfo().hasLegendValues());
    }

    // Channels on their axes and a trace group survive save and load; an independent reader sees the layout.
    void roundTrip()
    {
        GraphConfigFixture f;
        auto *graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        // Selecting the inputs is what creates the channel configs, one for each of the three
        // analog inputs, so it has to come before configs() is read.
        GraphConfigFixture::selectAll(graph->input());
        const auto &configs = graph->channels()->configs();
        QCOMPARE(configs.size(), 3);
        HLConfigGraphValueAxis *second = graph->valueAxes()->insertNewAxis();
        second->setName("Pressure");
        auto *ch = qobject_cast<HLTimeGraphChannelConfig *>(configs.at(2));
        QSignalSpy axisChanged(ch, &HLTimeGraphChannelConfig::axisChanged);
        ch->setValueAxis(second);
        // At least one signal is asked for, not exactly one: the number of emissions during a
        // switch is left open here.
        QVERIFY(axisChanged.count() >= 1);
        auto *group = new HLTimeGraphTraceGroupConfig(
            HLDataviewPlugins::instance().sharedObjectPlugins().first(), f.dataview);
        AcqError err;
        // The list takes over ownership here; the raw pointer stays in use for the tracer and the
        // comparisons below.
        f.dataview->sharedObjectList().insert(std::unique_ptr<HLConfigDataviewSharedObject>(group), err);
        QVERIFY(err.isSuccess());
        group->setCustomName("Pumps");
        graph->tracer()->setTraceGroup(group);
        graph->tracer()->setEnabled(false);

        const QJsonObject json = saved(*graph);
        // Only the third channel was moved, so the axis ids read 0, 0, 1. The instance id is
        // stored as a string, so the number filled in for %1 goes through str() before it is
        // compared.
        const QString ok = pythonCheck(json, QString(R"(
chs = g["Chs"]["GraphChannels"]
axes = [c["Config"]["ValueAxis"] for c in chs]
assert axes == [{"AxisID": 0}, {"AxisID": 0}, {"AxisID": 1}], axes
assert g["Tracer"]["Enabled"] is False
assert g["Tracer"]["TraceGroup"]["Ref"]["InstanceID"] == str(%1), g["Tracer"]
lst = g["Axes"]["Y"]["AxesList"]
assert [a["id"] for a in lst] == [0, 1] and lst[1]["Config"]["Name"] == "Pressure", lst
assert g["Input"]["Ref"]["TypeKey"] == "All"
assert g["TypeKey"] == "TimeGraph")")
                                   .arg(group->instanceId().value()));
        QCOMPARE(ok, QString("ok"));

        auto *again = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        again->load(json, err);
        TstChGraph::flush();
        QVERIFY(err.isSuccess());
        QCOMPARE(again->valueAxes()->count(), 2);
        auto *loaded = qobject_cast<HLTimeGraphChannelConfig *>(again->channels()->configs().at(2));
        // The channel must point into the axis list of its own graph, not that of the saved one.
        // The trace group is the opposite case: it belongs to the dataview, so both graphs share
        // the same object.
        QCOMPARE(loaded->axis()->axis(), again->valueAxes()->axis(1));
        QCOMPARE(again->tracer()->traceGroup(), group);
        QCOMPARE(body(*again), body(json));

        // Without "Axes" the constructed list stays.
        QJsonObject noAxes = json;
        noAxes.remove("Axes");
        auto *third = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        third->load(noAxes, err);
        QCOMPARE(third->valueAxes()->count(), 1);
        QCOMPARE(third->valueAxes()->axis(0)->id(), 0);
    }

    void channelWithoutAxisSavesEmptyReference()
    {
        GraphConfigFixture f;
        auto *graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        // The only axis goes before the inputs are selected, so the new channels find none to
        // join. They save -1, unlike a channel whose axis was removed later, which keeps the old
        // id.
        graph->valueAxes()->removeAxis(0);
        GraphConfigFixture::selectAll(graph->input());
        auto *ch = qobject_cast<HLTimeGraphChannelConfig *>(graph->channels()->configs().first());
        QVERIFY(!ch->axis()->axis());
        const QJsonObject config =
            saved(*graph).value("Chs").toObject().value("GraphChannels").toArray().first().toObject();
        QCOMPARE(config.value("Config").toObject().value("ValueAxis").toObject(), parseJson("{\"AxisID\": -1}"));

        // A channel waiting for an axis id binds to the axis that comes with it.
        QSignalSpy axisChanged(ch, &HLTimeGraphChannelConfig::axisChanged);
        AcqError err;
        // Loaded straight into the reference, id 4 is still given to a new axis. An id left behind
        // by a removal, or read with the whole graph, is passed over instead, as
        // waitingIdNotReusedAfterReopen shows.
        ch->axis()->load(parseJson("{\"AxisID\": 4}"), err);
        for (int i = 0; i < 5; ++i)
            graph->valueAxes()->insertNewAxis();
        QVERIFY(graph->valueAxes()->axisById(4));
        QCOMPARE(ch->axis()->axis(), graph->valueAxes()->axisById(4));
        // Five axes were added, but only the one with id 4 concerns this channel.
        QCOMPARE(axisChanged.count(), 1);
    }

    void traceGroupSetting()
    {
        GraphConfigFixture f;
        auto *graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        auto *group = new HLTimeGraphTraceGroupConfig(
            HLDataviewPlugins::instance().sharedObjectPlugins().first(), f.dataview);
        AcqError err;
        f.dataview->sharedObjectList().insert(std::unique_ptr<HLConfigDataviewSharedObject>(group), err);
        HLGraphTracerConfig *tracer = graph->tracer();
        tracer->setTraceGroup(group);
        // Called for its side effect: it resets the modified flag, so the checks below see only
        // the second setTraceGroup(), which sets the same group and must change nothing.
        saved(*tracer);
        QSignalSpy modified(tracer, &HLStoredObject::modified);
        tracer->setTraceGroup(group);
        QCOMPARE(modified.count(), 0);
        QVERIFY(!tracer->isModified());

        // A removed group keeps the reference; the same group back binds it again.
        f.dataview->sharedObjectList().remove(group);
        QVERIFY(!tracer->traceGroup());
        // The stored form carries the identity the tracer waits for. A different object loaded
        // from it takes the place of the old group, and it is loaded before the insert so that it
        // enters the list with that identity.
        QJsonObject stored = saved(*group);
        auto *back = new HLTimeGraphTraceGroupConfig(HLDataviewPlugins::instance().sharedObjectPlugins().first(),
                                                     f.dataview);
        back->load(stored, err);
        f.dataview->sharedObjectList().insert(std::unique_ptr<HLConfigDataviewSharedObject>(back), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(tracer->traceGroup(), back);
    }

    void markerAndMeasurementTexts()
    {
        HLGraphMarkerConfig marker(nullptr, "M1", nullptr);
        QSignalSpy text(&marker, &HLGraphItemTextConfig::displayTextChanged);
        QSignalSpy modified(&marker, &HLStoredObject::modified);
        // Setting the same name does nothing, and a description is a change but not part of the
        // displayed text. Together the two calls give one modified signal and no text signal; only
        // the new name "M2" gives one.
        marker.setName("M1");
        marker.setDescription("at the peak");
        QCOMPARE(text.count(), 0);
        QCOMPARE(modified.count(), 1);
        marker.setName("M2");
        QCOMPARE(text.count(), 1);
        QCOMPARE(saved(marker), parseJson("{\"Name\": \"M2\", \"Description\": \"at the peak\"}"));

        HLGraphMeasConfig meas(nullptr, "T", nullptr);
        // Copied before the changes, so it must still be named "T" after meas has been assigned
        // to.
        const HLGraphMeasConfig copy(meas, nullptr);
        meas.setDescription("rise");
        QSignalSpy measModified(&meas, &HLStoredObject::modified);
        HLGraphMeasConfig other(nullptr, "Other", nullptr);
        other.setDescription("fall");
        // The assignment replaces both name and description but reports a single change. The spy
        // was set up after "rise" was written, so that edit is not counted.
        meas = other;
        QCOMPARE(measModified.count(), 1);
        QCOMPARE(meas.name(), QString("Other"));
        QCOMPARE(meas.description(), QString("fall"));
        QCOMPARE(copy.name(), QString("T"));
    }
};
AXW_TEST_CLASS(TestTimeGraphConfig)

class TestSpectrumGraphConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void newGraphDefaults()
    {
        GraphConfigFixture f;
        f.addChannel("S0", HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum());
        f.addChannel("S1", HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum());
        auto *graph = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        GraphConfigFixture::selectAll(graph->input());
        const QJsonObject json = saved(*graph);
        // The two spectrum inputs S0 and S1 give two channels, hence two zero values. The
        // expression after the comma of an assert ends up in the traceback, so a failure shows the
        // values found.
        const QString ok = pythonCheck(json, R"(
x = g["Axes"]["X"]["Scale"]
assert (x["MinValue"], x["MaxValue"], x["Autoscale"]) == (0, 10000, True), x
lst = g["Axes"]["Y"]["AxesList"]
assert len(lst) == 1, lst
y = lst[0]["Scale"]
assert (y["MinValue"], y["MaxValue"], y["Autoscale"]) == (-150, 0, False), y
assert lst[0]["dbScale"] == {"Enabled": True, "ZeroType": "dbzeropt_maxsig"}, lst[0]
assert [c["Config"]["DbZeroVal"] for c in g["Chs"]["GraphChannels"]] == [10, 10]
assert g["TypeKey"] == "SpectrumGraph")");
        QCOMPARE(ok, QString("ok"));

        auto *again = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        AcqError err;
        again->load(json, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(body(*again), body(json));
    }

    void zeroTypeLoad_data()
    {
        // Holds raw JSON text that is spliced into the object, so the quotes are part of the
        // value: "foo" arrives as a string, 3 as a number.
        QTest::addColumn<QByteArray>("zeroType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("range") << QByteArray("\"dbzeropt_maxrange\"") << "dbzeropt_maxrange";
        QTest::newRow("custom") << QByteArray("\"dbzeropt_custom\"") << "dbzeropt_custom";
        // A string that names no type and a value that is no string both fall back to
        // dbzeropt_maxsig, the type a new graph has.
        QTest::newRow("unknown") << QByteArray("\"foo\"") << "dbzeropt_maxsig";
        QTest::newRow("number") << QByteArray("3") << "dbzeropt_maxsig";
    }

    void zeroTypeLoad()
    {
        QFETCH(QByteArray, zeroType);
        QFETCH(QString, expected);
        GraphConfigFixture f;
        auto *graph = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        QJsonObject json = saved(*graph);
        const QJsonObject axis = json["Axes"].toObject()["Y"].toObject()["AxesList"].toArray().first().toObject();
        QJsonObject changed = axis;
        // A new axis has its dB scale enabled, so false proves that the object was read even in
        // the rows where the zero type falls back.
        changed["dbScale"] = parseJson("{\"Enabled\": false, \"ZeroType\": " + zeroType + "}");
        changed["Name"] = "First";
        QJsonObject extra = axis;
        extra["Name"] = "Second";
        QJsonObject axes = json["Axes"].toObject();
        // Two axes are stored, but a spectrum graph has one value axis: the first entry is used,
        // the second is dropped, and the next save writes a list of one. The nested objects are
        // copies, so each changed level has to be put back into the one above it.
        axes["Y"] = QJsonObject{{"AxesList", QJsonArray{changed, extra}}};
        json["Axes"] = axes;
        AcqError err;
        graph->load(json, err);
        HLSpectrumGraphValueAxisConfig *value = graph->axes()->valueAxis();
        QCOMPARE(value->dbScale()->zeroType().id(), expected);
        QVERIFY(!value->dbScale()->isEnabled());
        QCOMPARE(value->name(), QString("First"));
        const QJsonArray list = saved(*graph)["Axes"].toObject()["Y"].toObject()["AxesList"].toArray();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().toObject()["Name"].toString(), QString("First"));
    }

    void dbZeroValueChangesFuzzily()
    {
        GraphConfigFixture f;
        f.addChannel("S0", HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum());
        auto *graph = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        GraphConfigFixture::selectAll(graph->input());
        auto *ch = qobject_cast<HLSpectrumGraphChannelConfig *>(graph->channels()->configs().first());
        QVERIFY(ch);
        // Resets the modified flag left by the setup, so that isModified() answers for the next
        // setter alone.
        saved(*graph);
        // The new value differs from the default 10 by one part in 10^14, which counts as no
        // change. The flag is the sharp check here, as QCOMPARE is itself fuzzy for doubles.
        ch->setDbZeroValue(10.0 + 1e-13);
        QVERIFY(!ch->isModified());
        QCOMPARE(ch->dbZeroValue(), 10.0);
        ch->setDbZeroValue(1e-13);
        QVERIFY(ch->isModified());
        saved(*graph);
        // From 1e-13 to 0 the difference is as large as the value itself, so a purely relative
        // comparison would see a change. Near zero the absolute distance has to decide, and the
        // flag stays clear.
        ch->setDbZeroValue(0.0);
        QVERIFY(!ch->isModified());
        ch->setDbZeroValue(-3.5);
        QCOMPARE(ch->dbZeroValue(), -3.5);
    }
};
AXW_TEST_CLASS(TestSpectrumGraphConfig)

#include "tst_graphconfigs.moc"
