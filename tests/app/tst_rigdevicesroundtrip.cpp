#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "app/axwexperimentconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/exec/devices/hldevicenetworkbrowser.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "tests/app/apprigdetect.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

// What identifies a configured device to the user and to the devices monitor.
struct DeviceFacts
{
    QString kind, refType, type, mod, iface, text, key;

    explicit DeviceFacts(const HLConfigDevice *device)
        : kind(device->plugin()->typeId())
        , refType(device->ref()->refType())
        , type(device->ref()->devInfo().typeInfo() ? device->ref()->devInfo().typeInfo()->typeName() : QString())
        , mod(device->ref()->devInfo().modificationName())
        , iface(device->ref()->iface().id())
        , text(device->ref()->displayText())
        , key(device->ref()->key())
    {}
    QString toString() const
    {
        return QStringList{kind, refType, type, mod, iface, text, key}.join(QLatin1String(" | "));
    }
};

QStringList factsOf(const AXWExperimentConfig &doc)
{
    QStringList facts;
    for (const HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(doc.config())->allDevices())
        facts << DeviceFacts(device).toString();
    return facts;
}

QByteArray devicesPart(const QByteArray &doc)
{
    const QJsonObject body = QJsonDocument::fromJson(doc).object().value(AXWExperimentConfig::rootKey()).toObject();
    return QJsonDocument(body.value(HLConfig::moduleDevices()).toObject()).toJson(QJsonDocument::Indented);
}

// The first line where two texts differ, with the lines around it; empty when they are equal.
QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QStringList a = QString::fromUtf8(actual).split(QLatin1Char('\n'));
    const QStringList e = QString::fromUtf8(expected).split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) == e.value(i))
            continue;
        const int from = std::max(0, i - 6);
        return QStringLiteral("line %1\nexpected:\n%2\nactual:\n%3")
            .arg(i + 1)
            .arg(e.mid(from, i - from + 3).join(QLatin1Char('\n')), a.mid(from, i - from + 3).join(QLatin1Char('\n')));
    }
    return QString();
}

} // namespace

// Every device the demo rig offers, taken from the devices monitor's list as the configurator's detected list takes
// it, survives a script document's save, a load from the stored text and a second save unchanged, and the loaded
// reference still finds its device.
class AppRigDevicesRoundTrip : public QObject
{
    Q_OBJECT

    HLDeviceNetworkBrowser m_browser;
    HLDeviceStateList m_states;

private slots:
    void initTestCase()
    {
        HwSimTest::freshRig();
        m_browser.start();
        // The network devices are listed once their announcements were seen.
        m_states = AppTest::detectDemoRig();
        const QStringList texts = AppTest::entryTexts(m_states);
        const QString missing = AppTest::missingDemoRigEntry(texts);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 not in: %2").arg(missing, texts.join(QLatin1String("; ")))));
    }

    void cleanupTestCase()
    {
        m_states.clear();
        m_browser.stopRequest();
        QVERIFY(m_browser.stopWait(60000));
    }

    void everyDetectedDeviceSurvivesSaveAndLoad_data()
    {
        QTest::addColumn<int>("index");
        const QStringList texts = AppTest::entryTexts(m_states);
        for (int i = 0; i < m_states.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(i).arg(texts.at(i)))) << i;
    }
    void everyDetectedDeviceSurvivesSaveAndLoad()
    {
        QFETCH(int, index);
        const QSharedPointer<HLDeviceState> state = m_states.at(index);
        const Acq::DeviceRef *detected = state->reference();
        const HLDevicePlugin *plugin = HLDevicePlugin::findByRef(detected);
        QVERIFY2(plugin, qPrintable(detected->displayText()));

        // The device with the devices above it, each as the detected list adds it (the local server is implied).
        AXWExperimentConfig doc;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(doc.config());
        AcqError addErr;
        HLConfigDevice *added = AppTest::addDetectedChain(devices, detected, addErr);
        QVERIFY2(addErr.isSuccess(), qPrintable(addErr.text()));
        if (!added) {
            QVERIFY2(!detected->parentRef(), "a device below a server must be configurable");
            // The local default server is implied by its crates, never configured alone.
            QCOMPARE(plugin->typeId(), QStringLiteral("mbxd"));
            return;
        }
        QCOMPARE(added->plugin(), plugin);

        const QByteArray first = doc.toJson();
        AXWExperimentConfig loaded;
        AcqError err;
        loaded.parse(first, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(factsOf(loaded), factsOf(doc));
        const QByteArray second = loaded.toJson();
        const QString diff = firstDifference(devicesPart(second), devicesPart(first));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(second, first);

        // The loaded reference names the detected device again, so the run can open it.
        HLConfigDevice *back = HLConfigDevicesCtl::fromRoot(loaded.config())->findDevice(*added->ref());
        QVERIFY(back);
        QCOMPARE(back->ref()->displayText(), added->ref()->displayText());
        if (state->device())
            QVERIFY2(back->ref()->deviceMatch(state->device().data()) != Acq::DeviceRef::NoMatch,
                     qPrintable(back->ref()->displayText()));
    }
};

AXW_TEST_CLASS(AppRigDevicesRoundTrip)

#include "tst_rigdevicesroundtrip.moc"
