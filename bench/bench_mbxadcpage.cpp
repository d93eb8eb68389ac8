// The MBX310 ADC page in a devices panel: one channel-mode change on the 32-row table (channel 1 to Diff., which
// disables channel 17), its undo and its redo, each run until the event loop is idle; the counter "refreshes" is
// the number of whole-table refreshes per step. Target: under 20 ms per step.
// The MBX380 ADC page: a frame size typed as a duration, its undo and its redo, each run until idle, against the
// bare change (the setter and the configuration's update): "ratio" is a step's time over the bare change's,
// "refreshes" the page's whole-table refreshes per step.
// Target: under 20 ms per step.
// The MBX350 ADC page with its eight channels enabled at 39062.5 Hz and 20 bit: the data format toggled to 24 bit
// (the edit switches two channels off), its undo and its redo, each run until idle, against the bare
// format change with one configuration update: "ratio" and "refreshes" as above. Target: under 30 ms per step.
// The MBX395 ADC page: single-channel mode switched on (three channels enabled, two switched off with it), its undo
// and its redo, against the bare change (the setter and one configuration update); counters as above. Target: under
// 30 ms per step.
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "app/axwregistration.h"
#include "bench/benchdevicepanel.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/mbx380/mbx380configwidget.h"
#include "hl/devui/mbx395/mbx395configwidget.h"
#include "hl/devui/mbxadc/mbx310configwidget.h"
#include "hl/devui/mbxpar/mbx350configwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "tests/common/axwtestmbxrefs.h"
#include "tests/common/axwtestpagescontrol.h"

#include <QCheckBox>
#include <QElapsedTimer>

#include <functional>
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

// Runs the measured steps against the bare change: per iteration edit (false: skipped with error), its undo and
// its redo, each until idle; then, untimed, reset and the bare change (timed alone, halved: it changes and changes
// back). Counts the whole-table refreshes of model per step and sets the counters "refreshes", "ratio", "per_step".
void runSteps(benchmark::State &state, HLConfigModificationTracker *tracker, QAbstractItemModel *model,
              const std::function<bool(qint64 step)> &edit, const std::function<void()> &reset,
              const std::function<void()> &bare, const char *error)
{
    qint64 refreshes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &top, const QModelIndex &bottom) {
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
        if (!edit(steps)) {
            state.SkipWithError(error);
            break;
        }
        QCoreApplication::processEvents();
        tracker->undo();
        QCoreApplication::processEvents();
        tracker->redo();
        QCoreApplication::processEvents();
        steps += 3;
        stepNs += stepTimer.nsecsElapsed();
        counted += refreshes - before;
        state.PauseTiming();
        if (reset)
            reset();
        timer.start();
        bare();
        bareNs += timer.nsecsElapsed() / 2;
        state.ResumeTiming();
    }
    QObject::disconnect(counting);
    tracker->clear();
    state.counters["refreshes"] = benchmark::Counter(steps ? double(counted) / double(steps) : 0.0);
    state.counters["ratio"] = benchmark::Counter(bareNs ? double(stepNs) / double(bareNs) / 3 : 0.0);
    state.counters["per_step"] =
        benchmark::Counter(3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
    runSteps(
        state, tracker, widget->adcPage()->channelsModel(),
        [&](qint64 step) {
            // 1 ms and 2 ms in turn, typed in the edit's unit.
            const double seconds = (step / 3) % 2 ? 0.002 : 0.001;
            const int position = tracker->position();
            duration->valueBox()->setValue(seconds / duration->unit()->multiplier());
            QCoreApplication::processEvents();
            return tracker->position() == position + 1;
        },
        {},
        [&] {
            const int size = adc->frameSize();
            adc->adcSetFrameSize(size + 1);
            module->devConfig()->update();
            adc->adcSetFrameSize(size);
            module->devConfig()->update();
        },
        "the typed duration made no edit");
}

} // namespace

BENCHMARK(BM_Mbx380FrameDurationOp)->Unit(benchmark::kMillisecond);

namespace {

void BM_Mbx350DataFormatOp(benchmark::State &state)
{
    BenchCrateModule script("MBX350", "350-1");
    HLConfigModificationTracker *tracker = script.tracker;
    HLConfigDevice *module = script.module;
    if (!module) {
        state.SkipWithError("no MBX350");
        return;
    }
    auto *adc = qobject_cast<Acq::MBX350AdcConfig *>(module->devConfig()->adcConfig());
    adc->adcSetFreqCode(1);
    adc->adcSetDataFormat(Acq::MBXIcpAdcConfig::Fmt20);
    for (int ch = 0; ch < 8; ++ch)
        adc->adcSetChEnabled(ch, true);
    module->devConfig()->update();
    script.panel.selectDevice(module);
    auto *widget = qobject_cast<MBX350ConfigWidget *>(script.panel.currentDeviceWidget());
    MBX350ConfigAdcPage *page = widget->adcPage();
    runSteps(
        state, tracker, page->channelsModel(),
        [&](qint64) {
            page->dataFmtList()->setCurrentIndex(0);
            return adc->adcEnabledChCnt() == 6;
        },
        [&] {
            tracker->undo();
            QCoreApplication::processEvents();
        },
        [&] {
            adc->adcSetDataFormat(Acq::MBXIcpAdcConfig::Fmt24);
            module->devConfig()->update();
            adc->adcSetDataFormat(Acq::MBXIcpAdcConfig::Fmt20);
            module->devConfig()->update();
        },
        "the format change kept the channels");
}

} // namespace

BENCHMARK(BM_Mbx350DataFormatOp)->Unit(benchmark::kMillisecond);

namespace {

void BM_Mbx395SingleChannelOp(benchmark::State &state)
{
    BenchCrateModule script("MBX395", "395-1");
    HLConfigModificationTracker *tracker = script.tracker;
    HLConfigDevice *module = script.module;
    if (!module) {
        state.SkipWithError("no MBX395");
        return;
    }
    auto *adc = qobject_cast<Acq::MBX395AdcConfig *>(module->devConfig()->adcConfig());
    for (int ch : {0, 3, 7})
        adc->adcSetChEnabled(ch, true);
    module->devConfig()->update();
    script.panel.selectDevice(module);
    auto *widget = qobject_cast<MBX395ConfigWidget *>(script.panel.currentDeviceWidget());
    QCheckBox *single = widget->adcPage()->singleChBox();
    runSteps(
        state, tracker, widget->adcPage()->channelsModel(),
        [&](qint64) {
            const int position = tracker->position();
            single->setChecked(true);
            QCoreApplication::processEvents();
            return tracker->position() == position + 1;
        },
        [tracker] {
            tracker->undo();
            QCoreApplication::processEvents();
        },
        [adc, module] {
            adc->setSingleChannelMode(true);
            module->devConfig()->update();
            adc->setSingleChannelMode(false);
            module->devConfig()->update();
        },
        "the single-channel box made no edit");
}

} // namespace

BENCHMARK(BM_Mbx395SingleChannelOp)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
