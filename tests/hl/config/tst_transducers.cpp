/*
 * Checks the dictionary of transducers and transducer types and the converters through which a
 * channel uses them. A channel's converter refers to a transducer or directly to a type; a
 * transducer leads on to its type's chain or to a custom chain of its own, and flattening follows
 * these references down to the computing converters. The tests change one end, such as a type's
 * range, a reference or a device, and look at the other: output ranges, names, signals and the
 * channel a transducer is assigned to. A pass-through converter is registered around each test, so
 * the chains can be told apart by name. Many cases also go through JSON to show that references
 * survive saving and are resolved by id.
 */
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/hlconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestdevicemodel.h"
#include "tests/common/axwtestdicts.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmbxrefs.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <memory>

namespace {

// A computing converter that only passes its input on; its custom name tells it apart in a flattened list.
class TstPass : public HLConfigChannelDataConverter
{
public:
    // The plugin is kept as a plain pointer and not owned, so it has to outlive the converters it
    // makes; the test class holds it as a member.
    TstPass(const HLDataConverterPlugin *plugin, HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx)
        : HLConfigChannelDataConverter(in, ctx)
        , m_plugin(plugin)
    {}
    const HLDataConverterPlugin *plugin() const override { return m_plugin; }
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *in, HLConfigDataConverterContext *ctx) const override
    {
        // The copy is tied to the input and context passed in, not to those of the original. The
        // custom name is carried over by hand, because the tests recognise a converter by it.
        auto *copy = new TstPass(m_plugin, in, ctx);
        copy->setCustomName(customName());
        return copy;
    }
    // The input's own description is handed out, so range and unit pass through unchanged and no
    // second object has to be kept up to date.
    HLConfigChannelDataDescr *outDataDescr() const override { return input(); }
    // There are no settings to read or write here. The custom name in a stored converter is
    // handled outside these two methods, as the document with the converter "X" shows further
    // down.
    void loadConvConfig(const QJsonObject &, AcqError &) override {}
    void saveConvConfig(QJsonObject &) override {}
    // Without settings of its own, one instance cannot differ from another in what it computes.
    bool isEqual(const HLConfigChannelDataConverter &) const override { return true; }
    QString defaultName() const override { return QStringLiteral("pass"); }

private:
    const HLDataConverterPlugin *m_plugin;
};

class TstPassPlugin : public HLDataConverterPlugin
{
public:
    // This id is used twice: append() finds the plugin by it, and stored chains name it as their
    // "Type".
    QString typeId() const override { return QStringLiteral("tst_pass"); }
    QString displayName() const override { return typeId(); }
    HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *in,
                                                        HLConfigDataConverterContext *ctx) const override
    {
        return new TstPass(this, in, ctx);
    }
};

// Stands for the context of a channel's chain, so chains can be tested without a device. The
// context decides which dictionary converters may be used, and this one allows both a transducer
// and a type.
class TstChContext : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_ch"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
};

HLConfigChannelDataConverter *append(HLConfigChannelDataConvertersChain *chain, const QString &typeId,
                                     const QString &name = QString())
{
    AcqError err;
    // Index -1 puts the converter at the end, so successive calls build the chain in the order
    // they are written. The error is not passed on; callers see a failure as null.
    HLConfigChannelDataConverter *conv = chain->insertConverter(HLDataConverterPlugin::findPlugin(typeId), -1, err);
    // Without a name given, the converter keeps its default one; the null check comes first
    // because a refused insert leaves nothing to name.
    if (conv && !name.isEmpty())
        conv->setCustomName(name);
    return conv;
}

QStringList names(const QList<HLConfigChannelDataConverter *> &list)
{
    QStringList out;
    for (const HLConfigChannelDataConverter *c : list)
        out << c->displayName();
    return out;
}

QStringList dictKinds(const HLConfigChannelDataDescr *in, const HLConfigDataConverterContext *ctx)
{
    QStringList ids;
    // The plugins are first narrowed to those that fit this input and context, then to the kinds
    // that stand for another chain, so the pass-through converter never shows up in the result.
    for (const HLDataConverterPlugin *p : HLDataConverterPlugin::applicablePlugins(HLDataConverterPlugin::plugins(), in, ctx)) {
        if (qobject_cast<const HLDataConverterPluginChain *>(p))
            ids << p->typeId();
    }
    return ids;
}

