/*
 * Checks how a configured chain of converters becomes the flat list of run-time converters that
 * process a channel's blocks. Small test kinds are registered in the global plugin family before
 * each test, with hooks that tell the list either to create one converter or to expand another
 * chain in its place. A fixture builds the list, takes ownership of the converters and runs them
 * in order over sample blocks. Each test converter writes its kind to a log at a segment break,
 * and the tests read the order of the list from that. Later tests use transducers and transducer
 * types as the chains to expand.
 */
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestdevicemodel.h"
#include "tests/common/axwtestdicts.h"

#include <memory>

namespace {

class TstContext : public HLConfigDataConverterContext
{
public:
    // Differs from the channel, transducer and transducer type keys used further down, so this
    // context is none of those.
    QString contextKey() const override { return QStringLiteral("ctx_test"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
};

// A converter configuration of a test kind; the item kind names a chain of its own (a dictionary item's).
class TstConv : public HLConfigChannelDataConverter
{
public:
    TstConv(const HLDataConverterPlugin *plugin, HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx)
        : HLConfigChannelDataConverter(in, ctx)
        , m_plugin(plugin)
    {}
    const HLDataConverterPlugin *plugin() const override { return m_plugin; }
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx) const override
    {
        // The item is not carried over: a clone starts with a null item.
        return new TstConv(m_plugin, in, ctx);
    }
    // The output has the same description as the input, so the test kinds can follow one another
    // in any order.
    HLConfigChannelDataDescr *outDataDescr() const override { return input(); }
    void loadConvConfig(const QJsonObject &, AcqError &) override {}
    void saveConvConfig(QJsonObject &) override {}
    bool isEqual(const HLConfigChannelDataConverter &) const override { return true; }
    QString defaultName() const override { return typeKey(); }

    // Not owned. It is null until a test sets it, which has to happen before the list is built,
    // because the chain hook reads it then.
    HLConfigChannelDataConvertersChain *item = nullptr;

private:
    const HLDataConverterPlugin *m_plugin;
};

class TstConvPlugin : public HLDataConverterPlugin
{
public:
    explicit TstConvPlugin(const QString &id)
        : m_id(id)
    {}
    QString typeId() const override { return m_id; }
    QString displayName() const override { return m_id; }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *in,
                                                        HLConfigDataConverterContext *ctx) const override
    {
        // The configuration keeps a pointer to this plugin, so the plugin must outlive it.
        return new TstConv(this, in, ctx);
    }

private:
    QString m_id;
};

// v * k + b in place; logs its breaks and the owners it was built for.
class TstRunConv : public HLChannelDataConverter
{
public:
    TstRunConv(const HLConfigChannelDataConverter *config, double k, double b, QStringList *log)
        : HLChannelDataConverter(config)
        , m_k(k)
        , m_b(b)
        , m_log(log)
        , m_name(config->typeKey())
    {}
    void process(HLChannelData &block, HLErrorTracker *) override
    {
        // The cast is unchecked, so just analog blocks may be passed in. The non-const samples()
        // lets the vector detach when its storage is shared, so other holders keep their values.
        for (double &v : static_cast<HLChannelAnalogData &>(block).samples())
            v = v * m_k + m_b;
    }
    // The only trace a converter leaves of its kind; kinds() depends on the name standing before
    // the colon.
    void segmentBreak() override { m_log->append(m_name + ":break"); }

private:
    double m_k;
    double m_b;
    QStringList *m_log;
    QString m_name;
};

// A channel with converter chains over its input; the list built owns its converters.
struct Fixture
{
    TstChGraph g;
    // Initialized from g, so it has to stay below it: members are initialized in the order of
    // declaration.
    TstChannel *ch = g.source(g.dev, QStringLiteral("dev1"), {QStringLiteral("ai0")})->ch(0);
    TstContext ctx;
    // Deletes the converters. Being last, it is destroyed before the context and the graph above.
    std::vector<std::unique_ptr<HLChannelDataConverter>> owned;

