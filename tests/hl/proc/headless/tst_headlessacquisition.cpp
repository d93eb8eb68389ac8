// An MBX310 acquisition on the simulated rig with nothing but the engine, the folders up to hl/proc: the
// registered MBX310 kind in a configuration, the execution scheme's device sources, the device context with its
// receiver, and an FFT of a channel. The program is a QCoreApplication built without Qt Widgets; the test
// hl_proc_HeadlessLink checks its libraries.
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxresolver.h"
#include "acq/mbx/acqmbxservice.h"
#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/dsp/hlfftplan.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/proc/hlfftframeaccumulator.h"
#include "hl/proc/hlprocregistration.h"
#include "platform/hwsim/hwsimrig.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Acq;

namespace {

// Channel 0 constant, channel 2 a sine of 125 Hz: with 1000 Hz per channel and frames of 256 points it lies on
// bin 32 of the spectrum.
const char *const rigJson = R"({
  "servers": [
    { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
      "crates": [
        { "serial": "CRH", "type": 30, "interface": "usb",
          "modules": [
            { "slot": 2, "type": "MBX310", "serial": "310-H",
              "channels": [
                { "channel": 0, "type": "const", "value": 1.5 },
                { "channel": 1, "type": "const", "value": -2.0 },
                { "channel": 2, "type": "sine", "amplitude": 3.0, "frequency": 125.0 }
              ] } ] } ] } ]
})";

constexpr int frameSize = 256;
// A bin is 1000 / 256 = 3.90625 Hz wide, and 32 * 3.90625 = 125 Hz.
constexpr int sineBin = 32;

// The device sources of the configuration's devices, from device contexts over the rig's modules.
class HeadlessScheme final : public HLExecScheme
{
public:
    QSharedPointer<Device> device;
    HLErrorStdTracker errors;
    // Declared last, so the contexts are destroyed first, while the error tracker they point to
    // and the device still exist.
    std::vector<std::unique_ptr<HLExecDeviceCtx>> contexts;

    bool createDeviceCtx(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *deviceConfig) override
    {
        auto *config = const_cast<HLConfigDevice *>(static_cast<const HLConfigDevice *>(deviceConfig));
        contexts.push_back(std::make_unique<HLExecDeviceCtx>(config, &errors, nullptr));
        // The device is handed over before init, whose result decides whether the scheme gets this
        // context.
        contexts.back()->setDevice(device);
        AcqError err;
        contexts.back()->init(err);
        return err.isSuccess();
    }
    // Ignores the configuration passed in and uses the newest context, so it suits a single device
    // and needs createDeviceCtx to have run before.
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return contexts.back()->adcSource();
    }
    QObject *execUi() override { return nullptr; }
    QList<HLExecDeviceCtx *> contextList() const
    {
        QList<HLExecDeviceCtx *> list;
        for (const auto &c : contexts)
            list << c.get();
        return list;
    }

protected:
    void onCreateFinished(const QSharedPointer<HLExecSchemeCreateCtx> &, HLConfig *) override {}
};

// The constant channel's values, and the sine channel's spectra.
class Consumer final : public HLChannelDataConsumer
{
public:
    explicit Consumer(HLFFTPlan *plan)
        : fft(plan, 1000.0 / frameSize)
    {}
    // Key 0 is the constant channel; other keys go to the FFT, so just one further channel may be
    // connected or their samples would mix in one frame. addData returns null as long as it has no
    // spectrum to give.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override
    {
        const auto &analog = static_cast<const HLChannelAnalogData &>(*block);
        if (key.index() == 0)
            constant += analog.samples();
        else if (auto spectrum = fft.addData(analog))
            spectra << spectrum;
    }
    // Counts channel 0 alone, so a break that reaches both channels is counted once.
    void processSegmentBreak(const HLMapIndex &key) override { breaks += key.index() == 0 ? 1 : 0; }

    HLFFTFrameAccumulator fft;
    QVector<double> constant;
    QList<QSharedPointer<const HLChannelSpectrumData>> spectra;
    int breaks = 0;
};

} // namespace

