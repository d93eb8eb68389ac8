#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestchannels.h"

#include <QJsonObject>
#include <QPointer>

class TestChannelFreqs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    void maxAndMinFollowChannels()
    {
        TstChGraph g;
        TstChSource *d = g.source(g.dev, QStringLiteral("d"));
        TstChannel *slow =
            d->add(QStringLiteral("slow"), HLConfigChannelDirections::input(), HLChannelDataTypes::analog(), 1.0 / 250);
        TstChannel *fast = d->add(QStringLiteral("fast"), HLConfigChannelDirections::input(),
                                  HLChannelDataTypes::analog(), 1.0 / 1000);
        d->add(QStringLiteral("evt"), HLConfigChannelDirections::input(), HLChannelDataTypes::events(), -1);
        HLConfigChannelsRefDynamicList ref(g.ctl->enabledChannelsRef());

        HLConfigChannelsFreqRef maxRef(&g.cfg);
        QCOMPARE(maxRef.freqConfig()->typeKey(), QStringLiteral("freqmax"));
        QSignalSpy maxChanged(&maxRef, &HLConfigChannelsFreqRef::freqChanged);
        maxRef.setChannelsRef(&ref);
        QCOMPARE(maxRef.freq(), 1000.0);
        HLChannelsFreqMinConfig minCfg(&g.cfg);
        minCfg.setChannelsRef(&ref);
        QCOMPARE(minCfg.resultFreq(), 250.0);

        // The channel that set the maximum leaves; a step change recomputes; an equal result says nothing.
        fast->setEnabled(false);
        QCOMPARE(maxRef.freq(), 250.0);
        slow->descr.setDx(1.0 / 500);
        QCOMPARE(maxRef.freq(), 500.0);
        const int n = maxChanged.count();
        slow->descr.setDx(1.0 / 500);
        QCOMPARE(maxChanged.count(), n);

        // Without channels both give 0.
        HLChannelsFreqMaxConfig empty(&g.cfg);
        QSignalSpy emptyChanged(&empty, &HLConfigChannelsFreq::resultFreqChanged);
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
        QCOMPARE(changed.count(), 1);
        QJsonObject out;
        ref.save(out);
        QCOMPARE(out, (QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "manualfreq"}, {"ResultFreq", 2500}}}}));

        ref.load(QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "nope"}, {"ResultFreq", 7}}}}, err);
        QCOMPARE(ref.freqConfig()->typeKey(), QStringLiteral("freqmax"));
        QCOMPARE(ref.freq(), 0.0);
        QCOMPARE(changed.count(), 2);

        ref.load(QJsonObject{{"FreqConfig", QJsonObject{{"TypeKey", "freqmin"}}}}, err);
        QCOMPARE(ref.freqConfig()->typeKey(), QStringLiteral("freqmin"));
        QVERIFY(err.isSuccess());
    }

    void settingHeldConfigKeepsIt()
    {
        HLConfig cfg;
        HLConfigChannelsFreqRef ref(&cfg);
        auto *manual =
            static_cast<HLChannelsFreqManualConfig *>(HLChannelsFreqManualPlugin::instance().createConfig(&cfg));
        QCOMPARE(manual->resultFreq(), 10000.0);
        QPointer<HLConfigChannelsFreq> old(ref.freqConfig());
        ref.setFreqConfig(manual);
        QVERIFY(!old);
        ref.setFreqConfig(manual);
        QCOMPARE(ref.freqConfig(), manual);
        QSignalSpy changed(&ref, &HLConfigChannelsFreqRef::freqChanged);
        manual->setManualFreq(20);
        manual->setManualFreq(20);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ref.freq(), 20.0);
    }
};
AXW_TEST_CLASS(TestChannelFreqs)

#include "tst_chfreq.moc"
