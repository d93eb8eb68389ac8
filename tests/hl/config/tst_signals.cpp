/*
 * Checks the signal kinds through their plugin registry: which kinds exist and in what order, how
 * stored JSON becomes an HLConfigSignal, and what that signal saves, shows as text and compares
 * equal to. Where a slot has a partner ending in _data, the partner fills a table and the slot
 * runs once per row. A row's JSON goes through fromJson to a signal rooted in an HLConfig local to
 * the test, and the outcome is compared with literals. Several tests pick a kind by its index in
 * HLSignalPlugin::plugins(), so they depend on the order that registryOrderAndLookups pins.
 */
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "hl/config/hlconfig.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestjson.h"

#include <QJsonArray>

#include <memory>

namespace {

// Offers the full plugin list, so the "TypeKey" in the text decides which kind is built. The
// caller owns the result, and a null result means that no kind matched. The signal keeps root as
// its root(), so the HLConfig has to outlive it.
std::unique_ptr<HLConfigSignal> fromJson(HLConfig *root, const QByteArray &text)
{
    AcqError err;
    std::unique_ptr<HLConfigSignal> signal(
        HLSignalPlugin::createFromJson(HLSignalPlugin::plugins(), AxwTest::parseJson(text), root, err));
    // A reported error only goes to the test log. The pointer is returned either way, and the
    // caller's own check on it decides whether the test fails.
    if (!err.isSuccess())
        qWarning("signal load reported: %s", qPrintable(err.text()));
    return signal;
}

// Keeps the order of the list, so comparing the result checks the order of registration as well as
// the set of kinds.
QStringList typeKeys(const HLSignalPlugin::Family::List &list)
{
    QStringList keys;
    for (const HLSignalPlugin *p : list)
        keys.append(p->typeKey());
    return keys;
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file. Qt Test finds the tests
// as private slots, so a helper placed in that section would be run as a test too.
class TestSignals : public QObject
{
    Q_OBJECT
private slots:
    void registryOrderAndLookups()
    {
        // The positions matter beyond this test: equality() uses indexes 0, 1 and 7, and the
        // "kind" column of defaults_data() counts in this same order. Inserting a kind in the
        // middle shifts those indexes, so they have to be changed together with this list.
        const QStringList all{"Analog_Const",    "Analog_Sinus",         "Analog_Pulse",        "Analog_Ramp",
                              "Analog_MultiPoint", "Analog_TimeSeq",     "Analog_SinModulated", "Discrete_Const",
                              "Discrete_Pulse",  "Discrete_MultiPoint"};
        QCOMPARE(typeKeys(HLSignalPlugin::plugins()), all);
        // The analog list is expected to be the first seven entries, Analog_Const to
        // Analog_SinModulated, in the same order as in the full list.
        QCOMPARE(typeKeys(HLSignalPlugin::analogPlugins()), all.mid(0, 7));

        const HLSignalPlugin *sin = HLSignalPlugin::plugins().at(1);
        QCOMPARE(sin->typeId(), QStringLiteral("Analog_Sinus"));
        QCOMPARE(sin->displayName(), QStringLiteral("Sinus"));
        QCOMPARE(HLSignalPlugin::plugins().at(9)->displayName(), QStringLiteral("Multiple Point Based"));
        // The lookup must return the registered plugin object itself, since QCOMPARE compares the
        // pointers here.
        QCOMPARE(HLSignalPlugin::pluginForType(HLSignalPlugin::plugins(), &Acq::AnalogSignalSinConfig::staticType()), sin);
        // Same type id, other class: a kind of its own.
        QCOMPARE(HLSignalPlugin::pluginForType(HLSignalPlugin::plugins(), &Acq::DiscreteSignalConstConfig::staticType()),
                 HLSignalPlugin::plugins().at(7));
        // The search covers only the list passed in: a discrete type that the full list resolves
        // to index 7 gives null against the analog list.
        QCOMPARE(HLSignalPlugin::pluginForType(HLSignalPlugin::analogPlugins(),
                                               &Acq::DiscreteSignalConstConfig::staticType()),
                 nullptr);
        // A parameter class can exist without a signal kind. The burst type has a static type but
        // no registered plugin, so even the full list gives null.
        QCOMPARE(HLSignalPlugin::pluginForType(HLSignalPlugin::plugins(),
                                               &Acq::DiscreteSignalSinglePulseBurstConfig::staticType()),
                 nullptr);

        HLConfig cfg;
        // The new signal belongs to the caller. It has to know its plugin and root at once, and
        // its parameters must already be of the kind's own class, or the qobject_cast below gives
        // null.
        const std::unique_ptr<HLConfigSignal> made(sin->createSignalConfig(&cfg));
        QCOMPARE(made->plugin(), sin);
        QCOMPARE(made->root(), &cfg);
        QVERIFY(qobject_cast<Acq::AnalogSignalSinConfig *>(made->params()));
    }

    // Stored signals of every kind write back what they were read from.
    void storedSignalsSaveBack_data()
    {
        // Each row has to spell out every member that saving writes, "PeriodicMode" included,
        // because the test compares whole JSON objects. The order of the members is free, as
        // QJsonObject does not keep it.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("const") << QByteArray(R"({"TypeKey": "Analog_Const", "BaseSignal": {"Class": "Analog",
            "SignalType": "Const", "PeriodicMode": true, "Amp": 2.5}})");
        QTest::newRow("sine") << QByteArray(R"({"TypeKey": "Analog_Sinus", "BaseSignal": {"Class": "Analog",
            "SignalType": "Sinus", "PeriodicMode": true, "Amp": 1.5, "Offs": 0.25, "Freq": 50, "Pha": 90}})");
        QTest::newRow("pulse") << QByteArray(R"({"TypeKey": "Analog_Pulse", "BaseSignal": {"Class": "Analog",
            "SignalType": "Pulse", "PeriodicMode": true, "AmpPulse": 5, "AmpPause": -1, "Freq": 10,
            "DutyPerc": 0.25, "Pha": 0}})");
        QTest::newRow("ramp") << QByteArray(R"({"TypeKey": "Analog_Ramp", "BaseSignal": {"Class": "Analog",
            "SignalType": "Ramp", "PeriodicMode": false, "AmpInit": -2, "AmpEnd": 2, "Freq": 5, "Pha": 45}})");
        // The middle point uses another connector than its neighbours, so a save that wrote one
        // connector for all the points would not match.
        QTest::newRow("multipoint") << QByteArray(R"({"TypeKey": "Analog_MultiPoint", "BaseSignal": {
            "Class": "Analog", "SignalType": "MultiPoint", "PeriodicMode": true, "Points": [
            {"TimeMS": 0, "Value": 1, "Connector": {"ID": "con_linear"}},
            {"TimeMS": 10, "Value": -1, "Connector": {"ID": "con_step"}},
            {"TimeMS": 20, "Value": 0, "Connector": {"ID": "con_linear"}}]}})");
        // The signals inside the steps are bare parameter objects with "Class" and "SignalType".
        // Only the outermost level carries a "TypeKey".
        QTest::newRow("time sequence") << QByteArray(R"({"TypeKey": "Analog_TimeSeq", "BaseSignal": {
            "Class": "Analog", "SignalType": "TimeSeq", "PeriodicMode": false, "Steps": [
            {"TimeMS": 100, "Signal": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 1}},
            {"TimeMS": 250, "Signal": {"Class": "Analog", "SignalType": "Sinus", "PeriodicMode": true,
             "Amp": 2, "Offs": 0, "Freq": 20, "Pha": 0}}]}})");
        // "Amp", "Offs" and "Freq" are whole signals here, not numbers. The ramp in "Freq" has a
        // numeric "Freq" of its own, so the same name appears on two levels with different types.
        QTest::newRow("modulated sine") << QByteArray(R"({"TypeKey": "Analog_SinModulated", "BaseSignal": {
            "Class": "Analog", "SignalType": "SinModulated", "PeriodicMode": true, "Pha": 30,
            "Amp": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 3},
            "Offs": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 0.5},
            "Freq": {"Class": "Analog", "SignalType": "Ramp", "PeriodicMode": true, "AmpInit": 10, "AmpEnd": 20,
                     "Freq": 1, "Pha": 0}}})");
        QTest::newRow("discrete const") << QByteArray(R"({"TypeKey": "Discrete_Const", "BaseSignal": {
            "Class": "Discrete", "SignalType": "Const", "PeriodicMode": true, "Value": true}})");
        QTest::newRow("discrete pulse") << QByteArray(R"({"TypeKey": "Discrete_Pulse", "BaseSignal": {
            "Class": "Discrete", "SignalType": "Pulse", "PeriodicMode": true, "Freq": 20, "DutyPerc": 0.5}})");
        QTest::newRow("discrete multipoint") << QByteArray(R"({"TypeKey": "Discrete_MultiPoint", "BaseSignal": {
            "Class": "Discrete", "SignalType": "MultiPoint", "PeriodicMode": true, "Points": [
            {"TimeMS": 0, "Value": true}, {"TimeMS": 5, "Value": false}]}})");
    }

    void storedSignalsSaveBack()
    {
        QFETCH(QByteArray, json);
        // Declared before the signal, so it is destroyed after the signal that refers to it.
        HLConfig cfg;
        const std::unique_ptr<HLConfigSignal> signal = fromJson(&cfg, json);
        QVERIFY(signal);
        const QJsonObject stored = AxwTest::parseJson(json);
        QCOMPARE(signal->typeKey(), stored.value("TypeKey").toString());
        // An exact comparison in both directions: a member that is lost, added or changed in value
        // on the way through the signal fails the row.
        QCOMPARE(AxwTest::saved(*signal), stored);

        // A copy saves the same and compares equal, and stays apart from the original.
        const std::unique_ptr<HLConfigSignal> copy(signal->clone());
        QCOMPARE(copy->plugin(), signal->plugin());
        // Different parameter objects are what make the copy independent. If clone() shared them,
        // the equality checks below would still pass, but an edit of one signal would change the
        // other.
        QVERIFY(copy->params() != signal->params());
        QVERIFY(copy->isEqual(*signal));
        QCOMPARE(AxwTest::saved(*copy), stored);
    }

    void unknownKindsGiveNoSignal_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Differs from the registered key Analog_Sinus in one letter's case only, so the key has
        // to be matched case-sensitively.
        QTest::newRow("other letter case") << QByteArray(R"({"TypeKey": "Analog_sinus", "BaseSignal": {
            "Class": "Analog", "SignalType": "Sinus", "Amp": 1}})");
        QTest::newRow("burst has no kind") << QByteArray(R"({"TypeKey": "Discrete_SinglePulseBurst", "BaseSignal": {
            "Class": "Discrete", "SignalType": "SinglePulseBurst", "Freq": 10}})");
        // The key must carry its class prefix. "Sinus" alone selects nothing.
        QTest::newRow("type id alone") << QByteArray(R"({"TypeKey": "Sinus"})");
        // "BaseSignal" names a class and a type that do exist, but without a "TypeKey" they are
        // not used to choose the kind.
        QTest::newRow("no type key") << QByteArray(R"({"BaseSignal": {"Class": "Analog", "SignalType": "Const"}})");
        QTest::newRow("empty") << QByteArray("{}");
    }

    void unknownKindsGiveNoSignal()
    {
        QFETCH(QByteArray, json);
        HLConfig cfg;
        // Only the null pointer is required here. Whether an error was reported as well shows up
        // at most as a warning in the log.
        QVERIFY(!fromJson(&cfg, json));
    }

    void equality()
    {
        HLConfig cfg;
        const HLSignalPlugin *sinKind = HLSignalPlugin::plugins().at(1);
        // Signals without parameters are valid objects. These two have different plugins, one of
        // them null, and still count as equal, so the plugin plays no part when both sides lack
        // parameters.
        const HLConfigSignal none1(&cfg, nullptr, sinKind);
        const HLConfigSignal none2(&cfg, nullptr, nullptr);
        QVERIFY(none1.isEqual(none2));

        const std::unique_ptr<HLConfigSignal> sin(sinKind->createSignalConfig(&cfg));
        // Checked from both sides, because isEqual() has to cope with missing parameters in its
        // own object as well as in its argument.
        QVERIFY(!sin->isEqual(none1));
        QVERIFY(!none1.isEqual(*sin));

        const std::unique_ptr<HLConfigSignal> other(sin->clone());
        QVERIFY(other->isEqual(*sin));
        // The cast is unchecked and relies on the signal being of the sine kind. A phase of 90
        // differs from the one created by default, so this single edit has to break the equality.
        static_cast<Acq::AnalogSignalSinConfig *>(other->params())->setPhase(90);
        QVERIFY(!other->isEqual(*sin));

        // Another kind with the same type id.
        const std::unique_ptr<HLConfigSignal> aConst(HLSignalPlugin::plugins().at(0)->createSignalConfig(&cfg));
        const std::unique_ptr<HLConfigSignal> dConst(HLSignalPlugin::plugins().at(7)->createSignalConfig(&cfg));
        QVERIFY(!aConst->isEqual(*dConst));
        // Without parameters the text is the kind's display name and the separator, with nothing
        // after the colon.
        QCOMPARE(none1.displayText(), QStringLiteral("Sinus: "));
    }

    // "BaseSignal" of another kind than "TypeKey" names is not read: the kind's defaults stay.
    void mismatchedParametersKeepDefaults()
    {
        HLConfig cfg;
        const std::unique_ptr<HLConfigSignal> signal = fromJson(&cfg, R"({"TypeKey": "Analog_Const", "BaseSignal": {
            "Class": "Analog", "SignalType": "Sinus", "Amp": 7}})");
        QVERIFY(signal);
        // Neither the 7 from the text nor a null signal is the right outcome: the kind comes from
        // "TypeKey", and its amplitude stays at the 0 it is created with.
        QCOMPARE(static_cast<Acq::AnalogSignalConstConfig *>(signal->params())->amp(), 0.0);
    }

    void displayTexts_data()
    {
        // Rows leave out members that do not appear in the expected text. The degree signs stand
        // in plain literals, which QString reads as UTF-8, so the file has to be saved in that
        // encoding.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("const") << QByteArray(R"({"TypeKey": "Analog_Const", "BaseSignal": {"Class": "Analog",
            "SignalType": "Const", "Amp": 2.5}})") << QString("Constant: Amp 2.5");
        // Numbers are shown with six significant digits, so 1234567 turns into 1.23457e+06, while
        // short values such as 1.5 appear unchanged.
        QTest::newRow("sine") << QByteArray(R"({"TypeKey": "Analog_Sinus", "BaseSignal": {"Class": "Analog",
            "SignalType": "Sinus", "Amp": 1.5, "Offs": -0.25, "Freq": 1234567, "Pha": 90}})")
                              << QString("Sinus: F = 1.23457e+06 Hz, Amp 1.5, Offs -0.25, Phase 90°");
        // The duty cycle is stored as a fraction and shown as a percentage: 0.25 gives 25%.
        QTest::newRow("pulse") << QByteArray(R"({"TypeKey": "Analog_Pulse", "BaseSignal": {"Class": "Analog",
            "SignalType": "Pulse", "AmpPulse": 5, "AmpPause": -1, "Freq": 10, "DutyPerc": 0.25, "Pha": 0}})")
                               << QString("Pulse: F = 10 Hz, D = 25%, Amp pulse 5, Amp pause -1, Phase 0°");
        QTest::newRow("ramp") << QByteArray(R"({"TypeKey": "Analog_Ramp", "BaseSignal": {"Class": "Analog",
            "SignalType": "Ramp", "AmpInit": -2, "AmpEnd": 2, "Freq": 5, "Pha": 45}})")
                              << QString("Ramp: F = 5 Hz, Amp from -2 to 2, Phase 45°");
        QTest::newRow("multipoint periodic") << QByteArray(R"({"TypeKey": "Analog_MultiPoint", "BaseSignal": {
            "Class": "Analog", "SignalType": "MultiPoint", "PeriodicMode": true, "Points": [
            {"TimeMS": 0, "Value": 1}, {"TimeMS": 10, "Value": -1}, {"TimeMS": 20, "Value": 0}]}})")
                                             << QString("Multiple Point Based: 3 periodic points");
        QTest::newRow("time sequence") << QByteArray(R"({"TypeKey": "Analog_TimeSeq", "BaseSignal": {
            "Class": "Analog", "SignalType": "TimeSeq", "PeriodicMode": false, "Steps": [
            {"TimeMS": 100, "Signal": {"Class": "Analog", "SignalType": "Const", "Amp": 1}},
            {"TimeMS": 250, "Signal": {"Class": "Analog", "SignalType": "Const", "Amp": 2}}]}})")
                                       << QString("Sequence of signals: 2 steps, non-periodic");
        // A nested signal appears in single quotes with its full display text, its kind's name
        // included, so the text grows with each modulating signal.
        QTest::newRow("modulated sine") << QByteArray(R"({"TypeKey": "Analog_SinModulated", "BaseSignal": {
            "Class": "Analog", "SignalType": "SinModulated", "Pha": 30,
            "Amp": {"Class": "Analog", "SignalType": "Const", "Amp": 3},
            "Offs": {"Class": "Analog", "SignalType": "Pulse", "AmpPulse": 1, "AmpPause": 0, "Freq": 2,
                     "DutyPerc": 0.5, "Pha": 0},
            "Freq": {"Class": "Analog", "SignalType": "Const", "Amp": 20}}})")
            << QString("Modulated Sinus: F = 'Constant: Amp 20', Amp 'Constant: Amp 3', "
                       "Offs 'Pulse: F = 2 Hz, D = 50%, Amp pulse 1, Amp pause 0, Phase 0°', Phase 30°");
        // A discrete value is shown as a digit: false gives 0.
        QTest::newRow("discrete const") << QByteArray(R"({"TypeKey": "Discrete_Const", "BaseSignal": {
            "Class": "Discrete", "SignalType": "Const", "Value": false}})") << QString("Constant: Value 0");
        QTest::newRow("discrete pulse") << QByteArray(R"({"TypeKey": "Discrete_Pulse", "BaseSignal": {
            "Class": "Discrete", "SignalType": "Pulse", "Freq": 20, "DutyPerc": 0.5}})")
                                        << QString("Pulse: F = 20 Hz, D = 50%");
        // The wording does not depend on the count, so a single point is still followed by
        // "points".
        QTest::newRow("discrete multipoint") << QByteArray(R"({"TypeKey": "Discrete_MultiPoint", "BaseSignal": {
            "Class": "Discrete", "SignalType": "MultiPoint", "PeriodicMode": false, "Points": [
            {"TimeMS": 0, "Value": true}]}})") << QString("Multiple Point Based: 1 non-periodic points");
    }

    void displayTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        HLConfig cfg;
        const std::unique_ptr<HLConfigSignal> signal = fromJson(&cfg, json);
        QVERIFY(signal);
        QCOMPARE(signal->displayText(), text);
    }

    // What a new signal takes from the channel's range and point interval.
    void defaults_data()
    {
        // "kind" is an index into HLSignalPlugin::plugins(), and "dx" is the point interval handed
        // to the channel descriptor.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("dx");
        QTest::addColumn<QByteArray>("expected"); // members of "BaseSignal"
        QTest::newRow("const") << 0 << 1e-4 << QByteArray(R"({"Amp": 0})");
        // On the range -10 to 10 the sine swings by 10 around 0. The frequency follows from the
        // interval: 1 / (100 * 1e-4) = 100.
        QTest::newRow("sine") << 1 << 1e-4 << QByteArray(R"({"Amp": 10, "Offs": 0, "Freq": 100})");
        // An interval of 0 has no usable reciprocal, so the frequency becomes 0. The negative
        // interval in a row below is treated the same way.
        QTest::newRow("sine without step") << 1 << 0.0 << QByteArray(R"({"Freq": 0})");
        QTest::newRow("pulse") << 2 << 1e-4 << QByteArray(R"({"AmpPulse": 10, "AmpPause": -10, "Freq": 100,
            "DutyPerc": 0.5})");
        QTest::newRow("pulse without step") << 2 << 0.0 << QByteArray(R"({"Freq": 0})");
        QTest::newRow("pulse with negative step") << 2 << -1e-4 << QByteArray(R"({"Freq": 0})");
        QTest::newRow("ramp") << 3 << 1e-4 << QByteArray(R"({"AmpInit": -10, "AmpEnd": 10, "Freq": 100})");
        QTest::newRow("ramp without step") << 3 << 0.0 << QByteArray(R"({"Freq": 0})");
        // The values of the plain sine return here as constant signals. Each is compared as a
        // whole object, so its "PeriodicMode" has to be listed too.
        QTest::newRow("modulated sine") << 6 << 1e-4 << QByteArray(R"({
            "Amp": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 10},
            "Offs": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 0},
            "Freq": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 100}})");
        QTest::newRow("modulated sine without step") << 6 << 0.0 << QByteArray(R"({
            "Freq": {"Class": "Analog", "SignalType": "Const", "PeriodicMode": true, "Amp": 0}})");
        QTest::newRow("discrete const") << 7 << 1e-4 << QByteArray(R"({"Value": false})");
        QTest::newRow("discrete pulse") << 8 << 1e-4 << QByteArray(R"({"Freq": 100, "DutyPerc": 0.5})");
        QTest::newRow("discrete pulse without step") << 8 << 0.0 << QByteArray(R"({"Freq": 0})");
    }

    void defaults()
    {
        QFETCH(int, kind);
        QFETCH(double, dx);
        QFETCH(QByteArray, expected);
        HLConfig cfg;
        TstDescr descr(&cfg, HLChannelDataTypes::analog(), dx); // -10 ... 10
        const HLSignalPlugin *plugin = HLSignalPlugin::plugins().at(kind);
        const std::unique_ptr<HLConfigSignal> signal(plugin->createSignalConfig(&cfg));
        // The second argument is null, so the range and the interval can only come from the
        // descriptor.
        plugin->setDefaults(signal.get(), nullptr, &descr);
        const QJsonObject base = AxwTest::saved(*signal).value("BaseSignal").toObject();
        const QJsonObject want = AxwTest::parseJson(expected);
        // Only the members named in the row are compared, which lets a row list "Freq" alone. A
        // named member that was not saved reads as undefined and fails, and the message gives its
        // key.
        for (auto it = want.begin(); it != want.end(); ++it)
            QVERIFY2(base.value(it.key()) == it.value(), qPrintable(it.key()));
    }
};

AXW_TEST_CLASS(TestSignals)

#include "tst_signals.moc"
