// The U780 configuration widget (all tabs) in a devices panel: one "HW Avg" change on channel 1, its undo and its
// redo, each run until the event loop is idle, against the bare change (the averaging count written and the
// device configuration updated); the counter "refreshes" is the number of whole-table refreshes per step. Also the
// widget's construction with its first refresh. Targets: under 30 ms per step, under 150 ms per construction.
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780typeinfo.h"
#include "app/axwregistration.h"
#include "bench/benchdevicepanel.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/z780/z780adcconfigwidget.h"
#include "hl/devui/z780/z780configwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "tests/common/axwtestpagescontrol.h"

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A configuration under the tracker with the demo rig's U780, all 32 channels enabled.
struct Rig
{
    Rig()
    {
        tracker->setConfig(&root);
        pages.devices = &panel;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
        panel.setup(devices, true);
        const Acq::DeviceTypeInfo &type = Acq::U780TypeInfo::defaultTypeInfo();
        AcqError err;
        device =
            devices->addDevice(HLDevicePlugin::Family::instance().find(type.typeName()),
                               new Acq::DeviceRef(Acq::z780Info(&type, QStringLiteral("4T123456")),
                                                  Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber()),
                               err);
        if (!device)
            return;
        config = qobject_cast<Acq::z780Config *>(device->devConfig().data());
        for (int ch = 0; ch < 32; ++ch)
            config->z780Adc()->adcSetChEnabled(ch, true);
        config->update();
    }
    ~Rig() { tracker->clear(); }

    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    HLConfig root;
    AxwTest::PagesControl pages;
    BenchDevicePanel panel;
    HLConfigDevice *device = nullptr;
    Acq::z780Config *config = nullptr;
};

void BM_Z780AvgOp(benchmark::State &state)
{
    Rig rig;
    if (!rig.device) {
        state.SkipWithError("no U780");
        return;
    }
    rig.panel.selectDevice(rig.device);
    auto *widget = qobject_cast<Z780ConfigWidget *>(rig.panel.currentDeviceWidget());
    Z780AdcChannelsModel *model = widget->adcPage()->channelsModel();
    const int rows = model->rowCount();
    qint64 refreshes = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &top, const QModelIndex &bottom) {
        if (top.row() == 0 && bottom.row() == rows - 1)
            ++refreshes;
    });
    qint64 steps = 0;
    qint64 counted = 0;
    for (auto _ : state) {
        const qint64 before = refreshes;
        auto *row = qobject_cast<Z780AdcChannelUI *>(model->channelUI(0));
        rig.tracker->execute(new Z780AdcConfigOpSetChannelAvgCnt(row, 8));
        QCoreApplication::processEvents();
        rig.tracker->undo();
        QCoreApplication::processEvents();
        rig.tracker->redo();
        QCoreApplication::processEvents();
        steps += 3;
        counted += refreshes - before;
        state.PauseTiming();
        rig.tracker->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["refreshes"] = benchmark::Counter(steps ? double(counted) / double(steps) : 0.0);
    // Seconds per step (of the three in an iteration).
    state.counters["per_step"] =
        benchmark::Counter(3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bare change the step above wraps.
void BM_Z780AvgBare(benchmark::State &state)
{
    Rig rig;
    if (!rig.device) {
        state.SkipWithError("no U780");
        return;
    }
    int avg = 1;
    for (auto _ : state) {
        avg = avg == 1 ? 8 : 1;
        rig.config->z780Adc()->adcSetChAvg(0, avg);
        rig.config->update();
    }
}

void BM_Z780WidgetBuild(benchmark::State &state)
{
    Rig rig;
    if (!rig.device) {
        state.SkipWithError("no U780");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<HLDeviceConfigWidget> widget(HLDeviceConfigWidget::create(rig.device, true));
        widget->uiUpdate();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(widget.get());
    }
}

} // namespace

BENCHMARK(BM_Z780AvgOp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Z780AvgBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Z780WidgetBuild)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