// A crate server, a crate and one MBX310 module per serial; the modules' first ADC channels.
QList<HLConfigChannelAdc *> addModules(HLConfig &cfg, const QStringList &serials)
{
    // The order is fixed: the server first, then the crate, then the modules that name the crate
    // "C1". It also sets the positions in allDevices(): 0 and 1 for these two, the modules from 2
    // on.
    auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
    AcqError err;
    devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
    QList<HLConfigChannelAdc *> channels;
    int slot = 1;
    for (const QString &serial : serials) {
        // Slots are handed out from 1 in the order of the serials, so two modules of one crate do
        // not claim the same place.
        HLConfigDevice *dev = devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", slot++, serial), err);
        if (dev)
            channels << dev->channelsOf<HLConfigChannelAdc>().first();
    }
    // One error object serves all the adds. If it reports a failure at the end, the list is
    // emptied, and the caller's check of its size fails instead of the test running on half a
    // setup.
    return err.isSuccess() ? channels : QList<HLConfigChannelAdc *>();
}

} // namespace

class TestTransducers : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so the plugin is
    // registered exactly while a test runs.
    void init() { HLDataConverterPlugin::Family::instance().add(m_pass); }
    void cleanup()
    {
        // The registry gets the address of a member of this object. Taking it out again keeps the
        // registry from pointing at it once the test object is gone.
        HLDataConverterPlugin::Family::instance().remove(m_pass);
        TstChGraph::flush();
    }

    void electricalDescriptor_data()
    {
        QTest::addColumn<double>("maxSigFreq");
        QTest::addColumn<double>("icpAmplitude");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        // The step is that of sampling at twice the highest signal frequency: 1 / (2 * 2500) =
        // 0.0002 s.
        QTest::newRow("2500 Hz") << 2500.0 << 0.0 << 0.0002 << 0.0 << 10.0;
        // A frequency of 0 gives a step of 0, which stands for no known step, rather than a
        // division by zero.
        QTest::newRow("0 Hz") << 0.0 << 0.0 << 0.0 << 0.0 << 10.0;
        // ICP replaces the interface's range of 0...10 V with one symmetrical around zero, -5...5
        // V; the step 1 / (2 * 1000) = 0.0005 s is not affected.
        QTest::newRow("ICP 5 V over 0...10 V") << 1000.0 << 5.0 << 0.0005 << -5.0 << 5.0;
    }
    void electricalDescriptor()
    {
        QFETCH(double, maxSigFreq);
        QFETCH(double, icpAmplitude);
        QFETCH(double, dx);
        QFETCH(double, min);
        QFETCH(double, max);
        HLConfig cfg;
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg);
        QVERIFY(type);
        HLConfigTransducerElectricalIface *iface = type->electricalIface();
        HLConfigChannelDataDescr *descr = iface->dataDescr();
        QCOMPARE(&descr->valueUnit(), &Acq::Units::Voltage::V());
        iface->maxSigFreq()->setBaseValue(maxSigFreq);
        // Rows with an amplitude of 0 skip the mode altogether, so they show the plain manual
        // range.
        if (icpAmplitude > 0) {
            AcqError err;
            HLConfigDataSpecMeasMode *icp = HLDataSpecMeasModePlugin::createConfig(
                QJsonObject{{"TypeKey", "icp"}, {"MaxAmplitude", icpAmplitude}}, &cfg, err);
            QVERIFY(icp);
            // The spy is set up before the mode is added. Both ends of the range move, from 0...10
            // to -5...5, yet this must be announced as a single change.
            QSignalSpy range(descr, &HLConfigChannelDataDescr::valueRangeChanged);
            iface->addSpecMode(icp);
            QCOMPARE(range.count(), 1);
            // The same pointer comes back, so the interface keeps the object it was given and not
            // a copy.
            QCOMPARE(iface->findSpecMode("icp"), icp);
        }
        QCOMPARE(descr->dx(), dx);
        QCOMPARE(descr->minValue(), min);
        QCOMPARE(descr->maxValue(), max);
        QCOMPARE(&descr->valueUnit(), &Acq::Units::Voltage::V());

        // Saved and loaded again (types before transducers), the type describes the same signal.
        HLConfig again;
        AcqError err;
        again.load(AxwTest::saved(cfg), err);
        QVERIFY(err.isSuccess());
        HLConfigTransducerType *loaded = AxwTest::dicts(again)->transducerTypes()->types().first();
        QCOMPARE(loaded->electricalIface()->dataDescr()->dx(), dx);
        QCOMPARE(loaded->electricalIface()->dataDescr()->minValue(), min);
        // Comparing both saved forms covers the whole configuration, beyond the step and the lower
        // end checked above.
        QCOMPARE(AxwTest::saved(again), AxwTest::saved(cfg));
    }

    void directionFromStoredText_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("output");
        QTest::newRow("dir_out") << QJsonValue("dir_out") << true;
        QTest::newRow("dir_in") << QJsonValue("dir_in") << false;
        // Text that is not one of the known ids is not an error; the direction becomes input.
        QTest::newRow("other text") << QJsonValue("out") << false;
        // An undefined value marks the row in which the member is left out of the document
        // altogether.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void directionFromStoredText()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, output);
        HLConfig cfg;
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg);
        // The type starts as an output so that the rows expecting an input prove something: a load
        // that merely kept the old direction would fail them.
        type->setDirection(HLConfigChannelDirections::output());
        QJsonObject json = AxwTest::saved(*type);
        json.remove("Direction");
        if (!stored.isUndefined())
            json.insert("Direction", stored);
        AcqError err;
        type->load(json, err);
        // Directions are shared objects, so they are compared by address.
        QCOMPARE(&type->direction(),
                 output ? &HLConfigChannelDirections::output() : &HLConfigChannelDirections::input());
        // Its chain's context answers the type's direction.
        QCOMPARE(&type->converterContext()->direction(), &type->direction());
    }

    void applicability()
    {
        // The test asks the same question in two ways: which converter kinds the plugins offer for
        // a context, and whether a given type or transducer accepts that context and input.
        HLConfig cfg;
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg);
        HLConfigTransducer *transducer = AxwTest::addTransducer(type);
        TstDescr volts(&cfg, HLChannelDataTypes::analog(), 0.001);
        TstChContext channelCtx;

        // A channel's chain offers both dictionary kinds, a transducer's only the type, a type's neither.
        QCOMPARE(dictKinds(&volts, &channelCtx), QStringList({"dc_transducer", "dc_transducer_type"}));
        QCOMPARE(dictKinds(&volts, transducer->converterContext()), QStringList({"dc_transducer_type"}));
        QCOMPARE(dictKinds(&volts, type->converterContext()), QStringList());

        // A type matches the unit and every special mode of its interface.
        QVERIFY(type->isApplicable(&channelCtx, &volts));
        QVERIFY(transducer->isApplicable(&channelCtx, &volts));
        // The input fits here, as the check with the channel's context shows; it is the context
        // that rules it out. A transducer cannot stand in a transducer's chain, nor a type in a
        // type's chain, which keeps the references from running in circles.
        QVERIFY(!transducer->isApplicable(transducer->converterContext(), &volts));
        QVERIFY(!type->isApplicable(type->converterContext(), &volts));
        // From here the description is in ampere despite the variable's name, so the type, whose
        // interface is in volt, no longer fits. The unit is put back before the special modes are
        // tested.
        volts.unit = &Acq::Units::Current::A();
        QVERIFY(!type->isApplicable(&channelCtx, &volts));
        volts.unit = &Acq::Units::Voltage::V();
        AcqError err;
        type->electricalIface()->addSpecMode(HLDataSpecMeasModePlugin::createConfig(QJsonObject{{"TypeKey", "icp"}}, &cfg, err));
        // The unit is right again, but the interface now asks for ICP and a plain voltage input
        // does not provide it.
        QVERIFY(!type->isApplicable(&channelCtx, &volts));
        // An input that has the mode: another type's interface with ICP.
        HLConfigTransducerType *icpType = AxwTest::addTransducerType(cfg);
        icpType->electricalIface()->addSpecMode(
            HLDataSpecMeasModePlugin::createConfig(QJsonObject{{"TypeKey", "icp"}}, &cfg, err));
        // This input carries both the unit V and the mode ICP, so it shows that the refusal above
        // was about the missing mode.
        QVERIFY(type->isApplicable(&channelCtx, icpType->electricalIface()->dataDescr()));
    }

    void flattening()
    {
        HLConfig cfg;
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg);
        append(type->converterChain(), "tst_pass", "B");
        append(type->converterChain(), "tst_pass", "C");
        HLConfigTransducer *transducer = AxwTest::addTransducer(type);
        // A transducer does not copy its type's converters. Its type chain holds a single
        // reference to the type, and B and C appear when flattening follows it.
        QCOMPARE(transducer->typeChain()->converters().size(), 1);
        QCOMPARE(transducer->typeChain()->converters().first()->typeKey(), QStringLiteral("dc_transducer_type"));

        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        TstChContext ctx;
        HLConfigChannelDataConvertersChain chain(&in, &ctx);
        append(&chain, "tst_pass", "A");
        // The static cast relies on the plugin id: "dc_transducer" creates this class. A failed
        // insert stays null through the cast and is caught by the next check.
        auto *conv = static_cast<HLDataConvTransducerConfig *>(append(&chain, "dc_transducer"));
        QVERIFY(conv);
        // Unresolved: nothing in its place.
        QCOMPARE(names(HLDataConverterPluginChain::flatten(chain)), QStringList({"A"}));
        conv->ref()->setTransducer(transducer);
        // A is a converter of the chain itself; the transducer converter is replaced by what it
        // leads to: transducer, type chain, type reference, and at last B and C.
        QCOMPARE(names(HLDataConverterPluginChain::flatten(chain)), QStringList({"A", "B", "C"}));

        // With custom converters the custom chain, and the converter's output follows the switch.
        append(transducer->customChain(), "tst_pass", "D");
        // Adding D has no effect on the channel's chain by itself; the switch selects which chain
        // counts. The custom chain then takes the place of the type's, so B and C are gone and not
        // followed by D.
        transducer->setCustomDataConvertersEn(true);
        QCOMPARE(names(HLDataConverterPluginChain::flatten(chain)), QStringList({"A", "D"}));
        transducer->setCustomDataConvertersEn(false);
        QCOMPARE(names(HLDataConverterPluginChain::flatten(chain)), QStringList({"A", "B", "C"}));

        // A clone follows its own item, also after the original is gone.
        TstChContext ctx2;
        std::unique_ptr<HLConfigChannelDataConverter> copy(chain.clone(&in, &ctx2));
        // The comparison has to come first, because the original is emptied in the next step.
        QVERIFY(copy->isSame(chain));
        chain.resetForLoad();
        // The change is made in the dictionary and not in the copy. It arrives there as 20 because
        // the copy holds its own reference and reads the type's range through it.
        type->electricalIface()->manualRange()->setMaxValue(20);
        QCOMPARE(copy->outDataDescr()->maxValue(), 20.0);
        QCOMPARE(names(HLDataConverterPluginChain::flatten(*static_cast<HLConfigChannelDataConvertersChain *>(copy.get()))),
                 QStringList({"A", "B", "C"}));
    }

    void dictionaryConverterWhereItMayNotStandIsDropped()
    {
        HLConfig cfg;
        // The capture has to exist before the load, since the reports it counts are written while
        // the document is read.
        TestModel::LogCapture log;
        AcqError err;
        // A type whose chain names the type itself: loaded without that converter, with a report.
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigDictsCtl": {"TransducerTypes": {"Objects": [
            {"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "4", "Scope": "global_cfg"},
             "CustomName": "T", "Converter": {"Type": "Chain", "Converters": [
                {"Type": "tst_pass", "CustomName": "X"},
                {"Type": "dc_transducer_type", "TransTypeRef": {"ObjType": "transducer_type", "InstanceID": "4"}},
                {"Type": "dc_transducer", "TransTypeRef": {"ObjType": "transducer", "InstanceID": "1"}}]}}]},
            "Transducers": {"Objects": [{"InstanceRef": {"ObjType": "transducer", "InstanceID": "1"},
             "TypeRef": {"ObjType": "transducer_type", "InstanceID": "4"},
             "CustomConverters": {"Enabled": true, "Converter": {"Type": "Chain", "Converters": [
                {"Type": "dc_transducer", "TransTypeRef": {"ObjType": "transducer", "InstanceID": "1"}},
                {"Type": "dc_transducer_type", "TransTypeRef": {"ObjType": "transducer_type", "InstanceID": "4"}}]}}}]}}})"),
                 err);
        // Dropping a converter is reported but does not fail the load; the rest of the document is
        // still used.
        QVERIFY(err.isSuccess());
        HLConfigTransducerType *type = AxwTest::dicts(cfg)->transducerTypes()->types().first();
        // The type's chain listed three converters. The one naming the type itself and the one
        // naming a transducer are both left out, and X stays.
        QCOMPARE(names(type->converterChain()->converters()), QStringList({"X"}));
        HLConfigTransducer *transducer = AxwTest::dicts(cfg)->transducers()->transducers().first();
        // In the transducer's own chain the transducer converter is dropped but the reference to
        // its type is allowed, so one of two remains, and flattening it gives the type's X.
        QCOMPARE(transducer->customChain()->converters().size(), 1);
        QCOMPARE(names(HLDataConverterPluginChain::flatten(*transducer->customChain())), QStringList({"X"}));
        int reports = 0;
        for (const QString &text : log.texts())
            reports += text.contains("cannot be used here") ? 1 : 0;
        // Two reports come from the type's chain and one from the transducer's custom chain.
        QCOMPARE(reports, 3);
        QCOMPARE(transducer->outputDescr()->maxValue(), type->electricalIface()->dataDescr()->maxValue());
    }

    void typeRemovalAndReinsertion()
    {
        HLConfig cfg;
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg, "Pt100");
        type->electricalIface()->manualRange()->setMaxValue(5);
        HLConfigTransducer *transducer = AxwTest::addTransducer(type);
        // The transducer was given no name here, so it takes one made from its type's name.
        QCOMPARE(transducer->customName(), QStringLiteral("Transducer 'Pt100'"));
        TstDescr in(&cfg, HLChannelDataTypes::analog(), 0.001);
        TstChContext ctx;
        HLConfigChannelDataConvertersChain chain(&in, &ctx);
        auto *conv = static_cast<HLDataConvTransducerTypeConfig *>(append(&chain, "dc_transducer_type"));
        conv->ref()->setType(type);
        QCOMPARE(conv->displayName(), QStringLiteral("Dictionary transducer type: Pt100"));
        // The input passes through the type's converter, so the chain's output has the type's
        // upper end 5 and not the input's range.
        QCOMPARE(chain.outDataDescr()->maxValue(), 5.0);
        // Taken before the removal, as the stored form with its id is all that is needed to bring
        // the type back.
        const QJsonObject stored = AxwTest::saved(*type);

        QSignalSpy text(conv, &HLConfigChannelDataConverter::displayTextChanged);
        AxwTest::dicts(cfg)->transducerTypes()->removeObject(type);
        QCOMPARE(conv->displayName(), QStringLiteral("Dictionary transducer type: <Not specified!>"));
        // A reference without its type has no range to give, so the output falls back to 0 instead
        // of keeping the old 5.
        QCOMPARE(chain.outDataDescr()->maxValue(), 0.0);
        // The number of announcements is left open; what matters is that a view showing the name
        // is told at least once.
        QVERIFY(text.count() >= 1);
        QVERIFY(!transducer->type());
        TstChGraph::flush();

        // Inserted again with the same id (an undo): name and range come back, the converter untouched.
        AcqError err;
        HLConfigInstanceIDNamedObject *back = AxwTest::dicts(cfg)->transducerTypes()->createObject(stored, err);
        // Nothing below sets the reference again. The converter and the transducer find the type
        // because the inserted object carries the id they have remembered.
        AxwTest::dicts(cfg)->transducerTypes()->insertObject(back, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(conv->displayName(), QStringLiteral("Dictionary transducer type: Pt100"));
        QCOMPARE(chain.outDataDescr()->maxValue(), 5.0);
        // back is a new object, not the removed one, so this shows that the transducer was linked
        // again by id.
        QCOMPARE(transducer->type(), back);
        QCOMPARE(transducer->outputDescr()->maxValue(), 5.0);

        // Both kinds store their reference under "TransTypeRef"; an unknown id loads and saves unchanged.
        const QJsonObject saved = AxwTest::saved(*conv);
        QCOMPARE(saved.value("TransTypeRef").toObject().value("InstanceID").toString(), back->instanceId().text());
        const QJsonObject missing = AxwTest::parseJson(R"({"Type": "dc_transducer_type", "CustomName": "",
            "TransTypeRef": {"InstanceID": "77", "ObjType": "transducer_type", "Scope": "global_cfg"}})");
        HLConfigChannelDataConvertersChain other(&in, &ctx);
        // No type has the id 77. The converter is loaded all the same and stays unresolved, and
        // saving it gives back the reference as read, so nothing is lost if the type turns up
        // later.
        other.load(QJsonObject{{"Converters", QJsonArray{missing}}}, err);
        auto *unresolved = static_cast<HLDataConvTransducerTypeConfig *>(other.converters().first());
        QVERIFY(!unresolved->ref()->type());
        QCOMPARE(AxwTest::saved(*unresolved), missing);
        QVERIFY(!unresolved->isSame(*conv));
        const std::unique_ptr<HLConfigChannelDataConverter> copy(conv->clone(&in, &ctx));
        // A clone has to save the same reference as its original, not just the same name and
        // range.
        QCOMPARE(AxwTest::saved(*copy), saved);
        QCOMPARE(copy->displayName(), conv->displayName());
    }

    void emptyDocumentEmptiesTheDictionaries_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no version") << QByteArray("{}");
        QTest::newRow("version 0") << QByteArray(R"({"Version": 0, "ConfigDictsCtl": {}})");
    }

    // A document that loads as an empty script (an import without a version, say) into an open one leaves no
    // transducer behind: a kept one would share its id with the next one added, and the script would not load.
    void emptyDocumentEmptiesTheDictionaries()
    {
        QFETCH(QByteArray, json);
        HLConfig cfg;
        AcqError err;
        // Fills the configuration first, since the second load is meant to hit one that already
        // has a type and a transducer.
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigDictsCtl": {
            "TransducerTypes": {"Objects": [{"InstanceRef": {"ObjType": "transducer_type", "InstanceID": "1"},
                                             "CustomName": "Pt100"}]},
            "Transducers": {"Objects": [{"InstanceRef": {"ObjType": "transducer", "InstanceID": "1"},
                                         "TypeRef": {"ObjType": "transducer_type", "InstanceID": "1"}}]}}})"),
                 err);
        QVERIFY(err.isSuccess());
        QCOMPARE(AxwTest::dicts(cfg)->transducers()->transducers().size(), 1);

        // The same configuration object is loaded again; both rows succeed without an error and
        // have to clear what the first document left.
        cfg.load(AxwTest::parseJson(json), err);
        QVERIFY(err.isSuccess());
        QVERIFY(AxwTest::dicts(cfg)->transducerTypes()->types().isEmpty());
        QVERIFY(AxwTest::dicts(cfg)->transducers()->transducers().isEmpty());

        // New objects get their ids now, after the clearing. Saving and reopening then shows that
        // these ids are unique and that the transducer still finds its type.
        QVERIFY(AxwTest::addTransducer(AxwTest::addTransducerType(cfg, "K")));
        QJsonObject saved;
        cfg.save(saved);
        HLConfig reopened;
        reopened.load(saved, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(AxwTest::dicts(reopened)->transducers()->transducers().size(), 1);
        QCOMPARE(AxwTest::dicts(reopened)->transducers()->transducers().first()->type()->customName(),
                 QStringLiteral("K"));
    }

    void unresolvedTypeAndClearedReference()
    {
        HLConfig cfg;
        AcqError err;
        cfg.load(AxwTest::parseJson(R"({"Version": 2, "ConfigDictsCtl": {"Transducers": {"Objects": [
            {"TypeRef": {"ObjType": "transducer_type", "InstanceID": "8"}, "Serial": "S1"}]}}})"),
                 err);
        QVERIFY(err.isSuccess());
        HLConfigTransducer *t = AxwTest::dicts(cfg)->transducers()->transducers().first();
        QCOMPARE(t->customName(), QStringLiteral("Transducer '<Not specified!>'"));
        QCOMPARE(t->serial(), QStringLiteral("S1"));
        // Compare flattening(): with a type present this chain holds one reference. With the
        // unknown id 8 it is empty, while the serial number is read as usual.
        QVERIFY(t->typeChain()->converters().isEmpty());

        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg);
        HLConfigTransducerRef ref(&cfg);
        ref.setTransducer(AxwTest::addTransducer(type));
        QSignalSpy modified(&ref, &HLStoredObject::modified);
        ref.clear();
        // The spy starts after the transducer was set, so the one signal counted belongs to
        // clear().
        QCOMPARE(modified.count(), 1);
        QCOMPARE(ref.displayText(), QStringLiteral("<Not specified!>"));
    }

    void channelAttachment()
    {
        HLConfig cfg;
        const QList<HLConfigChannelAdc *> chs = addModules(cfg, {"A", "B"});
        QCOMPARE(chs.size(), 2);
        HLConfigTransducerType *type = AxwTest::addTransducerType(cfg);
        HLConfigTransducer *transducer = AxwTest::addTransducer(type);
        auto *onA = static_cast<HLDataConvTransducerConfig *>(append(chs.at(0)->converterChain(), "dc_transducer"));
        auto *onB = static_cast<HLDataConvTransducerConfig *>(append(chs.at(1)->converterChain(), "dc_transducer"));
        QVERIFY(onA && onB);
        // Neither converter has chosen a transducer yet, so the free one is offered to both
        // channels.
        QVERIFY(onA->filter()->check(*transducer));
        QVERIFY(onB->filter()->check(*transducer));

        QSignalSpy assigned(transducer, &HLConfigTransducer::assignedChannelChanged);
        // Pickers re-filter on modified: B's filter reports every take and release of a transducer.
        QSignalSpy refilterB(onB->filter(), &HLConfigTransducerFilter::modified);
        onA->ref()->setTransducer(transducer);
        QVERIFY(refilterB.count() > 0);
        // Setting the converter's reference is enough: the transducer learns its channel from it,
        // and so does the chain it currently uses.
        QCOMPARE(transducer->assignedChannel(), chs.at(0));
        QCOMPARE(transducer->activeChain()->ownerChannel(), chs.at(0));
        QCOMPARE(assigned.count(), 1);
        // A's filter still accepts the transducer, because it is taken by A's own channel;
        // otherwise a picker would hide the current choice. For B it is taken.
        QVERIFY(onA->filter()->check(*transducer));
        QVERIFY(!onB->filter()->check(*transducer));
        QCOMPARE(chs.at(0)->dataDescr()->maxValue(), 10.0);

        // Custom converters take the channel with them.
        transducer->setCustomDataConvertersEn(true);
        QCOMPARE(transducer->customChain()->ownerChannel(), chs.at(0));
        // The channel belongs to one chain at a time: the custom chain gains it and the type chain
        // gives it up, and the transducer stays assigned throughout.
        QVERIFY(!transducer->typeChain()->ownerChannel());
        transducer->setCustomDataConvertersEn(false);

        // Removing the converter frees the transducer for other channels.
        AcqError err;
        // Counting starts anew, so the check below sees the release alone and not the earlier
        // take.
        refilterB.clear();
        chs.at(0)->converterChain()->removeConverter(0, err);
        QVERIFY(!transducer->assignedChannel());
        QVERIFY(refilterB.count() > 0);
        QVERIFY(onB->filter()->check(*transducer));
        onB->ref()->setTransducer(transducer);
        QCOMPARE(transducer->assignedChannel(), chs.at(1));

        // The channel's device removed: the transducer is free at once.
        auto *devices = HLConfigDevicesCtl::fromRoot(&cfg);
        // The last device is module B, whose channel holds the transducer at this point. After
        // this the test works with the first module's channel only.
        devices->removeDevice(devices->allDevices().last());
        QVERIFY(!transducer->assignedChannel());
        // The four changes are: taken by A, released with A's converter, taken by B, released with
        // B's device. Switching the custom converters on and off added none.
        QCOMPARE(assigned.count(), 4);

        // Saved and loaded again, the channel's converter attaches the transducer again.
        onA = static_cast<HLDataConvTransducerConfig *>(append(chs.at(0)->converterChain(), "dc_transducer"));
        onA->ref()->setTransducer(transducer);
        HLConfig again;
        again.load(AxwTest::saved(cfg), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HLConfigTransducer *loaded = AxwTest::dicts(again)->transducers()->transducers().first();
        HLConfigChannelAdc *ch =
            HLConfigDevicesCtl::fromRoot(&again)->allDevices().at(2)->channelsOf<HLConfigChannelAdc>().first();
        // The assignment follows from the stored converter reference: loading the channel's
        // converter is what links the transducer to the channel of the new configuration.
        QCOMPARE(loaded->assignedChannel(), ch);
    }

private:
    TstPassPlugin m_pass;
};

AXW_TEST_CLASS(TestTransducers)
#include "tst_transducers.moc"
