/*
 * Checks the settings of processing modules that work sample by sample: which channels they take,
 * which parameters they offer, how their outputs are described and what they write to JSON.
 * Fixture builds a device with one channel of each relevant kind and creates the module under test
 * on top of it. A table-driven test covers what the modules have in common, including a save and
 * load into a second fixture. The remaining tests change the settings of single modules and follow
 * the effect to the output's description, the modified mark and the stored keys. saved() serves
 * both to read the JSON and to reset that mark before a check.
 */
#include "acq/core/acqunits.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"
#include "hl/config/proc/hlprocchmodulediscreteeventconfig.h"
#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/proc/hlprocchmoduletimeintegrationconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestframes.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Device "d": analog input A (range 0...10 V, 1 ms), analog output O, discrete input D, event inputs Lvl (a
// level kind) and Edg (an edge kind); the module of kind typeId takes every candidate.
struct Fixture
{
    explicit Fixture(const QString &typeId)
        : level(&g.cfg, tstLevelType())
        , edge(&g.cfg, tstEdgeType())
    {
        // The channels are complete before the source joins the list.
        auto *d = new TstChSource(&g.cfg, g.dev.name(), QStringLiteral("d"), QStringLiteral("d"));
        a = d->add(QStringLiteral("A"));
        a->descr.min = 0;
        a->descr.max = 10;
        d->add(QStringLiteral("O"), HLConfigChannelDirections::output());
        d->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        d->add(QStringLiteral("Lvl"), HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1)
            ->descr.event = &level;
        d->add(QStringLiteral("Edg"), HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1)
            ->descr.event = &edge;
        g.sources.append(d);
        g.dev.addChannelsSrc(d, -1);
        // The module comes last, when the device and all its channels are in place to be picked as
        // inputs.
        module = tstFrameModule(g.cfg, typeId);
    }
    // The body runs before the members are destroyed, so the flush still finds the graph and both
    // event descriptions alive.
    ~Fixture() { TstChGraph::flush(); }
    // value() gives null for an index past the end, so a module without that output yields null
    // instead of an assertion.
    HLConfigChannelDataDescr *out(int i = 0) const
    {
        HLConfigChannel *ch = module->channelsSource()->channels().value(i);
        return ch ? ch->dataDescr() : nullptr;
    }
    // An id the module does not offer adds nothing; the caller notices by checking out()
    // afterwards.
    void addParam(const QString &id) const
    {
        for (const HLConfigProcChModuleCalcParamPlugin *kind : module->calcParamPlugins()) {
            if (kind->paramId() == id) {
                AcqError err;
                module->addCalcParam(kind->createParam(module), err);
            }
        }
    }

    TstChGraph g;
    // The event channels keep plain pointers to these two descriptions, so they have to live as
    // long as the fixture.
    HLConfigEventDescr level;
    HLConfigEventDescr edge;
    TstChannel *a = nullptr;
    HLConfigProcChModuleInstPerCh *module = nullptr;
};

QJsonObject saved(HLStoredItem &item)
{
    QJsonObject json;
    item.save(json);
    return json;
}
} // namespace

