/*
 * Checks how a frequency is obtained from a set of channels, as their highest or lowest rate or as
 * a number set by hand, and how the object holding such a configuration replaces it. A channel's
 * step feeds the channels reference, the reference feeds the configuration, and the holder
 * announces the result by freqChanged only when the number differs. The kinds come from a plugin
 * family shared through instance(), so the test that adds to it has to take its additions out
 * again.
 */
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>

#include <memory>

namespace {
// A kind a test adds on top of the registered ones; counts the configurations it makes.
class TestFreqKind final : public HLChannelsFreqPlugin
{
public:
    explicit TestFreqKind(const QString &id)
        : m_id(id)
    {}
    QString typeId() const override { return m_id; }
    QString displayName() const override { return QStringLiteral("Test"); }
    HLConfigChannelsFreq *createConfig(HLConfig *root, QObject *parent) const override
    {
        ++made;
        // The product is an ordinary manual configuration that knows nothing of m_id. The counter,
        // not the type key, therefore shows which kind made it.
        return new HLChannelsFreqManualConfig(root, parent);
    }

    // Mutable because createConfig is const.
    mutable int made = 0;

private:
    QString m_id;
};
} // namespace

class TestChannelFreqs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void maxAndMinFollowChannels()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        // Channels are given a step, not a rate: 1/250 s means 250 Hz.
        TstChannel *slow =
            d->add(QStringLiteral("slow"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 1.0 / 250);
        TstChannel *fast = d->add(QStringLiteral("fast"), HLConfigChannelDirections::input(),
                                  HLChannelDataTypes::analog(), 1.0 / 1000);
        // An event channel has no sampling step. Its -1 must count neither for the maximum nor for
        // the minimum.
        d->add(QStringLiteral("evt"), HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1);
        HLConfigChannelsRefDynamicList ref(g.ctl->enabledChannelsRef());

        HLConfigChannelsFreqRef maxRef(&g.cfg);
        // A fresh holder starts with the maximum kind.
        QCOMPARE(maxRef.freqConfig()->typeKey(), QStringLiteral("freqmax"));
        QSignalSpy maxChanged(&maxRef, &HLConfigChannelsFreqRef::freqChanged);
        maxRef.setChannelsRef(&ref);
        QCOMPARE(maxRef.freq(), 1000.0);
        HLChannelsFreqMinConfig minCfg(&g.cfg);
        minCfg.setChannelsRef(&ref);
        QCOMPARE(minCfg.resultFreq(), 250.0);

        // The channel that set the maximum leaves; a step change recomputes; an equal result says nothing.
        fast->setEnabled(false);
        // The reference lists enabled channels only, so disabling the 1000 Hz channel leaves 250
        // Hz as the maximum.
        QCOMPARE(maxRef.freq(), 250.0);
        slow->descr.setDx(1.0 / 500);
        QCOMPARE(maxRef.freq(), 500.0);
        // Compares with the count so far, so the test does not fix how many signals the earlier
        // steps caused.
        const int n = maxChanged.count();
        slow->descr.setDx(1.0 / 500);
        QCOMPARE(maxChanged.count(), n);

        // Without channels both give 0.
        HLChannelsFreqMaxConfig empty(&g.cfg);
        QSignalSpy emptyChanged(&empty, &HLConfigChannelsFreq::resultFreqChanged);
        // A null reference is accepted. The result was 0 and stays 0, so nothing is announced.
        empty.setChannelsRef(nullptr);
        QCOMPARE(empty.resultFreq(), 0.0);
        QCOMPARE(emptyChanged.count(), 0);
    }

    void storedKinds()
    {
        HLConfig cfg;
        HLConfigChannelsFreqRef ref(&cfg);
        QSignalSpy changed(&ref, &HLConfigChannelsFreqRef::freqChanged);
        AcqError err;
        ref.load(QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "manualfreq"}, {"ResultFreq", 2500}}}}, err);
        QCOMPARE(ref.freqConfig()->typeKey(), QStringLiteral("manualfreq"));
        QCOMPARE(ref.freq(), 2500.0);
        // Kind and number both changed in this load, yet the holder sends one signal.
        QCOMPARE(changed.count(), 1);
        QJsonObject out;
        ref.save(out);
        QCOMPARE(out, (QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "manualfreq"}, {"ResultFreq", 2500}}}}));

        // An unknown kind falls back to the maximum, and the stored 7 is dropped. With no channels
        // set the result is 0, so the step from 2500 to 0 gives the second signal.
        ref.load(QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "nope"}, {"ResultFreq", 7}}}}, err);
        QCOMPARE(ref.freqConfig()->typeKey(), QStringLiteral("freqmax"));
        QCOMPARE(ref.freq(), 0.0);
        QCOMPARE(changed.count(), 2);

        ref.load(QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "freqmin"}}}}, err);
        QCOMPARE(ref.freqConfig()->typeKey(), QStringLiteral("freqmin"));
        QVERIFY(err.isSuccess());
    }

    void testKindsJoinTheRegisteredOnes()
    {
        auto &family = HLPluginFamily<HLChannelsFreqPlugin>::instance();
        const TestFreqKind extra(QStringLiteral("testfreq"));
        const TestFreqKind shadow(QStringLiteral("freqmax"));
        family.add(extra);
        family.add(shadow);
        // A failing QCOMPARE returns from the function at once. Without the guard the family would
        // go on referring to two destroyed stack objects. It is declared after them, so it runs
        // before they are destroyed.
        auto restore = qScopeGuard([&] {
            family.remove(extra);
            family.remove(shadow);
        });
        // Three registered kinds plus two: the list also contains the one with the duplicate id.
        QCOMPARE(HLChannelsFreqPlugin::plugins().size(), 5);

        HLConfig cfg;
        AcqError err;
        // Made without a parent, so the test owns the configuration.
        std::unique_ptr<HLConfigChannelsFreq> added(
            HLChannelsFreqPlugin::configFromJson(&cfg, QJsonObject{{"TypeKey", "testfreq"}}, err));
        QCOMPARE(extra.made, 1);
        // A later kind with a registered id never takes its place.
        std::unique_ptr<HLConfigChannelsFreq> max(
            HLChannelsFreqPlugin::configFromJson(&cfg, QJsonObject{{"TypeKey", "freqmax"}}, err));
        QCOMPARE(shadow.made, 0);
        QCOMPARE(max->typeKey(), QStringLiteral("freqmax"));

        // Taken out again, the id is unknown: the default kind.
        restore.dismiss();
        // The guard is dismissed first because the removal happens here, ahead of the final
        // checks, and must not run twice.
        family.remove(extra);
        family.remove(shadow);
        std::unique_ptr<HLConfigChannelsFreq> gone(
            HLChannelsFreqPlugin::configFromJson(&cfg, QJsonObject{{"TypeKey", "testfreq"}}, err));
        QCOMPARE(extra.made, 1);
        QCOMPARE(gone->typeKey(), QStringLiteral("freqmax"));
        QCOMPARE(HLChannelsFreqPlugin::plugins().size(), 3);
    }

    void settingHeldConfigKeepsIt()
    {
        HLConfig cfg;
        HLConfigChannelsFreqRef ref(&cfg);
        auto *manual =
            static_cast<HLChannelsFreqManualConfig *>(HLChannelsFreqPlugin::find("manualfreq")->createConfig(&cfg));
        QCOMPARE(manual->resultFreq(), 10000.0);
        // The QPointer turns null once the object is deleted, which shows that setFreqConfig
        // destroys the replaced configuration at once.
        QPointer<HLConfigChannelsFreq> old(ref.freqConfig());
        ref.setFreqConfig(manual);
        QVERIFY(!old);
        // Setting the configuration already held must not run the delete-and-replace path, or
        // manual would dangle in the lines below.
        ref.setFreqConfig(manual);
        QCOMPARE(ref.freqConfig(), manual);
        QSignalSpy changed(&ref, &HLConfigChannelsFreqRef::freqChanged);
        manual->setManualFreq(20);
        // The repeated 20 is no change, so the count stays at 1.
        manual->setManualFreq(20);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ref.freq(), 20.0);
    }
};
AXW_TEST_CLASS(TestChannelFreqs)

#include "tst_chfreq.moc"
