/*
 * Checks a graph's list of value axes and the references that point into it by axis id. A
 * reference keeps its id while no axis carries it, binds when such an axis enters the list and
 * unbinds when the axis is removed. The first tests work on a bare list and a single reference.
 * The last one takes the same rules through a whole time graph that is saved and loaded into a
 * second one, where a new axis must not get an id that a channel still waits for.
 */
#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QSignalSpy>

using AxwTest::parseJson;
using AxwTest::saved;

namespace {
HLTimeGraphChannelConfig *timeChannel(const HLTimeGraphConfig &graph, const QString &id)
{
    // An entry may have no channel, so hasChannel() is asked before the id is read.
    for (HLConfigChannelMapped *cfg : graph.channels()->configs()) {
        if (cfg->hasChannel() && cfg->channel()->idText() == id)
            return qobject_cast<HLTimeGraphChannelConfig *>(cfg);
    }
    return nullptr;
}
} // namespace

class TestGraphAxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void newListHasOneAxis()
    {
        HLConfig root;
        HLConfigGraphValueAxes axes(&root);
        QCOMPARE(axes.count(), 1);
        const HLConfigGraphValueAxis *axis = axes.axis(0);
        QCOMPARE(axis->id(), 0);
        QCOMPARE(axis->name(), QString("Axis 1"));
        QCOMPARE(&axis->position(), &HLConfigGraphValueAxisPositions::left());
        QCOMPARE(axis->scale().scaleMin(), -10.0);
        QCOMPARE(axis->scale().scaleMax(), 10.0);
        QVERIFY(!axis->scale().isAutoscale());
    }

    void loadAxesList()
    {
        HLConfig root;
        HLConfigGraphValueAxes axes(&root);
        AcqError err;
        // The ids are out of order and have gaps. Default names count from one, so id 3 becomes
        // "Axis 4", and the empty name of id 1 is replaced by "Axis 2". "Right" leaves the
        // position at left. MinValue 0 replaces -10, while the upper end stays at 10, as "Lower"
        // has no effect on the scale.
        axes.load(parseJson("{\"AxesList\": [{\"id\": 3, \"Config\": {}}, {\"id\": 1, \"Config\": {\"Name\": \"\", "
                            "\"Position\": \"Right\", \"Scale\": {\"MinValue\": 0, \"Lower\": 5}}}]}"),
                  err);
        QCOMPARE(axes.count(), 2);
        QCOMPARE(axes.axis(0)->name(), QString("Axis 4"));
        QCOMPARE(axes.axis(1)->name(), QString("Axis 2"));
        QCOMPARE(&axes.axis(1)->position(), &HLConfigGraphValueAxisPositions::left());
        QCOMPARE(axes.axis(1)->scale().scaleMin(), 0.0);
        QCOMPARE(axes.axis(1)->scale().scaleMax(), 10.0);
        // The next id is one above the highest, 3 + 1, and the unused 0 and 2 are not filled.
        // Index 99 lies past the end, so the axis with id 4 lands at index 2.
        QCOMPARE(axes.nextId(), 4);
        QCOMPARE(axes.insertNewAxis(99)->name(), QString("Axis 5"));
        QCOMPARE(axes.axisIndex(4), 2);

        HLConfigGraphValueAxes again(&root);
        again.load(saved(axes), err);
        QCOMPARE(saved(again), saved(axes));
    }

    void referenceFollowsItsAxis()
    {
        HLConfig root;
        HLConfigGraphValueAxes axes(&root);
        HLConfigGraphValueAxisPtr ref(&axes);
        AcqError err;
        // An id without an axis is no error for the reference: it stays unbound and saves the 5
        // again.
        ref.load(parseJson("{\"AxisID\": 5}"), err);
        QCOMPARE(ref.axis(), nullptr);
        QCOMPARE(saved(ref).value("AxisID").toInt(), 5);

        QSignalSpy appended(&ref, &HLConfigGraphValueAxisPtr::axisAppend);
        QSignalSpy removed(&ref, &HLConfigGraphValueAxisPtr::axisRemoved);
        HLConfigGraphValueAxis *five = nullptr;
        // The list starts with id 0, so several axes come before the one with id 5. None of them
        // may bind the reference, hence the single axisAppend below.
        while (axes.nextId() <= 5)
            five = axes.insertNewAxis();
        QCOMPARE(five->id(), 5);
        QCOMPARE(ref.axis(), five);
        QCOMPARE(appended.count(), 1);

        QSignalSpy renamed(&ref, &HLConfigGraphValueAxisPtr::axisNameChanged);
        five->setName("Pressure");
        QCOMPARE(renamed.count(), 1);

        // Taken before the removal, because the axis goes back to the same place later.
        const int index = axes.axisIndex(5);
        axes.removeAxis(index);
        QCOMPARE(ref.axis(), nullptr);
        QCOMPARE(ref.axisId(), 5);
        QCOMPARE(removed.count(), 1);
        // The signal carries null, not the axis that went.
        QCOMPARE(removed.first().first().value<HLConfigGraphValueAxis *>(), nullptr);
        // An undo may come several events later: the removed axis is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        axes.insertAxis(five, index);
        QCOMPARE(ref.axis(), five);
        QCOMPARE(appended.count(), 2);
    }

    // A channel left waiting by a removed axis does not join the next new axis, in the session or reopened.
    void waitingIdNotReusedAfterReopen()
    {
        GraphConfigFixture f;
        auto *graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        GraphConfigFixture::selectAll(graph->input());
        HLConfigGraphValueAxes *axes = graph->valueAxes();
        HLConfigGraphValueAxis *pressure = axes->insertNewAxis();
        pressure->setName("Pressure");
        QCOMPARE(pressure->id(), 1);
        HLTimeGraphChannelConfig *a1 = timeChannel(*graph, "A1");
        QVERIFY(a1);
        a1->setValueAxis(pressure);
        axes->removeAxis(axes->axisIndex(1));
        QCOMPARE(a1->axis()->axis(), nullptr);
        QCOMPARE(a1->axis()->axisId(), 1);
        // Saved while A1 waits: the axis list holds id 0 only, but the channel still names id 1.
        // One above the highest listed id would be 1 again, and A1 would join an unrelated axis.
        const QJsonObject stored = saved(*graph);

        HLConfigGraphValueAxis *fresh = axes->insertNewAxis();
        QVERIFY(fresh->id() != 1);
        QCOMPARE(a1->axis()->axis(), nullptr);

        auto *reopened = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        AcqError err;
        reopened->load(stored, err);
        QVERIFY(err.isSuccess());
        HLTimeGraphChannelConfig *again = timeChannel(*reopened, "A1");
        QVERIFY(again);
        QCOMPARE(again->axis()->axis(), nullptr);
        QCOMPARE(again->axis()->axisId(), 1);
        QCOMPARE(reopened->valueAxes()->count(), 1);
        HLConfigGraphValueAxis *added = reopened->valueAxes()->insertNewAxis();
        QVERIFY(added->id() != 1);
        QCOMPARE(again->axis()->axis(), nullptr);
        QCOMPARE(again->axis()->axisId(), 1);
        // A0 stayed on axis 0, which is in the stored list, so its reference binds during the
        // load.
        QCOMPARE(timeChannel(*reopened, "A0")->axis()->axis(), reopened->valueAxes()->axis(0));
    }
};
AXW_TEST_CLASS(TestGraphAxes)

#include "tst_graphaxes.moc"
