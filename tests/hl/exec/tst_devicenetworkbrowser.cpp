/*
 * Checks that the network browser of the device layer starts the browser of each resolver once and
 * passes browse errors on to an error tracker. A fake resolver owns a browser whose thread reports
 * one error and then idles until stopped; plugin kinds pointing to that resolver, or to none, are
 * put into the shared plugin family for the test. Errors are watched through signal spies on the
 * background indication and on a replacement tracker.
 */
#include "acq/devices/acqdevicenetworkbrowser.h"
#include "acq/devices/acqdevicesresolver.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/devices/hldevicenetworkbrowser.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace {

// Reports one error when browsing starts, then runs until asked to stop.
class ErrorBrowser : public Acq::DeviceNetworkBrowser
{
public:
    // Stopping here, and not in the base destructor, keeps this class whole while the browse
    // thread may still be in browseProcess().
    ~ErrorBrowser() override { stop(); }

    // Atomic because the browse thread increments it while the test's thread reads it.
    std::atomic<int> starts{0};

protected:
    void browseProcess() override
    {
        ++starts;
        reportError(TestModel::testError(-41, QStringLiteral("no network")), QStringLiteral("Browsing failed"));
        // The flag is polled every 5 ms, so a stop request is noticed within about that time.
        while (!isStopRequested())
            QThread::msleep(5);
    }
};

class BrowsingResolver : public Acq::DevicesResolver
{
public:
    Acq::DeviceNetworkBrowser *netBrowser() override { return &browser; }
    Acq::DeviceList getDevList(const Acq::DeviceRefList &, int) override { return Acq::DeviceList(); }

    ErrorBrowser browser;
};

// A device kind of the test model found through the given resolver.
class ResolvedKind final : public HLDevicePlugin
{
public:
    ResolvedKind(const QString &id, Acq::DevicesResolver *resolver)
        : m_id(id)
        , m_resolver(resolver)
    {}
    QString typeId() const override { return m_id; }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TestModel::TypeInfo::m1(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    Acq::DevicesResolver *devicesResolver() const override { return m_resolver; }
    Acq::DeviceConfig *createDeviceConfig() const override { return nullptr; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return nullptr; }

private:
    QString m_id;
    Acq::DevicesResolver *m_resolver;
};

} // namespace

class TestDeviceNetworkBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Kinds sharing a resolver start its browser once; its errors reach the background-errors view with the
    // browser's message; stopping ends the browse thread.
    void sharedResolverStartsOnceAndReportsErrors()
    {
        BrowsingResolver resolver;
        ResolvedKind first(QStringLiteral("NETDEV1"), &resolver), second(QStringLiteral("NETDEV2"), &resolver);
        // A kind without a resolver stands between the two that share one, so the walk over the
        // family has to pass over a null.
        ResolvedKind none(QStringLiteral("LOCALDEV"), nullptr);
        auto &family = HLPluginFamily<HLDevicePlugin>::instance();
        for (const HLDevicePlugin *kind : {&first, &none, &second})
            family.add(*kind);
        // The spy exists before start(), so an error reported at once is not missed.
        QSignalSpy shown(HLErrorIndication::bgIndication(), &HLErrorIndication::error);

        HLDeviceNetworkBrowser browser;
        browser.start();
        QCOMPARE(browser.browsers().count(&resolver.browser), 1);
        // The error is raised on the browse thread, so its arrival is waited for and not checked
        // at once.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        const auto err = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
        QCOMPARE(err->message(), QStringLiteral("Browsing failed"));
        QCOMPARE(err->error().code(), -41);
        QCOMPARE(resolver.browser.starts.load(), 1);

        // stopRequest() asks and stopWait() waits for the end, so isStarted() can be checked
        // straight after.
        browser.stopRequest();
        browser.stopWait();
        QVERIFY(!resolver.browser.isStarted());
        // The kinds are locals, and the family must not keep pointers to them past this function.
        for (const HLDevicePlugin *kind : {&first, &none, &second})
            family.remove(*kind);
    }

    // Another tracker gets the errors; a null one hands them back to the background-errors view.
    void errorTrackerCanBeReplaced()
    {
        HLDeviceNetworkBrowser browser;
        HLErrorStdTracker other;
        QSignalSpy shown(HLErrorIndication::bgIndication(), &HLErrorIndication::error);
        QSignalSpy toOther(&other, &HLErrorStdTracker::errorOccured);

        browser.setErrorTracker(&other);
        // onError() is called directly without start(), so no browse thread takes part and each
        // tracker gets exactly one error.
        browser.onError(TestModel::testError(-1), QStringLiteral("first"));
        browser.setErrorTracker(nullptr);
        browser.onError(TestModel::testError(-2), QStringLiteral("second"));

        QCOMPARE(toOther.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        // The one shown error being the second proves that the first went to the other tracker
        // alone.
        QCOMPARE(shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>()->message(),
                 QStringLiteral("second"));
    }
};

AXW_TEST_CLASS(TestDeviceNetworkBrowser)

#include "tst_devicenetworkbrowser.moc"