    void build(HLChannelDataConverterList &list, const HLConfigChannelDataConvertersChain &chain)
    {
        list.appendChain(&chain);
        // Takes over everything the list holds, so build each list just once; a second call would
        // put the same pointers in owned again and delete them twice.
        for (HLChannelDataConverter *c : list.converters())
            owned.emplace_back(c);
    }
    void process(HLChannelAnalogData &block)
    {
        HLErrorStdTracker errors;
        // Runs all converters in owned, in the order they were added, including those of earlier
        // builds unless owned was cleared.
        for (const auto &c : owned)
            c->process(block, &errors);
    }
    // The samples after the converters built last.
    QVector<double> processed(const QVector<double> &samples)
    {
        HLChannelAnalogData block(HLRelTime(), HLRelTime::fromMs(1), samples);
        process(block);
        return block.samples();
    }
};

// A type whose chain computes x * 2 + 1 and a transducer of it, in the fixture's script, and the channel's
// own chain, which starts with +1.
struct DictFixture : Fixture
{
    HLConfigTransducerType *type = nullptr;
    HLConfigTransducer *transducer = nullptr;
    // The order of these members matters: the context needs ch from the base class, and the chain
    // needs the address of the context.
    HLConfigChannelDataConverterContext chCtx{ch};
    HLConfigChannelDataConvertersChain chain{&ch->descr, &chCtx};

    bool make(const HLDataConverterPlugin &mul2, const HLDataConverterPlugin &add1)
    {
        AcqError err;
        type = AxwTest::addTransducerType(g.cfg, QStringLiteral("T"));
        if (!type)
            return false;
        // Position -1 appends, so the type's chain becomes x2, then +1.
        type->converterChain()->insertConverter(&mul2, -1, err);
        type->converterChain()->insertConverter(&add1, -1, err);
        transducer = AxwTest::addTransducer(type);
        chain.setOwnerChannel(ch);
        chain.insertConverter(&add1, -1, err);
        // Insert errors are gathered in err and reported here together with a missing transducer,
        // so callers must check the result before using the fixture.
        return transducer && err.isSuccess();
    }
    // The parameter hides the member of the same name. A null item leaves the reference unset,
    // which is how an unresolved converter is made; a null result means that no transducer
    // converter was inserted.
    HLDataConvTransducerConfig *appendTransducer(HLConfigChannelDataConvertersChain &chain, HLConfigTransducer *item)
    {
        AcqError err;
        auto *conv = qobject_cast<HLDataConvTransducerConfig *>(
            chain.insertConverter(HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::transducerId()), -1, err));
        if (conv && item)
            conv->ref()->setTransducer(item);
        return conv;
    }
    HLDataConvTransducerTypeConfig *appendType(HLConfigChannelDataConvertersChain &chain, HLConfigTransducerType *item)
    {
        AcqError err;
        auto *conv = qobject_cast<HLDataConvTransducerTypeConfig *>(chain.insertConverter(
            HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::transducerTypeId()), -1, err));
        if (conv && item)
            conv->ref()->setType(item);
        return conv;
    }
    // The kinds of the converters built, by their segment breaks.
    QStringList kinds(const HLChannelDataConverterList &list, QStringList &log)
    {
        // The log passed in has to be the one the converters write to. It is cleared first so that
        // earlier breaks do not count as kinds.
        log.clear();
        for (HLChannelDataConverter *c : list.converters())
            c->segmentBreak();
        QStringList out;
        for (const QString &entry : qAsConst(log))
            out << entry.section(QLatin1Char(':'), 0, 0);
        return out;
    }
};

} // namespace

