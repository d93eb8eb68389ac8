// The MBX310 ADC page in a devices panel: one channel-mode change on the 32-row table (channel 1 to Diff., which
// disables channel 17), its undo and its redo, each run until the event loop is idle; the counter "refreshes" is
// the number of whole-table refreshes per step. Target: under 20 ms per step.
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "app/axwregistration.h"
#include "bench/benchdevicepanel.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/mbxadc/mbx310configwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestpagescontrol.h"

#include <memory>

#include <benchmark/benchmark.h>

namespace {

void BM_Mbx310ChannelModeOp(benchmark::State &state)
{
    HLConfig root;
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    tracker->setConfig(&root);
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
    AxwTest::PagesControl pages;
    BenchDevicePanel panel;
    pages.devices = &panel;
    panel.setup(devices, true);
    AcqError err;
    devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
    HLConfigDevice *module = devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 1, "310-1"), err);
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
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
