/*
 * Checks how the appearance settings of indicators and groups load from JSON, fall back to
 * defaults, report changes and save again. The settings objects are built directly on a bare
 * HLConfig, with no document or widgets around them. Loading is fed with small JSON texts, some of
 * them incomplete or holding unknown ids, and the result is read back through the getters. Round
 * trips load the saved form into a second object and compare the two, while signal spies count how
 * often a setter reports a modification.
 */
#include "tests/common/axwtest.h"
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "tests/common/axwtestjson.h"

#include <QSignalSpy>

using AxwTest::parseJson;
using AxwTest::saved;

namespace {
const HLTimeDataProviderPlugin *provider(int index)
{
    // An index past the end gives a null pointer, so the switching test relies on at least three
    // allowed plugins.
    return HLConfigTimeDataPointView::allowedPlugins().value(index);
}
} // namespace

class TestIndicatorAppear : public QObject
{
    Q_OBJECT
private slots:
    void pointViewLoad_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("interpolationAllowed");
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<bool>("interpolation");
        QTest::addColumn<qint64>("refreshMs");
        QTest::newRow("empty") << QByteArray("{}") << true << "dp_interval_endval" << false << qint64(1000);
        // The interpolation flag is stored under the unknown provider, so it is dropped with it:
        // the default provider comes up with interpolation off despite "En": true.
        QTest::newRow("unknown provider")
            << QByteArray("{\"DataViewMode\": {\"TypeKey\": \"dp_nothing\", \"Interpolation\": {\"En\": true}}}")
            << true << "dp_interval_endval" << false << qint64(1000);
        QTest::newRow("start value")
            << QByteArray("{\"DataViewMode\": {\"TypeKey\": \"dp_interval_startval\", \"Interpolation\": {\"En\": true}}}")
            << true << "dp_interval_startval" << true << qint64(1000);
        // Same JSON as the row above, but the view is built with interpolation disallowed, which
        // overrides the stored true.
        QTest::newRow("led keeps interpolation off")
            << QByteArray("{\"DataViewMode\": {\"TypeKey\": \"dp_interval_startval\", \"Interpolation\": {\"En\": true}}}")
            << false << "dp_interval_startval" << false << qint64(100);
    }

    void pointViewLoad()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, interpolationAllowed);
        QFETCH(QString, typeId);
        QFETCH(bool, interpolation);
        QFETCH(qint64, refreshMs);
        HLConfig root;
        HLConfigTimeDataPointView view(&root, interpolationAllowed, interpolationAllowed ? 1000 : 100);
        // Set 5 ms first, so that the expected 1000 or 100 ms shows load() putting a missing
        // interval back to the constructor's default instead of keeping the previous value.
        view.rtRefreshInterval()->setLenValue(HLRelTime::fromMs(5).fractCnt());
        AcqError err;
        view.load(parseJson(json), err);
        QVERIFY(view.providerPlugin());
        QCOMPARE(view.providerPlugin()->typeId(), typeId);
        QCOMPARE(view.interpolationEnabled(), interpolation);
        QCOMPARE(view.rtRefreshInterval()->lenValue().fractCnt(), HLRelTime::fromMs(refreshMs).fractCnt());
        QCOMPARE(view.rtRefreshInterval()->lenTimeUnit().id(), Acq::Units::Time::ms().id());

        // The default of 7 differs from the saved interval, so the comparison only holds if the
        // interval is really read from the JSON.
        HLConfigTimeDataPointView again(&root, interpolationAllowed, 7);
        again.load(saved(view), err);
        QCOMPARE(saved(again), saved(view));
    }

    void pointViewSwitch()
    {
        HLConfig root;
        HLConfigTimeDataPointView view(&root, true, 1000);
        QSignalSpy spy(&view, &HLStoredObject::modified);
        view.setInterpolationEnabled(true);
        QCOMPARE(spy.count(), 1);
        // A new view already uses the first allowed plugin, so setting it again must not emit
        // modified; the count stays at 1.
        view.setProviderPlugin(provider(0));
        QCOMPARE(spy.count(), 1);
        view.setProviderPlugin(provider(1));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(view.providerPlugin(), provider(1));
        // The flag set under the first provider carries over to the second.
        QVERIFY(view.interpolationEnabled());

        HLConfigTimeDataPointView led(&root, false, 100);
        QSignalSpy ledSpy(&led, &HLStoredObject::modified);
        // With interpolation disallowed the request is ignored silently, and a later change of
        // provider must not bring it in, neither in the view nor in the provider's own config.
        led.setInterpolationEnabled(true);
        QCOMPARE(ledSpy.count(), 0);
        led.setProviderPlugin(provider(2));
        QVERIFY(!led.interpolationEnabled());
        QVERIFY(!led.providerConfig()->interpolationEn());
    }

    void indicatorStyleSheet()
    {
        HLConfig root;
        HLConfigTextValueIndicatorAppear appear(&root);
        QFont f("Arial");
        f.setPointSize(9);
        HLConfigFont font;
        font.setQtFont(f);
        appear.textStyle()->setFont(font);
        QCOMPARE(appear.styleSheet(),
                 QString("background-color: #ffffff;color: #000000; font: 400 normal 9pt \"Arial\";"));
        // A visible border adds nothing to the sheet; a hidden one inserts "border: none;" between
        // the background and the text colour.
        appear.border()->setVisible(false);
        QCOMPARE(appear.styleSheet(),
                 QString("background-color: #ffffff;border: none;color: #000000; font: 400 normal 9pt \"Arial\";"));
        HLConfigTextValueIndicatorAppear again(&root);
        AcqError err;
        again.load(saved(appear), err);
        QCOMPARE(again.styleSheet(), appear.styleSheet());
    }

    void groupAppear()
    {
        HLConfig root;
        HLConfigVisGroupAppear group(&root);
        AcqError err;
        // "inside" is not a known id (the valid one is "ovpos_inside"), so the position falls back
        // to over(), while the alignment next to it is still read.
        group.load(parseJson("{\"Title\": {\"BorderRelPos\": \"inside\", \"hAlignment\": \"halign_right\"}}"), err);
        QVERIFY(group.border()->isVisible());
        QVERIFY(!group.background()->isEnabled());
        QCOMPARE(&group.title()->overlayPosition(), &HLConfigVisGroupTitleOverlayPositions::over());
        QCOMPARE(&group.title()->horizontalAlignment(), &HLConfigHorizontalAlignments::right());
        group.load(parseJson("{\"Title\": {\"BorderRelPos\": \"ovpos_inside\", \"IsVisible\": false}}"), err);
        QCOMPARE(&group.title()->overlayPosition(), &HLConfigVisGroupTitleOverlayPositions::inside());
        QVERIFY(!group.title()->isVisible());

        // Created after both loads, so it counts only the colour change, which must travel from
        // the nested text style up to the group as a single signal.
        QSignalSpy spy(&group, &HLStoredObject::modified);
        group.title()->textStyle()->setColor(HLConfigColor(QColor(Qt::red)));
        QCOMPARE(spy.count(), 1);
        HLConfigVisGroupAppear again(&root);
        again.load(saved(group), err);
        QCOMPARE(saved(again), saved(group));
    }
};
AXW_TEST_CLASS(TestIndicatorAppear)

#include "tst_indicatorappear.moc"