// Takes one acquisition from the server lookup to the checked samples. QtTest runs initTestCase
// first, which puts the simulated rig and the registrations in place that the test function looks
// up.
class TestHeadlessAcquisition : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Redirects the standard paths to test locations, so the run leaves the user's own
        // settings and data alone.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(!QCoreApplication::instance()->inherits("QGuiApplication"));
        hlConfigRegister();
        hlExecRegister();
        hlProcRegister();
        QString error;
        QVERIFY2(HwSim::loadRigJson(QByteArray(rigJson), &error), qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
    }

    void mbx310Acquisition()
    {
        // value(0) gives a null pointer for an empty list, which the next check reports.
        QSharedPointer<MBXService> server = MBXResolver::instance()->servers().value(0);
        QVERIFY(server);
        AcqError err;
        server->refreshCrates(err);
        QSharedPointer<MBXCrate> crate = server->crateBySerial(QStringLiteral("CRH"), DeviceInterfaces::unknown());
        QVERIFY(crate);
        crate->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        // The script: the MBX310 with three channels at 3 kHz, 1 kHz per channel.
        const HLDevicePlugin *kind = HLPluginFamily<HLDevicePlugin>::instance().find(QStringLiteral("MBX310"));
        QVERIFY(kind);
        HLConfig root;
        HLConfigDevice *config = HLConfigDevicesCtl::fromRoot(&root)->addDevice(
            kind,
            new DeviceRef(MBX310Info(QStringLiteral("310-H")), DeviceInterfaces::usb(),
                          DeviceRefMethods::serialNumber()),
            err);
        QVERIFY2(config, qPrintable(err.text()));
        // The casts hold because the device was added with the MBX310 kind; another kind would
        // need another configuration type.
        MBX310AdcConfig *adc = static_cast<MBX310Config *>(config->devConfig().data())->mbx310AdcConfig();
        // Channel 1 has no consumer but still takes its share of the rate. With two channels at
        // 1500 Hz each, the sine would fall at bin 21.3 instead of 32.
        for (int ch = 0; ch < 3; ++ch) {
            adc->adcSetChEnabled(ch, true);
            adc->adcSetChRangeNum(ch, 0);
        }
        adc->adcSetFreq(3000);

        HLConfigMathWindow window(nullptr);
        // The lookup result is dereferenced directly, so the window name must be a registered one.
        window.setType(*findEnumValue(QStringLiteral("win_hanning"), HLConfigMathWindowTypes::all()));
        HLFFTPlan plan(window, frameSize);
        QVERIFY2(plan.isValid(), qPrintable(plan.error().text()));
        // The consumer's accumulator keeps to this plan, so the plan is declared first and
        // outlives it.
        Consumer consumer(&plan);

        {
            // The inner scope destroys the scheme and its device contexts before the crate is
            // closed, while the consumer and the configuration still exist.
            HeadlessScheme scheme;
            // Must be set before create(), because createDeviceCtx passes it on to the context.
            // Slot 2 is where the rig has its module.
            scheme.device = crate->module(2);
            QVERIFY(qSharedPointerObjectCast<MBX310>(scheme.device));
            auto ctx = QSharedPointer<HLExecSchemeCreateCtx>::create();
            scheme.create(&root, HLExecModes::devAcq(), ctx);
            QCOMPARE(scheme.contexts.size(), size_t(1));
            QCOMPARE(scheme.contexts.front()->state(), HLExecDeviceCtx::Ready);
            const QList<HLConfigChannelAdc *> channels = config->channelsOf<HLConfigChannelAdc>();
            // The map index given here comes back as the key in processData, so 0 leads to the
            // constant values and 2 to the FFT. Both are connected before the start.
            QVERIFY(scheme.connectChannelConsumer(ctx, channels.at(0), HLMapIndex(0), &consumer));
            QVERIFY(scheme.connectChannelConsumer(ctx, channels.at(2), HLMapIndex(2), &consumer));

            HLExecDeviceCtx::startAll(scheme.contextList(), {});
            // Runs the event loop while it waits, and goes on as soon as three spectra have
            // arrived.
            QTRY_VERIFY_WITH_TIMEOUT(consumer.spectra.size() >= 3, 60000);
            HLExecDeviceCtx::stopAll(scheme.contextList());
            // The segment break shows that the stop has reached the consumer; errors are read only
            // after it, so those raised while stopping count too.
            QTRY_VERIFY_WITH_TIMEOUT(consumer.breaks > 0, 60000);
            QVERIFY2(scheme.errors.error().isSuccess(), qPrintable(scheme.errors.error().text()));
        }
        crate->close();

        // Without this check the loop below would pass on an empty list.
        QVERIFY(!consumer.constant.isEmpty());
        for (double v : qAsConst(consumer.constant))
            QVERIFY2(std::abs(v - 1.5) < 0.01, qPrintable(QString::number(v)));
        for (const auto &spectrum : qAsConst(consumer.spectra)) {
            const QVector<double> &amp = spectrum->amplitudes();
            // A real signal of 256 points has 256 / 2 + 1 = 129 bins, from zero to half the sample
            // rate.
            QCOMPARE(amp.size(), frameSize / 2 + 1);
            QCOMPARE(int(std::max_element(amp.begin(), amp.end()) - amp.begin()), sineBin);
            // The spectrum has to make up for the window: a Hann window alone halves a sine's
            // peak, which would give 1.5 here instead of 3.0.
            QVERIFY2(std::abs(amp.at(sineBin) - 3.0) < 0.1, qPrintable(QString::number(amp.at(sineBin))));
        }
    }
};

// Creates a QCoreApplication, which the check in initTestCase relies on.
QTEST_GUILESS_MAIN(TestHeadlessAcquisition)
#include "tst_headlessacquisition.moc"
