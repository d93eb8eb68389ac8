/*
 * Compares the order of a pair module's outputs after step-by-step editing with the order after
 * loading the same settings. Rig supplies a device, the lists that watch its channels and a way to
 * add a module. views() turns each list into one line of text made of names, which makes two
 * separate rigs comparable although their channel objects differ. The test edits in one rig,
 * saves, loads into another and compares the two sets of lines.
 */
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelscachedconfig.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmodulepairconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestprockinds.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// An output is named by its first input and its parameter's key, joined with a dot. The second
// channel of the pair is left out, which is enough here because all inputs share the same one.
QString outName(const HLConfigChannel *ch)
{
    auto *pc = qobject_cast<const HLConfigProcChannel *>(ch);
    if (!pc)
        return ch->idText();
    return pc->inputChannels().first()->idText() + QLatin1Char('.') + pc->param()->key();
}

// The controller's lists also hold the device's channels. Filtering by source leaves the module's
// outputs in the relative order they have in chs.
QStringList names(const QList<HLConfigChannel *> &chs, const HLConfigChannelsSource *only)
{
    QStringList list;
    for (const HLConfigChannel *ch : chs) {
        if (ch->source() == only)
            list << outName(ch);
    }
    return list;
}

// An entry without a "Key" gives an empty string and still takes its place in the list.
QStringList savedKeys(const QJsonArray &arr)
{
    QStringList list;
    for (const QJsonValue &v : arr)
        list << v.toObject().value(QStringLiteral("Key")).toString();
    return list;
}

// Every list that shows the module's outputs, by name.
QStringList views(HLConfigProcChModule *m, HLConfigChannelsCtl *ctl, HLConfigChannelsCachedConfig *all,
                  HLConfigChannelsRef *enabledRef)
{
    // Flushing comes before the first read, so all six lines describe the state after the same
    // flush.
    TstChGraph::flush();
    const HLConfigChannelsSource *src = m->channelsSource();
    QStringList t;
    // The prefix tells which list went wrong when QCOMPARE reports the first differing line.
    t << "source: " + names(src->channels(), src).join(' ');
    t << "channels: " + names(ctl->channels(), src).join(' ');
    t << "enabled: " + names(ctl->enabledChannels(), src).join(' ');
    t << "enabled ref: " + names(enabledRef->channels(), src).join(' ');
    QJsonObject saved;
    all->save(saved);
    QStringList keys = savedKeys(saved.value(QStringLiteral("Channels")).toArray());
    // own runs parallel to src->channels(): the index of a key in it is the index of its channel.
    // With own = [k0, k1] and saved keys [k1, k0], the line names channel 1 and then channel 0.
    QStringList own;
    for (const HLConfigChannel *ch : src->channels())
        own << ch->configKey();
    QStringList cached;
    for (const QString &k : qAsConst(keys)) {
        // Keys of other channels, such as the device's, are skipped; the order comes from the
        // saved array, not from the source.
        if (own.contains(k))
            cached << outName(src->channels().at(own.indexOf(k)));
    }
    t << "cached settings: " + cached.join(' ');
    QJsonObject mod;
    m->save(mod);
    QStringList outs;
    // The module writes its outputs' settings under "Outputs", "Channels". They are mapped back to
    // names through own as above.
    for (const QString &k :
         savedKeys(mod.value(QStringLiteral("Outputs")).toObject().value(QStringLiteral("Channels")).toArray())) {
        if (own.contains(k))
            outs << outName(src->channels().at(own.indexOf(k)));
    }
    t << "outputs settings: " + outs.join(' ');
    return t;
}

// One independent configuration with device "d", its four inputs of the given type, and two lists
// built over all channels.
struct Rig
{
    Rig(const HLChannelDataType &type)
    {
        dev = g.source(g.dev, QStringLiteral("d"));
        for (const char *id : {"A", "B", "C", "D"})
            dev->add(QLatin1String(id), HLConfigChannelDirections::input(), type);
        // Both lists exist before a module is added, so they have to follow every later edit
        // instead of being built from the finished state.
        all = new HLConfigChannelsCachedConfig(g.ctl->allChannelsRef(), &g.cfg);
        enabledRef = new HLConfigChannelsRefEnabled(g.ctl->allChannelsRef(), {}, &g.cfg);
    }
    // Returns null if the controller refuses the module; the test stops on that.
    HLConfigProcChModule *addModule(const QString &typeId)
    {
        HLConfigProcChModule *m = HLProcChModulePlugin::findPlugin(typeId)->createConfig(&g.cfg);
        AcqError err;
        HLConfigProcChModuleCtl::fromRoot(&g.cfg)->insertObject(m, err);
        return err.isSuccess() ? m : nullptr;
    }
    // The leading :: is needed, because inside the struct the member hides the free function of
    // the same name.
    QStringList views(HLConfigProcChModule *m) { return ::views(m, g.ctl, all, enabledRef); }

