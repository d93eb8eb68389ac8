/*
 * Times unit conversion over ten million doubles along two routes, a converter object built once
 * per pass and a static call made for each value, and separately the reading of a unit back from
 * JSON. Both conversion benchmarks take a pair number from 0 to 2 and turn it into source and
 * target units through the same two switches, so their results can be compared pair by pair. The
 * input is generated once and shared, while each run writes to its own output vector, sized before
 * timing starts.
 */
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"

#include <benchmark/benchmark.h>

#include <QJsonObject>

#include <vector>

namespace {
constexpr std::size_t valueCount = 10000000;

// Built on the first call and reused afterwards. The values repeat every 4096 elements and run
// from -300.0 to 723.75 in steps of 0.25; element 4097, for example, has remainder 1 and holds
// -299.75.
const std::vector<double> &inputValues()
{
    static const std::vector<double> values = [] {
        std::vector<double> v(valueCount);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = double(i % 4096) * 0.25 - 300.0;
        return v;
    }();
    return values;
}

// Pairs: a plain scale, a scale with offset, and a composite unit whose multiplier is computed per call.
const Acq::Unit &fromUnit(int pair)
{
    switch (pair) {
    case 0:
        return Acq::Units::Voltage::mV();
    case 1:
        return Acq::Units::Temperature::degreeC();
    default:
        return Acq::Units::PressureImpulse::bar_minute();
    }
}

// The cases must stay in step with fromUnit(): pair 1, for instance, is degreeC there and degreeF
// here.
const Acq::Unit &toUnit(int pair)
{
    switch (pair) {
    case 0:
        return Acq::Units::Voltage::V();
    case 1:
        return Acq::Units::Temperature::degreeF();
    default:
        return Acq::Units::PressureImpulse::Pa_s();
    }
}

// Called after the timing loop, when the iteration count is final. The product is formed in 64
// bits, since 300 iterations already make 3,000,000,000 items.
void setLabel(benchmark::State &state)
{
    const int pair = int(state.range(0));
    state.SetLabel((fromUnit(pair).id() + QStringLiteral(" -> ") + toUnit(pair).id()).toStdString());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(valueCount));
}

void BM_UnitConverter(benchmark::State &state)
{
    const std::vector<double> &in = inputValues();
    std::vector<double> out(in.size());
    const Acq::Unit &from = fromUnit(int(state.range(0)));
    const Acq::Unit &to = toUnit(int(state.range(0)));
    for (auto _ : state) {
        // Built inside the timed loop, so its cost is part of the result, spread over the whole
        // pass.
        const Acq::UnitConverter converter(from, to);
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = converter.convert(in[i]);
        // These two calls make the writes to the output count as observed; without them the
        // compiler could drop the conversion loop.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setLabel(state);
}
BENCHMARK(BM_UnitConverter)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_UnitConvert(benchmark::State &state)
{
    const std::vector<double> &in = inputValues();
    std::vector<double> out(in.size());
    const Acq::Unit &from = fromUnit(int(state.range(0)));
    const Acq::Unit &to = toUnit(int(state.range(0)));
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = Acq::Unit::convert(in[i], from, to);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setLabel(state);
}
BENCHMARK(BM_UnitConvert)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reading a unit back from JSON: a linear search by id, worst case the last unit.
void BM_LoadUnit(benchmark::State &state)
{
    QJsonObject json;
    Acq::UnitsStorage::saveUnit(json, Acq::Units::Special::unitless());
    for (auto _ : state)
        benchmark::DoNotOptimize(&Acq::UnitsStorage::loadUnit(json, Acq::Units::Voltage::V()));
}
BENCHMARK(BM_LoadUnit);
} // namespace
