// The units, linear, exponential, current shunt, resistance thermometer and thermocouple run-time converters over
// 1e7 samples, each against a plain loop with the same formula or polynomial.
#include "app/axwregistration.h"
#include "bench/benchchannels.h"
#include "bench/benchmain.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/hlconfig.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// As doubles this is 80 MB per buffer, so memory traffic is part of the time on both sides of a
// comparison.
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
    // The order of these locals matters: config is destroyed before the context, input description
    // and configuration it was created with.
    HLConfig cfg;
    BenchDescr input(&cfg);
    BenchContext ctx;
    AcqError err;
    std::unique_ptr<HLConfigChannelDataConverter> config(
        HLDataConverterPlugin::createConfig(QJsonDocument::fromJson(QByteArray(stored)).object(), &input, &ctx, err));
    HLChannelDataConverterList list;
    list.appendConverters(config.get());
    // Exactly one run-time converter is required. With none there is nothing to time, and with
    // several the figure would cover just the first of a chain.
    if (list.converters().size() != 1) {
        state.SkipWithError("no run-time converter");
        return;
    }
    // Takes over the converter from the list and deletes it when the run ends.
    std::unique_ptr<HLChannelDataConverter> conv(list.converters().first());
    HLChannelAnalogData block(HLRelTime(), HLRelTime(1000), QVector<double>(samples, 0.25));
    for (auto _ : state) {
        conv->process(block, nullptr);
        // Makes the compiler treat the written samples as observed, so it cannot drop the stores
        // of a pass.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * samples);
}

// The operation is a template parameter, so the compiler can inline it into the loop and there is
// no indirect call per sample.
template <class Op> void runPlain(benchmark::State &state, Op op)
{
    QVector<double> v(samples, 0.25);
    for (auto _ : state) {
        // Fetched once per pass, because indexing a non-const QVector checks for shared data at
        // each access.
        double *p = v.data();
        // Results are written back, so the next pass starts from them. In BM_PlainMultiplyAdd 0.25
        // becomes 0.5 × 0.25 − 1.5 = −1.375, then −2.1875, approaching −3.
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
    // This is 0.5 × −3: with the offset applied before the gain, the K and B stored in BM_Linear
    // give 0.5 × (v − 3) = 0.5v − 1.5.
    volatile double bIn = -1.5;
    // The volatile is read once, before the loop; reading it per sample would force a load each
    // time.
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
    // A base this close to 1 keeps the results near 1 however often they are fed back as
    // exponents.
    volatile double baseIn = 1.0000001;
    const double base = baseIn;
    runPlain(state, [base](double v) { return std::pow(base, v); });
}
BENCHMARK(BM_PlainPow)->Unit(benchmark::kMillisecond);

void BM_CurrentShunt(benchmark::State &state)
{
    runConverter(state, R"({"Type": "current_shunt", "Mode": "UInom", "ManualOut": {"Unit": {"UnitID": "cur_mA"}}})");
}
BENCHMARK(BM_CurrentShunt)->Unit(benchmark::kMillisecond);

void BM_PlainShunt(benchmark::State &state)
{
    volatile double kIn = 1000.0; // V -> V, A -> mA
    volatile double rIn = 0.001;
    const double k = kIn;
    const double r = rIn;
    // For 0.25 V this gives 1000 × 0.25 / 0.001 = 250,000 mA, or 250 A through 1 mΩ. Under strict
    // floating-point rules the added zero stays a real addition, since it turns −0.0 into +0.0.
    runPlain(state, [k, r](double v) { return (k * v + 0.0) / r; });
}
BENCHMARK(BM_PlainShunt)->Unit(benchmark::kMillisecond);

// The bench input is in volts, which the thermometer takes as ohms as they stand; R0 0.2 puts 0.25 on the
// second piece first.
void BM_Thermometer(benchmark::State &state)
{
    runConverter(state, R"({"Type": "rtd", "RTD": {"Type": "rtd_platinum0385", "NominalR": 0.2}})");
}
BENCHMARK(BM_Thermometer)->Unit(benchmark::kMillisecond);

// The same two pieces written out: a polynomial below W = 1, the root above, the ends held.
void BM_PlainThermometer(benchmark::State &state)
{
    const HLCurvePiece *curve = HLDataConverterRTDTypes::platinum0385()->curve();
    volatile double r0In = 0.2;
    const double r0 = r0In;
    const double *low = curve[0].coefs;
    const double a = curve[1].coefs[0];
    const double b = curve[1].coefs[1];
    const double wMin = curve[0].lo;
    const double wMax = curve[1].hi;
    runPlain(state, [=](double v) {
        // The first pass gives 0.25 / 0.2 = 1.25, which is above 1 and takes the root. The clamp
        // keeps fed-back results inside the curve.
        const double w = std::min(std::max(v / r0, wMin), wMax);
        if (w <= 1.0) {
            const double d = w - 1.0;
            // Nested multiplication in d with no constant term, so the result is exactly 0 at w =
            // 1, where the root for a positive a is 0 too and the pieces meet.
            return (((low[3] * d + low[2]) * d + low[1]) * d + low[0]) * d;
        }
        // Solves w = 1 + a·t + b·t² for t, which needs b to be nonzero.
        return (std::sqrt(a * a - 4.0 * b * (1.0 - w)) - a) / (2.0 * b);
    });
}
BENCHMARK(BM_PlainThermometer)->Unit(benchmark::kMillisecond);

// Type K with its cold junction at 25 C; the bench input in volts becomes millivolts.
void BM_Thermocouple(benchmark::State &state)
{
    runConverter(state, R"({"Type": "TC"})");
}
BENCHMARK(BM_Thermocouple)->Unit(benchmark::kMillisecond);

// The same curve searched and summed inline.
void BM_PlainThermocouple(benchmark::State &state)
{
    const HLDataConverterTCType *type = HLDataConverterTCTypes::K();
    const HLCurvePiece *curve = type->curve();
    // The voltage of the 25 °C junction is worked out once; inside the loop the compensation costs
    // one addition.
    const double offset = type->voltage(25.0);
    runPlain(state, [curve, offset](double v) {
        double e = 1000.0 * v + offset;
        const HLCurvePiece *p = curve;
        // Looks one entry ahead, so the table must end with an entry whose function is null. The
        // first pass has 250 mV plus the offset, far above the roughly 55 mV a type K couple
        // reaches, so the search stops at the last piece and the clamp below holds e at its upper
        // end.
        while (p[1].function && e > p->hi)
            ++p;
        e = std::min(std::max(e, p->lo), p->hi);
        double sum = 0.0;
        // Runs from the highest coefficient down to coefs[0], the constant term, with one
        // multiplication and one addition per step.
        for (int i = p->count - 1; i >= 0; --i)
            sum = sum * e + p->coefs[i];
        return sum;
    });
}
BENCHMARK(BM_PlainThermocouple)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
