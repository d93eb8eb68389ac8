#include "tests/common/axwtest.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/hlconfigdataviewctl.h"
#include "hl/dataview/hlconfiggraph.h"
#include "hl/dataview/hlconfiggraphappear.h"
#include "hl/dataview/hlconfiggraphvalueaxes.h"
#include "hl/dataview/hldataviewplugins.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

using AxwTest::saved;

namespace {
class TstCaps final : public HLConfigGraphCapInfo
{
public:
    bool hasDataBreak() const override { return true; }
    bool hasStorageAxisRectBackground() const override { return true; }
    bool hasLegendValues() const override { return true; }
    bool hasTracer() const override { return true; }
    bool hasMarkers() const override { return true; }
    bool hasMeasurements() const override { return true; }
};

// A graph kind over a channel input, as the time graph is.
class TstGraph : public HLConfigGraph
{
public:
    TstGraph(HLConfigDataviewLayoutElement *element, HLConfigInput *input)
        : HLConfigGraph(HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId()),
                        element)
        , chs(new HLConfigGraphChannels(this, input))
        , look(new HLConfigGraphAppear(root(), this))
    {}
    const HLConfigGraphCapInfo &capInfo() const override { return caps; }
    const HLConfigGraphChannels *channels() const override { return chs; }
    HLConfigGraphChannels *channels() override { return chs; }
    const HLConfigGraphAppear *appear() const override { return look; }
    HLConfigGraphAppear *appear() override { return look; }
    void loadGraphConfig(const QJsonObject &json, AcqError &) override { own = json.value("Own").toInt(); }
    void saveGraphConfig(QJsonObject &json) override { json.insert("Own", own); }

    TstCaps caps;
    HLConfigGraphChannels *chs;
    HLConfigGraphAppear *look;
    int own = 0;
};

struct TstGraphFixture
{
    TstGraphFixture()
    {
        QStringList ids;
        for (int i = 0; i < 33; ++i)
            ids << QString("C%1").arg(i);
        g.source(g.dev, "d1", ids);
        input = new HLConfigInput(g.ctl->enabledChannelsRef());
        AcqError err;
        input->load(QJsonObject{{"Ref", QJsonObject{{"TypeKey", "All"}}}}, err);
        auto *ctl = dynamic_cast<HLConfigDataviewCtl *>(g.cfg.module(HLConfig::moduleDataview()));
        layout = ctl->defaultDataview()->windows().first()->pages().first()->layout();
    }
    ~TstGraphFixture() { delete input; }
    TstChGraph g;
    HLConfigInput *input;
    HLConfigDataviewLayout *layout;
};
} // namespace

class TestGraph : public QObject
{
    Q_OBJECT
private slots:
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
        QCOMPARE(colour(32), QString("#0000ff"));

        auto *ch = static_cast<HLConfigGraphChannel *>(configs.at(1));
        QSignalSpy penChanged(ch, &HLConfigGraphChannel::penChanged);
        ch->pen()->params().setLineWidth(3);
        QCOMPARE(penChanged.count(), 1);
        QVERIFY(ch->isModified());

        graph->title()->text()->setText("Pressures");
        graph->appear()->title()->setVisible(true);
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
        QCOMPARE(saved(*again), json);
        delete element;
        delete element2;
    }
};
AXW_TEST_CLASS(TestGraph)

#include "tst_graph.moc"
