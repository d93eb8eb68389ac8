// The MBX310 ADC page in a devices panel: one channel-mode change on the 32-row table (channel 1 to Diff., which
// disables channel 17), its undo and its redo, each run until the event loop is idle; the counter "refreshes" is
// the number of whole-table refreshes per step. Target: under 20 ms per step.
// The MBX380 ADC page: a frame size typed as a duration, its undo and its redo, each run until idle, against the
// bare change (the setter and the configuration's update): "ratio" is a step's time over the bare change's,
// "refreshes" the page's whole-table refreshes per step.
// Target: under 20 ms per step.
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "app/axwregistration.h"
#include "bench/benchdevicepanel.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/mbx380/mbx380configwidget.h"
#include "hl/devui/mbxadc/mbx310configwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestpagescontrol.h"

#include <QElapsedTimer>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A script with a crate module in slot 1, on a devices page of its own.
struct BenchCrateModule
{
    BenchCrateModule(const QString &model, const QString &serial)
    {
        tracker->setConfig(&root);
        devices = HLConfigDevicesCtl::fromRoot(&root);
        pages.devices = &panel;
        panel.setup(devices, true);
        AcqError err;
        devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
        devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
        module = devices->addDevice(TstMbx::plugin(model), TstMbx::moduleRef("C1", 1, serial), err);
    }

    HLConfig root;
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    HLConfigDevicesCtl *devices = nullptr;
    AxwTest::PagesControl pages;
    BenchDevicePanel panel;
    HLConfigDevice *module = nullptr;
};

void BM_Mbx310ChannelModeOp(benchmark::State &state)
{
    BenchCrateModule script("MBX310", "310-1");
    HLConfigModificationTracker *tracker = script.tracker;
    BenchDevicePanel &panel = script.panel;
    HLConfigDevice *module = script.module;
    if (!module) {
        state.SkipWithError("no MBX310");
        return;
    }
    auto *adc = qobject_cast<Acq::DevAdcStdSeq32Config *>(module->devConfig()->adcConfig());
    for (int ch = 0; ch < 32; ++ch)
        adc->adcSetChEnabled(ch, true);
    module->devConfig()->update();
    panel.selectDevice(module);
    auto *widget = qobject_cast<MBX310ConfigWidget *>(panel.currentDeviceWidget());
    HLAdcStdSeq32ChannelsModel *model = widget->adcPage()->channelsModel();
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
        auto *row = qobject_cast<HLAdcStdSeq32ChannelUI *>(model->channelUI(0));
        tracker->execute(new HLAdcStdSeq32ChannelOpSetMode(row, Acq::DevAdcStdSeq32Config::AdcChModeDiff));
        QCoreApplication::processEvents();
        tracker->undo();
        QCoreApplication::processEvents();
        tracker->redo();
        QCoreApplication::processEvents();
        steps += 3;
        counted += refreshes - before;
        state.PauseTiming();
        tracker->undo();
        adc->adcSetChEnabled(16, true);
        module->devConfig()->update();
        model->updateAllData();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    tracker->clear();
    state.counters["refreshes"] = benchmark::Counter(steps ? double(counted) / double(steps) : 0.0);
    // Seconds per step (of the three in an iteration).
    state.counters["per_step"] =
        benchmark::Counter(3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Mbx310ChannelModeOp)->Unit(benchmark::kMillisecond);

namespace {

void BM_Mbx380FrameDurationOp(benchmark::State &state)
{
    BenchCrateModule script("MBX380", "380-1");
    HLConfigModificationTracker *tracker = script.tracker;
    BenchDevicePanel &panel = script.panel;
    HLConfigDevice *module = script.module;
    if (!module) {
        state.SkipWithError("no MBX380");
        return;
    }
    auto *adc = qobject_cast<Acq::MBX380AdcConfig *>(module->devConfig()->adcConfig());
    adc->adcSetChEnabled(0, true);
    adc->adcSetChEnabled(1, true);
    module->devConfig()->update();
    panel.selectDevice(module);
    auto *widget = qobject_cast<MBX380ConfigWidget *>(panel.currentDeviceWidget());
    HLMultiUnitValueEdit *duration = widget->adcPage()->frameDurationEdit();
    QAbstractItemModel *model = widget->adcPage()->channelsModel();
    qint64 refreshes = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &top, const QModelIndex &bottom) {
        if (top.row() == 0 && bottom.row() == model->rowCount() - 1)
            ++refreshes;
    });
    qint64 counted = 0;
    qint64 bareNs = 0;
    qint64 stepNs = 0;
    qint64 steps = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        const qint64 before = refreshes;
        QElapsedTimer stepTimer;
        stepTimer.start();
        // 1 ms and 2 ms in turn, typed in the edit's unit.
        const double seconds = (steps / 3) % 2 ? 0.002 : 0.001;
        const int position = tracker->position();
        duration->valueBox()->setValue(seconds / duration->unit()->multiplier());
        QCoreApplication::processEvents();
        if (tracker->position() != position + 1) {
            state.SkipWithError("the typed duration made no edit");
            break;
        }
        tracker->undo();
        QCoreApplication::processEvents();
        tracker->redo();
        QCoreApplication::processEvents();
        steps += 3;
        stepNs += stepTimer.nsecsElapsed();
        counted += refreshes - before;
        state.PauseTiming();
        const int size = adc->frameSize();
        timer.start();
        adc->adcSetFrameSize(size + 1);
        module->devConfig()->update();
        adc->adcSetFrameSize(size);
        module->devConfig()->update();
        bareNs += timer.nsecsElapsed() / 2;
        state.ResumeTiming();
    }
    tracker->clear();
    state.counters["refreshes"] = benchmark::Counter(steps ? double(counted) / double(steps) : 0.0);
    state.counters["ratio"] = benchmark::Counter(bareNs ? double(stepNs) / double(bareNs) / 3 : 0.0);
    state.counters["per_step"] =
        benchmark::Counter(3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Mbx380FrameDurationOp)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
