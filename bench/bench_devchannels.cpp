// The channel table of an MBX310 page: the 32 rows made anew (as when the device's configuration is reloaded) and
// every row read again and reported (as after an undo), half of the channels enabled and in differential mode.
// Target: under 2 ms per rebuild and refresh.
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcstdseq32config.h"
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "tests/common/axwtestmbxrefs.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Seq32RebuildAndUpdate(benchmark::State &state)
{
    HLConfig root;
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
    AcqError err;
    devices->addDevice(TstMbx::plugin("mbxd"), TstMbx::serverRef(), err);
    devices->addDevice(TstMbx::plugin("MBXCrate"), TstMbx::crateRef("C1"), err);
    HLConfigDevice *device = devices->addDevice(TstMbx::plugin("MBX310"), TstMbx::moduleRef("C1", 1, "310-1"), err);
    if (!device) {
        state.SkipWithError("no MBX310");
        return;
    }
    auto *adc = qobject_cast<Acq::DevAdcStdSeq32Config *>(device->devConfig()->adcConfig());
    for (int ch = 0; ch < 16; ch += 2) {
        adc->adcSetChEnabled(ch, true);
        adc->adcSetChMode(ch, Acq::DevAdcStdSeq32Config::AdcChModeDiff);
    }
    HLAdcStdSeq32ChannelsModel model;
    for (auto _ : state) {
        model.setAdcConfig(device);
        model.updateAllData();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

} // namespace

BENCHMARK(BM_Seq32RebuildAndUpdate)->Unit(benchmark::kMicrosecond);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