    TstChGraph g;
    TstChSource *dev = nullptr;
    HLConfigChannelsCachedConfig *all = nullptr;
    HLConfigChannelsRef *enabledRef = nullptr;
};
} // namespace

class TestPairModuleOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // Operations taken on in an order of their own after the inputs are chosen: every list shows the outputs in
    // the order that the document saved and loaded again gives.
    void outputsKeepTheLoadedOrder_data()
    {
        // The operations are added in the order given by ops. With enableLater they go in disabled
        // and are enabled one at a time afterwards, which is a second way for outputs to appear
        // late.
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("discrete");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<bool>("enableLater");
        QTest::newRow("math mul, add") << "PairMathOp" << false << QStringList{"pair_mul", "pair_add"} << false;
        QTest::newRow("math div, sub, add, mul")
            << "PairMathOp" << false << QStringList{"pair_div", "pair_sub", "pair_add", "pair_mul"} << false;
        QTest::newRow("math enabled later")
            << "PairMathOp" << false << QStringList{"pair_mul", "pair_add", "pair_div"} << true;
        QTest::newRow("logical xor, and")
            << "proc_logic_pair_ops" << true << QStringList{"pair_logic_xor", "pair_logic_and"} << false;
        QTest::newRow("logical enabled later")
            << "proc_logic_pair_ops" << true << QStringList{"pair_logic_or", "pair_logic_xor", "pair_logic_and"}
            << true;
    }
    void outputsKeepTheLoadedOrder()
    {
        QFETCH(QString, typeId);
        QFETCH(bool, discrete);
        QFETCH(QStringList, ops);
        QFETCH(bool, enableLater);
        const HLChannelDataType &type = discrete ? HLChannelDataTypes::discrete() : HLChannelDataTypes::analog();

        QStringList edited;
        QJsonObject saved;
        {
            // The block destroys the first rig before the second is built; only the lines and the
            // JSON outlive it.
            Rig rig(type);
            HLConfigProcChModule *m = rig.addModule(typeId);
            QVERIFY(m);
            auto *perCh = static_cast<HLConfigProcChModuleInstPerCh *>(m);
            // The inputs are chosen as A, C, B, so the order of selection differs from the order
            // of the device's channels.
            tstSelectInputs(perCh->input(), {rig.dev->ch(0), rig.dev->ch(2), rig.dev->ch(1)});
            auto *pair = static_cast<HLProcChModulePairConfig *>(m);
            for (int i = 0; i < 3; ++i)
                pair->secondChannelPtr(rig.dev->ch(i))->setChannel(rig.dev->ch(3));
            QList<HLConfigProcChModuleCalcParam *> params;
            for (const QString &op : qAsConst(ops)) {
                const HLConfigProcChModuleCalcParamPlugin *kind = nullptr;
                for (const HLConfigProcChModuleCalcParamPlugin *k : m->calcParamPlugins()) {
                    if (k->paramId() == op)
                        kind = k;
                }
                // Names the operation in the failure message if the module does not offer it.
                QVERIFY2(kind, qPrintable(op));
                HLConfigProcChModuleCalcParam *p = kind->createParam(m);
                // Disabled before it joins the module, so that enabling it below is a change of
                // its own.
                if (enableLater)
                    p->setEnabled(false);
                AcqError err;
                m->addCalcParam(p, err);
                QVERIFY(err.isSuccess());
                params << p;
                // The result is dropped on purpose: the call flushes and reads every list after
                // each step, so the lists pass through each intermediate state instead of one
                // combined update.
                rig.views(m);
            }
            if (enableLater) {
                for (HLConfigProcChModuleCalcParam *p : qAsConst(params)) {
                    p->setEnabled(true);
                    rig.views(m);
                }
            }
            edited = rig.views(m);
            HLConfigProcChModuleCtl::fromRoot(&rig.g.cfg)->storedObject()->save(saved);
        }
        // The new rig has the same device and channel ids, so the saved references fit. Inputs,
        // pairs and operations all come from the JSON; nothing is selected by hand.
        Rig rig(type);
        AcqError err;
        auto *ctl = HLConfigProcChModuleCtl::fromRoot(&rig.g.cfg);
        ctl->storedObject()->load(saved, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(ctl->modules().size(), 1);
        // Read once after loading, without the intermediate reads of the edited rig.
        const QStringList loaded = rig.views(ctl->modules().first());
        QCOMPARE(edited, loaded);
    }
};

AXW_TEST_CLASS(TestPairModuleOrder)
#include "tst_pairmoduleorder.moc"
