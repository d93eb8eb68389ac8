/*
 * Tests how a chain of converters passes a value range from its input to its output. TstInput
 * supplies a symmetric range and signals its changes, TstScale multiplies that range by k, and
 * TstScalePlugin creates the converters under whichever type id it was given. The test class
 * registers two such plugins in a shared family before each test and takes them out afterwards, so
 * chains can create members by plugin or from stored JSON. The tests follow the range through
 * inserting, removing, loading, cloning and switching between automatic and manual range.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/hlconfig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

// Input data whose range a test changes.
class TstInput : public HLConfigChannelDataDescr
{
public:
    explicit TstInput(HLConfig *root)
        : HLConfigChannelDataDescr(root)
    {}
    const HLChannelDataType &dataType() const override { return HLChannelDataTypes::analog(); }
    double maxValue() const override { return max; }
    double minValue() const override { return -max; }
    const Acq::Unit &valueUnit() const override { return Acq::Units::Voltage::V(); }
    const Acq::Unit &dxUnit() const override { return Acq::Units::Time::s(); }
    double dx() const override { return 0.001; }
    void setMax(double value)
    {
        // Stored before the signal goes out, because a directly connected slot that reads
        // maxValue() or minValue() must already see the new range.
        max = value;
        emit valueRangeChanged(-max, max);
    }
    double max = 10;
};

class TstContext : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_test"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
};

// Multiplies by "K" (100 by default); the automatic range is the input's times K. The picky form takes
// only inputs reaching above 100.
class TstScale : public HLConfigChannelDataConverterManualOut
{
public:
    TstScale(const HLDataConverterPlugin *plugin, HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx)
        : HLConfigChannelDataConverterManualOut(in, ctx)
        , m_plugin(plugin)
    {
        // Called here and not left to the base constructor, since calcAutoOutRange() is virtual
        // and reaches this class's version only once the base is built. By now k has its default,
        // so an input of 10 gives 1000.
        outAutoRangeUpdate();
    }
    // Used by clone(). The base receives other as well, while k and the plugin pointer are copied
    // here; the new converter can have a different input and context from the original.
    TstScale(const TstScale &other, HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx)
        : HLConfigChannelDataConverterManualOut(in, ctx, other)
        , k(other.k)
        , m_plugin(other.m_plugin)
    {}
    const HLDataConverterPlugin *plugin() const override { return m_plugin; }
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx) const override
    {
        return new TstScale(*this, in, ctx);
    }
    void checkInput(HLConfigChannelDataDescr *in, AcqError &err) override
    {
        // Both kinds share this class, so the type key decides whether the limit applies. The
        // bound is exclusive: an input reaching exactly 100 is still refused.
        if (typeKey() == QLatin1String("tst_picky") && in->maxValue() <= 100)
            err.keepFirst(AcqError(-1, QStringLiteral("input too small"), QStringLiteral("test")));
    }
    bool autoOutRangeSupported() const override { return true; }
    bool autoOutRangeSwitchable() const override { return true; }
    void calcAutoOutRange(double &min, double &max) const override
    {
        // The ends stay in order only while k is not negative; a negative k would put min above
        // max.
        min = input()->minValue() * k;
        max = input()->maxValue() * k;
    }
    // A missing or non-numeric K falls back to 100, the same default as the field.
    void loadParams(const QJsonObject &json, AcqError &) override { k = json.value("K").toDouble(100); }
    void saveParams(QJsonObject &json) override { json.insert("K", k); }
    bool paramsEqual(const HLConfigChannelDataConverterManualOut &other) const override
    {
        // The cast is unchecked, so other has to be a TstScale. The comparison is exact, without
        // tolerance.
        return static_cast<const TstScale &>(other).k == k;
    }
    QString defaultName() const override { return typeKey(); }

    double k = 100;

private:
    const HLDataConverterPlugin *m_plugin;
};

class TstScalePlugin : public HLDataConverterPlugin
{
public:
    explicit TstScalePlugin(const QString &id)
        : m_id(id)
    {}
    QString typeId() const override { return m_id; }
    QString displayName() const override { return m_id; }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *in,
                                                        HLConfigDataConverterContext *ctx) const override
    {
        // The converter keeps a plain pointer to this plugin, so the plugin must outlive every
        // converter it creates.
        return new TstScale(this, in, ctx);
    }

private:
    QString m_id;
};

} // namespace

class TestConverterChain : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        HLDataConverterPlugin::Family::instance().add(m_scale);
        HLDataConverterPlugin::Family::instance().add(m_picky);
    }
    // Qt Test runs this after each test function, also when a failed check has made it return
    // early, so the shared family does not keep these plugins between tests.
    void cleanup()
    {
        HLDataConverterPlugin::Family::instance().remove(m_scale);
        HLDataConverterPlugin::Family::instance().remove(m_picky);
    }

    void insertAndRemoveRelink()
    {
        HLConfig cfg;
        TstInput in(&cfg);
        TstContext ctx;
        // Declared after the input and the context, so it is destroyed before them. While it has
        // no converters, its output shows the input's range and unit unchanged.
        HLConfigChannelDataConvertersChain chain(&in, &ctx);
        QCOMPARE(chain.outDataDescr()->maxValue(), 10.0);
        QCOMPARE(&chain.outDataDescr()->valueUnit(), &Acq::Units::Voltage::V());

        QSignalSpy appended(&chain, &HLConfigChannelDataConvertersChain::converterAppend);
        AcqError err;
        // The cast holds because m_scale creates nothing but TstScale. Appending to an empty chain
        // reports index 0, and the output becomes 10 x 100 = 1000.
        auto *first = static_cast<TstScale *>(chain.insertConverter(&m_scale, -1, err));
        QVERIFY(first);
        QCOMPARE(appended.count(), 1);
        QCOMPARE(appended.at(0).at(1).toInt(), 0);
        QCOMPARE(chain.outDataDescr()->maxValue(), 1000.0);

        // -1 appends; a converter put in front feeds the one that was first.
        auto *last = static_cast<TstScale *>(chain.insertConverter(&m_picky, -1, err));
        // The picky converter is accepted because its input is the 1000 coming out of first, well
        // above its limit.
        QVERIFY(last);
        QCOMPARE(last->input()->target(), first->outDataDescr());
        auto *front = static_cast<TstScale *>(chain.insertConverter(&m_scale, 0, err));
        front->k = 0.5;
        // k is a plain field, so writing it updates nothing by itself. This call recalculates the
        // range and sends it down the chain: front gives 5, first 500 and last 50000.
        front->outAutoRangeUpdate();
        QVERIFY(err.isSuccess());
        QCOMPARE(chain.converters(), (QList<HLConfigChannelDataConverter *>{front, first, last}));
        QCOMPARE(first->input()->target(), front->outDataDescr());
        QCOMPARE(chain.outDataDescr()->maxValue(), 0.5 * 10 * 100 * 100);

        // Taking out the second would hand the picky one too small an input: refused, nothing changes.
        chain.removeConverter(1, err);
        // Without first, the picky converter would be fed front's 10 x 0.5 = 5 in place of 500.
        QCOMPARE(err.text(), QStringLiteral("input too small"));
        QCOMPARE(chain.converters().size(), 3);
        // The first goes: the second is fed by the chain's input.
        err = AcqError();
        // The error object was replaced first, as it still held the refusal and would have hidden
        // whether this removal succeeded.
        chain.removeConverter(0, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(first->input()->target(), static_cast<HLConfigChannelDataDescr *>(chain.input()));
        QCOMPARE(chain.outDataDescr()->maxValue(), 10.0 * 100 * 100);
    }

    void loadKeepsDefinedKindsAndDropsUnknownOnes()
    {
        const TstUnregisteredConverterKind unregistered(QStringLiteral("sp40"));
        HLConfig cfg;
        TstInput in(&cfg);
        TstContext ctx;
        HLConfigChannelDataConvertersChain chain(&in, &ctx);
        // Kept in its own variable because the saved member is later compared with it as a whole:
        // each field has to survive loading and saving, including those this test never reads.
        const QJsonObject linear = AxwTest::parseJson(
            R"({"Type": "sp40", "CustomName": "", "K": 2, "B": 1, "ManualOut": {"Range": {"Max": 5, "Min": 0}}})");
        const QJsonObject stored{
            {"Type", "Chain"},
            {"CustomName", "c"},
            {"Converters",
             QJsonArray{AxwTest::parseJson(R"({"Type": "tst_scale", "CustomName": "", "K": 2})"),
                        AxwTest::parseJson(R"({"Type": "no_such_kind", "X": 1})"), linear,
                        AxwTest::parseJson(R"({"Type": "tst_scale", "CustomName": "", "K": 3})")}}};
        AcqError err;
        QSignalSpy recreated(&chain, &HLConfigChannelDataConvertersChain::converterListRecreated);
        chain.load(stored, err);
        QVERIFY(err.isSuccess());
        QVERIFY(recreated.count() >= 1);
        // Four members are stored and one is dropped without an error, so sp40 moves from index 2
        // to index 1.
        QCOMPARE(chain.converters().size(), 3);
        QCOMPARE(chain.converters().at(1)->typeKey(), QStringLiteral("sp40"));
        // The kept member passes its input on, so the two scales still make 2 x 3.
        QCOMPARE(chain.outDataDescr()->maxValue(), 60.0);

        const QJsonObject out = AxwTest::saved(chain);
        const QJsonArray members = out.value("Converters").toArray();
        QCOMPARE(members.size(), 3);
        QCOMPARE(members.at(1).toObject(), linear);
        QCOMPARE(out.value("Type").toString(), QStringLiteral("Chain"));

        // A clone is the same chain; members in another order are not.
        HLConfigChannelDataConvertersChain copyHolder(&in, &ctx);
        // The caller owns the clone, hence the unique_ptr.
        std::unique_ptr<HLConfigChannelDataConverter> copy(chain.clone(&in, &ctx));
        QVERIFY(copy->isSame(chain));
        QJsonObject swapped = stored;
        QJsonArray list = stored.value("Converters").toArray();
        const QJsonValue firstMember = list.at(0);
        // Index 3 counts the unknown kind, which is still in the stored list. The swap only
        // exchanges K 2 and K 3, so the product stays the same and isSame() has to notice the
        // order itself.
        list.replace(0, list.at(3));
        list.replace(3, firstMember);
        swapped.insert("Converters", list);
        copyHolder.load(swapped, err);
        QVERIFY(!copyHolder.isSame(chain));
    }

    void autoRangeFollowsTheInput()
    {
        HLConfig cfg;
        TstInput in(&cfg);
        TstContext ctx;
        TstScale conv(&m_scale, &in, &ctx);
        QSignalSpy range(&conv, &HLConfigChannelDataConverterManualOut::outRangeChanged);
        QSignalSpy outRange(conv.outDataDescr(), &HLConfigChannelDataDescr::valueRangeChanged);

        // The constructor set the range to 1000 before the spies existed, so they count only this
        // change, to 20 x 100 = 2000.
        in.setMax(20);
        QCOMPARE(range.count(), 1);
        QCOMPARE(outRange.count(), 1);
        QCOMPARE(conv.outDataDescr()->maxValue(), 2000.0);

        // In automatic range a manual edit is kept but not shown; 10 + 1e-14 is no change.
        conv.setManualOutMaxValue(7);
        QCOMPARE(range.count(), 1);
        conv.setAutoOutRangeEnabled(false);
        // Switching to manual brings out the 7 set earlier, and that is the second change of the
        // output range.
        QCOMPARE(range.count(), 2);
        QCOMPARE(conv.outDataDescr()->maxValue(), 7.0);
        // The sum is a different double from 7, as neighbouring values there lie about 9e-16
        // apart, so the unchanged count shows that the comparison has a tolerance.
        conv.setManualOutMaxValue(7 + 1e-14);
        QCOMPARE(range.count(), 2);

        // Switched on again after the input changed meanwhile: the range of the current input.
        in.setMax(1);
        // With the automatic range off, a new input range does not touch the output, so nothing is
        // signalled.
        QCOMPARE(range.count(), 2);
        conv.setAutoOutRangeEnabled(true);
        QCOMPARE(conv.outDataDescr()->maxValue(), 100.0);

        // Stored form: without "Range" the manual range is the automatic one; "AutoOut" missing means on.
        AcqError err;
        TstScale loaded(&m_scale, &in, &ctx);
        loaded.load(AxwTest::parseJson(R"({"Type": "tst_scale", "K": 5, "ManualOut": {}})"), err);
        QVERIFY(err.isSuccess());
        QVERIFY(loaded.isAutoOutRange());
        // The manual maximum equals 1 x 100, the automatic range for the K that the converter was
        // constructed with, while the output below is 1 x 5 with the loaded K.
        QCOMPARE(loaded.manualOutMax(), 100.0);
        QCOMPARE(loaded.outDataDescr()->maxValue(), 5.0);
        const QJsonObject saved = AxwTest::saved(loaded);
        // Saving writes out both the switch and the manual range, although the loaded JSON had
        // neither.
        QCOMPARE(saved.value("AutoOut").toObject().value("Enabled").toBool(), true);
        QCOMPARE(saved.value("ManualOut").toObject().value("Range").toObject().value("Max").toDouble(), 100.0);
    }

private:
    // Members of the test object, so they outlive the converters created inside each test
    // function. The id is the only difference between the two.
    TstScalePlugin m_scale{QStringLiteral("tst_scale")};
    TstScalePlugin m_picky{QStringLiteral("tst_picky")};
};

AXW_TEST_CLASS(TestConverterChain)

#include "tst_convchain.moc"