class TestPerSampleConfigs : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, so the channel types are registered before any
    // Fixture adds channels of them.
    void initTestCase() { tstRegisterChTypes(); }

    void inputsParametersAndOutputs_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QStringList>("inputs");
        // "params" are the parameters a new module already has, "kinds" all those it can be given.
        // The two differ for discrete events, which start with none, and for total current values,
        // which start with one of three.
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("outType");
        QTest::addColumn<QString>("outName");
        QTest::newRow("analog to discrete") << HLProcChModulePlugin::analogToDiscreteId() << QStringList{"A"}
                                            << QStringList{"discrete"} << QStringList{"discrete"} << "discrete"
                                            << "Discrete";
        QTest::newRow("discrete event") << HLProcChModulePlugin::discreteEventId() << QStringList{"D"} << QStringList{}
                                        << QStringList{"Rise", "Fall", "BothEdges", "High", "Low"} << ""
                                        << "";
        // D and Lvl are taken and Edg is left out. Two inputs with one parameter make two outputs.
        QTest::newRow("logical NOT: no momentary events")
            << HLProcChModulePlugin::logicalNotId() << QStringList{"D", "Lvl"} << QStringList{"LogicalNot"}
            << QStringList{"LogicalNot"} << "discrete"
            << "NOT";
        // Output O is analog as well, but only the input A is picked.
        QTest::newRow("linear transformation") << HLProcChModulePlugin::linearTransfId() << QStringList{"A"}
                                               << QStringList{"transf"} << QStringList{"transf"} << "ana"
                                               << "Result";
        QTest::newRow("time integration") << HLProcChModulePlugin::timeIntegrationId() << QStringList{"A"}
                                          << QStringList{"integral"} << QStringList{"integral"} << "ana"
                                          << "Integral";
        QTest::newRow("total current values")
            << HLProcChModulePlugin::totalCurParamsId() << QStringList{"A"} << QStringList{"totalavg"}
            << QStringList{"totalavg", "totalmax", "totalmin"} << "ana"
            << "Average";
    }
    void inputsParametersAndOutputs()
    {
        QFETCH(QString, typeId);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, params);
        QFETCH(QStringList, kinds);
        QFETCH(QString, outType);
        QFETCH(QString, outName);
        Fixture f(typeId);
        QCOMPARE(chNames(f.module->input()->channels()), inputs);
        QStringList ids;
        for (const HLConfigProcChModuleCalcParam *p : f.module->calcParams())
            ids << p->key();
        QCOMPARE(ids, params);
        QStringList kindIds;
        for (const HLConfigProcChModuleCalcParamPlugin *kind : f.module->calcParamPlugins())
            kindIds << kind->paramId();
        QCOMPARE(kindIds, kinds);
        // One output per input and parameter.
        const QList<HLConfigChannel *> outs = f.module->channelsSource()->channels();
        QCOMPARE(outs.size(), inputs.size() * params.size());
        // Discrete events have one input and no parameters, so 1 * 0 = 0 outputs. That row ends
        // here, before first() would be called on an empty list and before the round trip.
        if (outs.isEmpty())
            return;
        QCOMPARE(&outs.first()->dataDescr()->dataType(), HLChannelDataTypes::fromKey(outType));
        QCOMPARE(outs.first()->defaultName(),
                 outName + " (" + f.module->input()->channels().first()->displayFullName() + ")");
        // The output keeps the 1 ms step of its input.
        QCOMPARE(outs.first()->dataDescr()->dx(), 0.001);

        // The module loads back from what it wrote, to the same text.
        const QJsonObject json = saved(*f.module);
        // The second fixture builds a device with the same ids, so the channels named in the JSON
        // exist there too.
        Fixture again(typeId);
        AcqError err;
        again.module->load(json, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(saved(*again.module), json);
    }

    void analogToDiscreteChannels()
    {
        Fixture f(HLProcChModulePlugin::analogToDiscreteId());
        // The cast relies on the type id given to the fixture: it decides which class the module
        // has.
        auto *m = static_cast<HLProcChModuleAnalogToDiscreteConfig *>(f.module);
        HLProcChModuleAnalogToDiscreteChannelConfig *ch = m->channelsConfig()->channelConfig(f.a);
        QVERIFY(ch);
        // A new channel starts at 3 and 1, while a stored entry without these keys loads as 0 and
        // 0, as the end of this test shows. The two sets of defaults are separate.
        QCOMPARE(ch->upperThreshold(), 3.0);
        QCOMPARE(ch->lowerThreshold(), 1.0);
        QVERIFY(!ch->initValue());
        const HLConfigChannelDataDescr *out = f.out();
        QCOMPARE(out->minValue(), 0.0);
        QCOMPARE(out->maxValue(), 1.0);
        QCOMPARE(&out->valueUnit(), &Acq::Units::Discrete::logicalLevel());

        // Differences within the fuzzy bound change nothing.
        ch->setLowerThreshold(0.0);
        // Saving clears the modified mark left by the change to 0, so isModified() below answers
        // only for the three calls that follow.
        saved(*m);
        ch->setLowerThreshold(1e-13);
        ch->setUpperThreshold(3.0000000000001);
        ch->setInitValue(false);
        QVERIFY(!m->isModified());
        // QCOMPARE's own tolerance is relative and does not accept 1e-13 for 0, so this shows that
        // the old value was kept, not replaced by a close one.
        QCOMPARE(ch->lowerThreshold(), 0.0);
        ch->setUpperThreshold(2.5);
        QVERIFY(m->isModified());
        ch->setInitValue(true);

        // Stored in the channel's entry under "Channels".
        const QJsonObject json = saved(*m);
        // A is the module's only input, so its entry is the first one.
        const QJsonObject entry =
            json.value("Channels").toObject().value("ChannelsMappedCfg").toArray().first().toObject();
        QCOMPARE(entry.value("Config").toObject().value("InitValue"), QJsonValue(true));
        QCOMPARE(entry.value("Config").toObject().value("Threshold").toObject(),
                 AxwTest::parseJson(R"({"Upper": 2.5, "Lower": 0})"));

        // A channel that leaves the input and comes back has its settings again.
        f.a->setEnabled(false);
        QVERIFY(!m->channelsConfig()->channelConfig(f.a));
        f.a->setEnabled(true);
        // The settings are looked up again, because the lookup gave null while the channel was
        // away; the earlier pointer is not used past that point.
        ch = m->channelsConfig()->channelConfig(f.a);
        QVERIFY(ch);
        QCOMPARE(ch->upperThreshold(), 2.5);

        // A stored entry without the settings loads the JSON defaults.
        QJsonObject bare = json;
        QJsonObject channels = bare.value("Channels").toObject();
        QJsonArray list = channels.value("ChannelsMappedCfg").toArray();
        QJsonObject first = list.first().toObject();
        // Only "Config" is replaced; the rest of the entry stays, so it can still be matched to
        // its channel.
        first.insert("Config", QJsonObject{{"CustomName", ""}});
        list[0] = first;
        channels.insert("ChannelsMappedCfg", list);
        bare.insert("Channels", channels);
        Fixture again(HLProcChModulePlugin::analogToDiscreteId());
        AcqError err;
        again.module->load(bare, err);
        QVERIFY(err.isSuccess());
        // The lookup uses the second fixture's own channel A, not the one from f.
        ch =
            static_cast<HLProcChModuleAnalogToDiscreteConfig *>(again.module)->channelsConfig()->channelConfig(again.a);
        QVERIFY(ch);
        QCOMPARE(ch->upperThreshold(), 0.0);
        QCOMPARE(ch->lowerThreshold(), 0.0);
        QVERIFY(!ch->initValue());
    }

    void discreteEventOutputs_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("eventType");
        QTest::newRow("rise") << "Rise"
                              << "evttype_discr_edge";
        QTest::newRow("both edges") << "BothEdges"
                                    << "evttype_discr_edge";
        QTest::newRow("low") << "Low"
                             << "evttype_discr_lvl";
    }
    void discreteEventOutputs()
    {
        QFETCH(QString, param);
        QFETCH(QString, eventType);
        Fixture f(HLProcChModulePlugin::discreteEventId());
        // This module starts without parameters, so there is no output until one is added.
        f.addParam(param);
        const HLConfigChannelDataDescr *out = f.out();
        QVERIFY(out);
        QCOMPARE(&out->dataType(), &HLChannelDataTypes::events());
        QVERIFY(out->eventDescr());
        QCOMPARE(out->eventDescr()->type().id(), eventType);
        QCOMPARE(out->eventDescr()->severity(), 0);
        // Event outputs report -1, unlike the 0.001 of the sampled outputs checked above.
        QCOMPARE(out->dx(), -1.0);
        // The generator of each kind: edges only with a previous sample, levels from the first one.
        std::unique_ptr<HLProcChModuleDiscreteEventGen> gen(
            static_cast<HLProcChModuleDiscreteEventConfigParam *>(f.module->firstParam())->createEventGen());
        QCOMPARE(gen->isEdge(), eventType == QLatin1String("evttype_discr_edge"));
        // The sample is the one that suits each kind: high for Rise and BothEdges, low for Low.
        // With no previous sample, Rise must still answer false, while Low answers true at once.
        QCOMPARE(gen->check(param != QLatin1String("Low"), false, false), !gen->isEdge());
    }

    void linearTransformationRangeAndUnit()
    {
        Fixture f(HLProcChModulePlugin::linearTransfId());
        auto *m = static_cast<HLProcChModuleLinearTransfConfig *>(f.module);
        HLConfigChannelDataDescr *out = f.out();
        // The coefficients start as K = 1 and B = 0, so the input's 0...10 passes through
        // unchanged.
        QCOMPARE(out->minValue(), 0.0);
        QCOMPARE(out->maxValue(), 10.0);
        QCOMPARE(&out->valueUnit(), &Acq::Units::Special::unitless());
        QSignalSpy range(out, &HLConfigChannelDataDescr::valueRangeChanged);
        QSignalSpy unit(out, &HLConfigChannelDataDescr::valueUnitChanged);
        saved(*m);
        // The difference of 1e-14 counts as equal, so there is neither a signal nor a modified
        // mark.
        m->setManualK(1.0 + 1e-14);
        QCOMPARE(range.count(), 0);
        QVERIFY(!m->isModified());
        // A negative coefficient swaps the ends.
        m->setManualK(-1.0);
        QCOMPARE(range.count(), 1);
        // The ends 0 and 10 map to 0 and -10, and the smaller one becomes the minimum.
        QCOMPARE(out->minValue(), -10.0);
        QCOMPARE(out->maxValue(), 0.0);
        m->setManualKDivMode(true);
        m->setManualB(4.0);
        // B is added to the input before K is applied: (0 + 4) / -1 = -4 and (10 + 4) / -1 = -14.
        // Added to the result instead, it would give -6...4.
        QCOMPARE(out->minValue(), -14.0);
        QCOMPARE(out->maxValue(), -4.0);
        // The input's range reaches the output.
        f.a->descr.setRange(-10, 10);
        // The new lower end gives the maximum: (-10 + 4) / -1 = 6.
        QCOMPARE(out->maxValue(), 6.0);
        m->setManualOutUnit(&Acq::Units::Voltage::V());
        // The spy has been listening since the start, so a count of 1 also shows that the changes
        // of coefficients and range did not report a unit change.
        QCOMPARE(unit.count(), 1);
        QCOMPARE(&out->valueUnit(), &Acq::Units::Voltage::V());
        QVERIFY(m->isModified());
    }

    void linearTransformationJson_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("bToIn");
        QTest::addColumn<bool>("kDiv");
        QTest::addColumn<QString>("unit");
        QTest::newRow("all keys") << R"({"ManualOut": {"Unit": {"UnitID": "voltage_mV"}}, "LinearTransform": {"Mode":
            "coefs", "Coefs": {"K": -2.5, "B": 0.5, "BToIn": false, "KDiv": true}}})"
                                  << -2.5 << 0.5 << false << true << "voltage_mV";
        // With neither key stored, the coefficients load as K = 1, B = 0, with B applied to the
        // input and K as a factor.
        QTest::newRow("missing keys") << "{}" << 1.0 << 0.0 << true << false << "";
        // Each unusable value falls back alone: K is text and loads as 1, while B = 3 beside it is
        // kept. The mode "table" does not stop the coefficients from being read.
        QTest::newRow("unknown unit, text K, other mode")
            << R"({"ManualOut": {"Unit": {"UnitID": "furlong"}}, "LinearTransform": {"Mode": "table",
            "Coefs": {"K": "2", "B": 3}}})"
            << 1.0 << 3.0 << true << false << "furlong";
    }
    void linearTransformationJson()
    {
        QFETCH(QString, stored);
        QFETCH(double, k);
        QFETCH(double, b);
        QFETCH(bool, bToIn);
        QFETCH(bool, kDiv);
        QFETCH(QString, unit);
        Fixture f(HLProcChModulePlugin::linearTransfId());
        auto *m = static_cast<HLProcChModuleLinearTransfConfig *>(f.module);
        // Starts from what a complete module writes, so that only the two keys under test vary and
        // the inputs and parameters stay valid.
        QJsonObject json = saved(*m);
        const QJsonObject keys = AxwTest::parseJson(stored.toUtf8());
        for (const QString &key : {QStringLiteral("ManualOut"), QStringLiteral("LinearTransform")}) {
            // Removed first, so that a key absent from the row is truly missing and does not keep
            // the module's own value.
            json.remove(key);
            if (keys.contains(key))
                json.insert(key, keys.value(key));
        }
        QSignalSpy range(m, &HLProcChModuleLinearTransfConfig::outRangeChanged);
        AcqError err;
        m->load(json, err);
        QVERIFY(err.isSuccess());
        // Loading reports the range exactly once, even in the row without keys, where the
        // coefficients equal those of a new module.
        QCOMPARE(range.count(), 1);
        QCOMPARE(m->k(), k);
        QCOMPARE(m->b(), b);
        QCOMPARE(m->bToIn(), bToIn);
        QCOMPARE(m->kDivMode(), kDiv);
        // A missing unit and an unrecognised one are told apart: the first loads as unitless, the
        // second as the unknown unit.
        if (unit.isEmpty())
            QCOMPARE(&m->outUnit(), &Acq::Units::Special::unitless());
        else if (unit == QLatin1String("furlong"))
            QCOMPARE(&m->outUnit(), &Acq::Units::Special::unknown());
        else
            QCOMPARE(m->outUnit().id(), unit);
        // Written back in the stored form; a known unit and the coefficients as they are.
        const QJsonObject back = saved(*m);
        // The mode is written as "coefs" whatever was read, including "table".
        QCOMPARE(back.value("LinearTransform").toObject().value("Mode").toString(), QStringLiteral("coefs"));
        QCOMPARE(back.value("LinearTransform").toObject().value("Coefs").toObject(),
                 (QJsonObject{{"K", k}, {"B", b}, {"BToIn", bToIn}, {"KDiv", kDiv}}));
        // For a missing or unrecognised unit the test leaves open what "ManualOut" contains.
        if (!unit.isEmpty() && unit != QLatin1String("furlong"))
            QCOMPARE(back.value("ManualOut"), keys.value("ManualOut"));
    }

    void timeIntegrationRangeAndCachedChannel()
    {
        Fixture f(HLProcChModulePlugin::timeIntegrationId());
        auto *m = static_cast<HLProcChModuleTimeIntegrationConfig *>(f.module);
        auto *param = static_cast<HLProcChModuleTimeIntegrationParamConfig *>(m->firstParam());
        HLConfigChannelDataDescr *out = f.out();
        QCOMPARE(out->minValue(), 0.0);
        // The range of a new module is 0...1000 although the input has 0...10; it belongs to the
        // parameter, not to the channel.
        QCOMPARE(out->maxValue(), 1000.0);
        QCOMPARE(&out->valueUnit(), &Acq::Units::Voltage::V());
        QVERIFY(!out->isFramed());
        // The range is set by hand and reaches the output; the input's range does not.
        QSignalSpy range(out, &HLConfigChannelDataDescr::valueRangeChanged);
        param->manualRange()->setMaxValue(50);
        f.a->descr.setRange(-3, 3);
        QCOMPARE(out->maxValue(), 50.0);
        // Only a lower bound is checked, so the number of signals for one edit is not fixed here.
        QVERIFY(range.count() >= 1);
        QVERIFY(m->isModified());
        // The module has a single parameter, so its entry is the first in "CalcParams".
        const QJsonObject stored = saved(*m).value("CalcParams").toArray().first().toObject();
        QCOMPARE(stored.value("ManualRange").toObject().value("MaxValue").toDouble(), 50.0);

        // The channel's entry is kept while it is away and comes back with it.
        HLConfigChannelMapped *entry = m->channelsConfig()->findByChannel(f.a);
        QVERIFY(entry);
        entry->setCustomName(QStringLiteral("flow"));
        f.a->setEnabled(false);
        QVERIFY(!m->channelsConfig()->findByChannel(f.a));
        // Without an input the module has no outputs at all; the parameter alone does not make
        // one.
        QVERIFY(m->channelsSource()->channels().isEmpty());
        f.a->setEnabled(true);
        // Fetched anew after the channel returns; the custom name shows that the settings
        // survived, whether or not the entry is the same object.
        entry = m->channelsConfig()->findByChannel(f.a);
        QVERIFY(entry);
        QCOMPARE(entry->customName(), QStringLiteral("flow"));
        QCOMPARE(m->channelsSource()->channels().size(), 1);
    }
};

AXW_TEST_CLASS(TestPerSampleConfigs)
#include "tst_persampleconfigs.moc"