class TestConverterList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        auto &family = HLDataConverterPlugin::Family::instance();
        // The family is global, so whatever is added here must be taken out again in cleanup().
        for (const TstConvPlugin *p : {&m_mul2, &m_add1, &m_item, &m_bare})
            family.add(*p);
        // attach returns the factory that was there before; it is kept for cleanup(). The lambda
        // captures this to reach m_log, so the hook must not stay attached after the test object
        // is gone.
        m_previous.append(family.attach<HLDataConverterAppendHook>(
            m_mul2.typeId(), HLChannelDataConverterList::simpleKind([this](HLConfigChannelDataConverter *c) {
                return new TstRunConv(c, 2, 0, &m_log);
            })));
        // Factor 1 and offset 1 make this kind +1, while 2 and 0 above make x2.
        m_previous.append(family.attach<HLDataConverterAppendHook>(
            m_add1.typeId(), HLChannelDataConverterList::simpleKind([this](HLConfigChannelDataConverter *c) {
                return new TstRunConv(c, 1, 1, &m_log);
            })));
        // This kind creates no converter itself but names the chain to expand. The cast holds
        // because the m_item plugin creates nothing but TstConv. m_bare gets no hook at all.
        m_previous.append(family.attach<HLDataConverterAppendHook>(
            m_item.typeId(), HLChannelDataConverterList::chainKind([](HLConfigChannelDataConverter *c) {
                return static_cast<TstConv *>(c)->item;
            })));
        m_log.clear();
    }
    void cleanup()
    {
        auto &family = HLDataConverterPlugin::Family::instance();
        // Must list the kinds in the order init() attached them, since m_previous is matched by
        // index.
        const QList<const TstConvPlugin *> hooked{&m_mul2, &m_add1, &m_item};
        for (int i = 0; i < hooked.size(); ++i)
            family.attach<HLDataConverterAppendHook>(hooked.at(i)->typeId(), m_previous.at(i));
        m_previous.clear();
        for (const TstConvPlugin *p : {&m_mul2, &m_add1, &m_item, &m_bare})
            family.remove(*p);
    }

    // A chain kind expands into its item's converters in its place; a kind without a run-time side adds
    // nothing; converters of the item take the channel being built as owner.
    void flattenAndRun()
    {
        Fixture f;
        TstChannel *ch = f.ch;
        // The item chain is never given an owner channel, so the owner found on its converters
        // below can come only from the list being built.
        HLConfigChannelDataConvertersChain item(&ch->descr, &f.ctx);
        AcqError err;
        HLConfigChannelDataConverter *itemAdd = item.insertConverter(&m_add1, -1, err);
        HLConfigChannelDataConverter *itemMul = item.insertConverter(&m_mul2, -1, err);

        HLConfigChannelDataConvertersChain chain(&ch->descr, &f.ctx);
        chain.setOwnerChannel(ch);
        HLConfigChannelDataConverter *mul = chain.insertConverter(&m_mul2, -1, err);
        chain.insertConverter(&m_bare, -1, err);
        auto *dict = static_cast<TstConv *>(chain.insertConverter(&m_item, -1, err));
        dict->item = &item;
        HLConfigChannelDataConverter *add = chain.insertConverter(&m_add1, -1, err);
        QVERIFY(err.isSuccess());

        HLChannelDataConverterList list(ch);
        f.build(list, chain);
        // x2 gives one converter, the bare kind none, the item two and +1 one, which makes four.
        QCOMPARE(list.converters().size(), 4);
        QCOMPARE(list.byConfig().value(mul), list.converters().at(0));
        QCOMPARE(list.byConfig().value(itemAdd), list.converters().at(1));
        QCOMPARE(list.byConfig().value(itemMul), list.converters().at(2));
        QCOMPARE(list.byConfig().value(add), list.converters().at(3));
        // An expanded converter has no run-time counterpart, so looking it up by its configuration
        // finds nothing.
        QVERIFY(!list.byConfig().contains(dict));
        for (HLChannelDataConverter *c : list.converters())
            QCOMPARE(c->owner(), ch);
        QCOMPARE(list.converters().at(1)->ownerName(), ch->displayFullName());

        // ((x * 2) + 1) * 2 + 1 over [0.5, -1.2]
        HLChannelAnalogData block(HLRelTime(), HLRelTime::fromMs(1), QVector<double>{0.5, -1.2});
        f.process(block);
        // 0.5 goes 1, 2, 4, 5 and -1.2 goes -2.4, -1.4, -2.8, -1.8.
        QCOMPARE(block.samples().at(0), 5.0);
        QCOMPARE(block.samples().at(1), -1.8);

        for (HLChannelDataConverter *c : list.converters())
            c->segmentBreak();
        QCOMPARE(m_log, QStringList({"tst_mul2:break", "tst_add1:break", "tst_mul2:break", "tst_add1:break"}));
    }

    // [0.5, -1.2] through x2 then +1 becomes [2, -1.4] in place: an unshared vector keeps its storage, a
    // shared one is copied once and the other holder keeps its values.
    void inPlaceDetach()
    {
        Fixture f;
        HLConfigChannelDataConvertersChain chain(&f.ch->descr, &f.ctx);
        AcqError err;
        chain.insertConverter(&m_mul2, -1, err);
        chain.insertConverter(&m_add1, -1, err);
        // Built without a channel, so the converters have no owner and report the placeholder
        // name.
        HLChannelDataConverterList list;
        f.build(list, chain);
        QCOMPARE(list.converters().size(), 2);
        QCOMPARE(list.converters().at(0)->ownerName(), HLChannelDataConverter::tr("<no channel>"));

        HLChannelAnalogData unshared(HLRelTime(), HLRelTime::fromMs(1), QVector<double>{0.5, -1.2});
        // The vector passed in was a temporary, so the block is now its sole holder and writing to
        // it need not move the storage.
        const double *before = unshared.samples().constData();
        f.process(unshared);
        QCOMPARE(unshared.samples().constData(), before);
        QCOMPARE(unshared.samples(), QVector<double>({2.0, -1.4}));

        // raw stays alive as a second holder, so the first write has to detach. The next converter
        // then finds the block's vector unshared.
        const QVector<double> raw{0.5, -1.2};
        HLChannelAnalogData shared(HLRelTime(), HLRelTime::fromMs(1), raw);
        f.process(shared);
        QVERIFY(shared.samples().constData() != raw.constData());
        QCOMPARE(shared.samples(), QVector<double>({2.0, -1.4}));
        QCOMPARE(raw, QVector<double>({0.5, -1.2}));
    }

    // A channel chain [+1, transducer, type, x2] whose transducer stands for its type's chain [x2, +1]: the
    // dictionary converters give way to their items' converters, in order, and all of them take the channel
    // whose list is built as owner, also when the transducer names another channel.
    void dictionaryConvertersExpandInPlace()
    {
        DictFixture f;
        QVERIFY(f.make(m_mul2, m_add1));
        HLConfigChannelDataConvertersChain &chain = f.chain;
        AcqError err;
        HLDataConvTransducerConfig *viaTransducer = f.appendTransducer(chain, f.transducer);
        QVERIFY(viaTransducer);
        QVERIFY(f.appendType(chain, f.type));
        chain.insertConverter(&m_mul2, -1, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(f.transducer->assignedChannel(), f.ch);

        {
            // The list goes out of scope at the end of this block, but its converters live on in
            // f.owned.
            HLChannelDataConverterList list(f.ch);
            f.build(list, chain);
            QCOMPARE(f.kinds(list, m_log),
                     QStringList({"tst_add1", "tst_mul2", "tst_add1", "tst_mul2", "tst_add1", "tst_mul2"}));
            QVERIFY(!list.byConfig().contains(viaTransducer));
            // The type's x2 is expanded twice, at index 1 through the transducer and at index 3
            // through the type converter. The map holds one entry per configuration, and the later
            // one stays.
            QCOMPARE(list.byConfig().value(f.type->converterChain()->converters().first()), list.converters().at(3));
            for (HLChannelDataConverter *c : list.converters())
                QCOMPARE(c->owner(), f.ch);
            // ((((0.5 + 1) * 2 + 1) * 2 + 1) * 2
            QCOMPARE(f.processed({0.5, -1.0}), QVector<double>({18.0, 6.0}));
        }

        // The transducer's custom chain [x2] in place of its type, while it names a second channel.
        TstChannel *other = f.g.source(f.g.dev, QStringLiteral("dev2"), {QStringLiteral("ai0")})->ch(0);
        // Deletes the converters of the first list; otherwise f.process() would run both sets one
        // after the other.
        f.owned.clear();
        f.transducer->customChain()->insertConverter(&m_mul2, -1, err);
        f.transducer->setCustomDataConvertersEn(true);
        f.transducer->setAssignedChannel(other);
        // The configuration now names the second channel as its owner, so the check below shows
        // that the run-time owner comes from the list and not from the configuration.
        QCOMPARE(f.transducer->customChain()->converters().first()->ownerChannel(), other);
        HLChannelDataConverterList list(f.ch);
        f.build(list, chain);
        QCOMPARE(f.kinds(list, m_log), QStringList({"tst_add1", "tst_mul2", "tst_mul2", "tst_add1", "tst_mul2"}));
        for (HLChannelDataConverter *c : list.converters())
            QCOMPARE(c->owner(), f.ch);
        QCOMPARE(list.converters().at(1)->ownerName(), f.ch->displayFullName());
    }

    // A dictionary converter naming nothing (or a transducer whose type is gone) adds no converter and no
    // message: the values go on to the next converter of the channel.
    void unresolvedDictionaryConvertersAddNothing()
    {
        DictFixture f;
        QVERIFY(f.make(m_mul2, m_add1));
        HLConfigChannelDataConvertersChain &chain = f.chain;
        AcqError err;
        QVERIFY(f.appendTransducer(chain, nullptr));
        QVERIFY(f.appendType(chain, nullptr));
        // This reference is set, but the type behind it is removed further down, which leaves the
        // transducer with no chain to stand for.
        QVERIFY(f.appendTransducer(chain, f.transducer));
        chain.insertConverter(&m_mul2, -1, err);
        QVERIFY(err.isSuccess());
        AxwTest::dicts(f.g.cfg)->transducerTypes()->removeObject(f.type);
        QVERIFY(!f.transducer->type());

        // Created before the list is built, so that messages from building as well as from
        // processing would be caught.
        TestModel::LogCapture log;
        HLChannelDataConverterList list(f.ch);
        f.build(list, chain);
        QCOMPARE(f.kinds(list, m_log), QStringList({"tst_add1", "tst_mul2"}));
        // Just +1 and x2 are left: 0.5 goes 1.5, 3.
        QCOMPARE(f.processed({0.5}), QVector<double>({3.0}));
        QVERIFY(log.entries().isEmpty());
        TstChGraph::flush();
    }

    // Nesting ends at channel, transducer, type: copied into a transducer's chain, a transducer converter
    // stands for nothing; copied into a type's chain, neither kind does.
    void nestingEndsAtType_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("kinds");
        // The chain is +1, transducer, type, and both dictionary converters stand for x2, +1. In a
        // channel that makes five converters, in a transducer the first expansion drops out and
        // leaves three, and in a type just the +1 remains.
        QTest::newRow("channel") << "ctx_ch"
                                 << QStringList({"tst_add1", "tst_mul2", "tst_add1", "tst_mul2", "tst_add1"});
        QTest::newRow("transducer") << "ctx_transducer" << QStringList({"tst_add1", "tst_mul2", "tst_add1"});
        QTest::newRow("transducer type") << "ctx_transducer_type" << QStringList({"tst_add1"});
    }
    void nestingEndsAtType()
    {
        QFETCH(QString, context);
        QFETCH(QStringList, kinds);
        DictFixture f;
        QVERIFY(f.make(m_mul2, m_add1));
        QVERIFY(f.appendTransducer(f.chain, f.transducer));
        QVERIFY(f.appendType(f.chain, f.type));

        HLConfigDataConverterContext *ctx = &f.chCtx;
        if (context == f.transducer->converterContext()->contextKey())
            ctx = f.transducer->converterContext();
        else if (context == f.type->converterContext()->contextKey())
            ctx = f.type->converterContext();
        // A key that matches neither item leaves the channel's context selected; this check makes
        // a mistyped row fail instead of testing the channel again.
        QCOMPARE(ctx->contextKey(), context);
        // The copy is made in the chosen context, which stands for pasting the chain there.
        // clone() returns the base class, hence the cast when it is built.
        std::unique_ptr<HLConfigChannelDataConverter> copy(f.chain.clone(&f.ch->descr, ctx));
        HLChannelDataConverterList list(f.ch);
        f.build(list, *static_cast<HLConfigChannelDataConvertersChain *>(copy.get()));
        QCOMPARE(f.kinds(list, m_log), kinds);
    }

    void emptyChainPassesBlocks()
    {
        Fixture f;
        HLConfigChannelDataConvertersChain chain(&f.ch->descr, &f.ctx);
        HLChannelDataConverterList list(f.ch);
        // Called directly instead of through build(), as there is nothing to own. An empty chain,
        // a null chain and a null converter must each leave the list as it was.
        list.appendChain(&chain);
        list.appendChain(nullptr);
        list.appendConverters(nullptr);
        QVERIFY(list.converters().isEmpty());
        QVERIFY(list.byConfig().isEmpty());
    }

private:
    // Members rather than locals, because the family and the configurations refer to the plugins
    // by address for the length of a test.
    TstConvPlugin m_mul2{QStringLiteral("tst_mul2")};
    TstConvPlugin m_add1{QStringLiteral("tst_add1")};
    TstConvPlugin m_item{QStringLiteral("tst_item")};
    TstConvPlugin m_bare{QStringLiteral("tst_bare")};
    // Factories replaced by init(), in the order x2, +1, item.
    QList<HLDataConverterAppendHook::Factory> m_previous;
    // Written to by the run-time converters through a pointer and emptied by init(), so each test
    // starts with no entries.
    QStringList m_log;
};

AXW_TEST_CLASS(TestConverterList)
#include "tst_converterlist.moc"
