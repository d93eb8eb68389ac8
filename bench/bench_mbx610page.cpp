// The MBX610 ADC page in a devices panel with all sixteen inputs: a high threshold committed in the table (each
// configuration update corrects the thresholds of all sixteen inputs), its undo and its redo, each run until the
// event loop is idle, against the bare change (adcSetChThresholdHigh and the configuration's update): "ratio" is a
// step's time over the bare change's. Target: under 30 ms per step.
#include "acq/devices/acqdeviceconfig.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "app/axwregistration.h"
#include "bench/benchdevicepanel.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/mbxmezz/mbx610configwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestpagescontrol.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int highColumn = 7;

void BM_Mbx610ThresholdOp(benchmark::State &state)
{
    HLConfig root;
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    tracker->setConfig(&root);
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
    AxwTest::PagesControl pages;
    BenchDevicePanel panel;
    pages.devices = &panel;
    panel.setup(devices, true);
    Acq::MBX610TypeInfo::Positions positions;
    positions.fill(&Acq::MBX610MezzanineTypeInfo::FLFH());
    AcqError err;
    devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
    HLConfigDevice *module = devices->addDevice(
        TstMbx::plugin("MBX610"), TstMbx::moduleRef("C1", 1, Acq::MBX610Info(positions, QStringLiteral("610-1"))), err);
    if (!module) {
        state.SkipWithError("no MBX610");
        return;
    }
    auto *adc = qobject_cast<Acq::MBX610AdcConfig *>(module->devConfig()->adcConfig());
    panel.selectDevice(module);
    auto *widget = qobject_cast<MBX610ConfigWidget *>(panel.currentDeviceWidget());
    QAbstractItemModel *model = widget->adcPage()->channelsModel();
    qint64 bareNs = 0;
    qint64 stepNs = 0;
    qint64 steps = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // 0.5 V and 0.6 V in turn on input 3.
        const double value = (steps / 3) % 2 ? 0.6 : 0.5;
        QElapsedTimer stepTimer;
        stepTimer.start();
        const int position = tracker->position();
        model->setData(model->index(3, highColumn), value, Qt::EditRole);
        QCoreApplication::processEvents();
        if (tracker->position() != position + 1) {
            state.SkipWithError("the threshold made no edit");
            break;
        }
        tracker->undo();
        QCoreApplication::processEvents();
        tracker->redo();
        QCoreApplication::processEvents();
        steps += 3;
        stepNs += stepTimer.nsecsElapsed();
        state.PauseTiming();
        const double current = adc->chThresholdHigh(3);
        timer.start();
        adc->adcSetChThresholdHigh(3, current + 0.25);
        module->devConfig()->update();
        adc->adcSetChThresholdHigh(3, current);
        module->devConfig()->update();
        bareNs += timer.nsecsElapsed() / 2;
        state.ResumeTiming();
    }
    tracker->clear();
    state.counters["ratio"] = benchmark::Counter(bareNs ? double(stepNs) / double(bareNs) / 3 : 0.0);
    state.counters["per_step"] =
        benchmark::Counter(3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Mbx610ThresholdOp)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
