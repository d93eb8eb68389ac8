/*
 * Builds a graph from the fixture's input and checks the colours given to its channels, the signal
 * sent when a channel's pen changes, and a save and load into a second graph. Both graphs hang in
 * layout elements of the same fixture, and the saved JSON is all that passes between them.
 */
#include "tests/common/axwtest.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hlconfiggraph.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/hldataviewplugins.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/dataview/graphtestkinds.h"

using AxwTest::saved;

class TestGraph : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the channel types are registered by the time the fixture
    // is built.
    void initTestCase() { tstRegisterChTypes(); }

    void channelsTakePaletteColours()
    {
        TstGraphFixture f;
        auto *element = new HLConfigDataviewLayoutElement(f.layout, "G");
        auto *graph = new TstGraph(element, f.input);
        element->setElementConfig(graph);
        const auto &configs = graph->channels()->configs();
        QCOMPARE(configs.size(), 33);
        auto colour = [&](int i) {
            return static_cast<HLConfigGraphChannel *>(configs.at(i))->pen()->params().color().colorName();
        };
        QCOMPARE(colour(0), QString("#0000ff"));
        QCOMPARE(colour(3), QString("#ff00ff"));
        // Channel 32 has the same colour as channel 0, so the palette has started over by then.
        QCOMPARE(colour(32), QString("#0000ff"));

        auto *ch = static_cast<HLConfigGraphChannel *>(configs.at(1));
        QSignalSpy penChanged(ch, &HLConfigGraphChannel::penChanged);
        // The width is changed deep inside the pen's parameters, yet it must reach the channel as
        // exactly one signal and mark it modified.
        ch->pen()->params().setLineWidth(3);
        QCOMPARE(penChanged.count(), 1);
        QVERIFY(ch->isModified());

        graph->title()->text()->setText("Pressures");
        graph->appear()->title()->setVisible(true);
        // A field of the test graph itself, set to show that a subclass's own data travels with
        // the common part.
        graph->own = 7;
        const QJsonObject json = saved(*graph);
        const QJsonObject title = json.value("Title").toObject();
        QCOMPARE(title.value("Text").toString(), QString("Pressures"));
        QCOMPARE(title.value("IsVisible").toBool(), true);
        QCOMPARE(json.value("TypeKey").toString(), QString("TimeGraph"));
        QCOMPARE(json.value("Chs").toObject().value("GraphChannels").toArray().size(), 33);

        auto *element2 = new HLConfigDataviewLayoutElement(f.layout, "G2");
        auto *again = new TstGraph(element2, f.input);
        element2->setElementConfig(again);
        AcqError err;
        again->load(json, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(again->own, 7);
        QCOMPARE(again->title()->text()->text(), QString("Pressures"));
        QCOMPARE(static_cast<HLConfigGraphChannel *>(again->channels()->configs().at(1))->pen()->params().lineWidth(),
                 3.0);
        // Comparing the whole document also catches fields that the checks above do not name.
        QCOMPARE(saved(*again), json);
        // Deleted by hand while the fixture and its layout still exist.
        delete element;
        delete element2;
    }
};
AXW_TEST_CLASS(TestGraph)

#include "tst_graph.moc"
