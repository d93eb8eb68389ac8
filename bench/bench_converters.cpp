// The units, linear and exponential run-time converters over 1e7 samples, each against a plain loop with the
// same formula.
#include "app/axwregistration.h"
#include "bench/benchchannels.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
constexpr int samples = 10000000;

class BenchContext : public HLConfigDataConverterContext
{
public:
    QString contextKey() const override { return QStringLiteral("ctx_bench"); }
    const HLConfigChannelDirection &direction() const override { return HLConfigChannelDirections::input(); }
};

// The run-time converter of a stored converter.
void runConverter(benchmark::State &state, const char *stored)
{
    HLConfig cfg;
    BenchDescr input(&cfg);
    BenchContext ctx;
    AcqError err;
    std::unique_ptr<HLConfigChannelDataConverter> config(HLDataConverterPlugin::createConfig(
        QJsonDocument::fromJson(QByteArray(stored)).object(), &input, &ctx, err));
    HLChannelDataConverterList list;
    list.appendConverters(config.get());
    if (list.converters().size() != 1) {
        state.SkipWithError("no run-time converter");
        return;
    }
    std::unique_ptr<HLChannelDataConverter> conv(list.converters().first());
    HLChannelAnalogData block(HLRelTime(), HLRelTime(1000), QVector<double>(samples, 0.25));
    for (auto _ : state) {
        conv->process(block, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * samples);
}

template <class Op> void runPlain(benchmark::State &state, Op op)
{
    QVector<double> v(samples, 0.25);
    for (auto _ : state) {
        double *p = v.data();
        for (int i = 0; i < samples; ++i)
            p[i] = op(p[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * samples);
}

void BM_Units(benchmark::State &state)
{
    runConverter(state, R"({"Type": "units", "ManualOut": {"Unit": {"UnitID": "voltage_mV"}}})");
}
BENCHMARK(BM_Units)->Unit(benchmark::kMillisecond);

void BM_Linear(benchmark::State &state)
{
    runConverter(state, R"({"Type": "linear", "Coefs": {"K": 0.5, "B": -3}})");
}
BENCHMARK(BM_Linear)->Unit(benchmark::kMillisecond);

void BM_PlainMultiplyAdd(benchmark::State &state)
{
    volatile double kIn = 0.5; // not folded into the loop
    volatile double bIn = -1.5;
    const double k = kIn;
    const double b = bIn;
    runPlain(state, [k, b](double v) { return k * v + b; });
}
BENCHMARK(BM_PlainMultiplyAdd)->Unit(benchmark::kMillisecond);

void BM_Exponential(benchmark::State &state)
{
    runConverter(state, R"({"Type": "dc_exponential", "BaseVal": 1.0000001})");
}
BENCHMARK(BM_Exponential)->Unit(benchmark::kMillisecond);

void BM_PlainPow(benchmark::State &state)
{
    volatile double baseIn = 1.0000001;
    const double base = baseIn;
    runPlain(state, [base](double v) { return std::pow(base, v); });
}
BENCHMARK(BM_PlainPow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    axwRegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
