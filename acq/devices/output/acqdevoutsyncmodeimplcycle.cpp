/*
 * Outputs periodic signals as one block of points that the hardware repeats. modePrepareSignals
 * finds a cycle length that holds whole periods of the signals and adjusts their frequencies to
 * it; modeLoad then generates exactly that many points, sends them and makes them the cycle to
 * output. The length travels between the two in m_cycleLength, so preparation has to succeed
 * before a load or an update. Start, stop and switch are passed on to the device's cycle
 * primitives, with the outcome logged.
 */
#include "acq/devices/output/acqdevoutsyncmodeimplcycle.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "acq/devices/signals/acqsignalconfig.h"
#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"

#include <QCoreApplication>

#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

namespace Acq {

namespace {

// (int)(v + 0.5) of a non-negative value, held to the int range.
int roundCount(double v)
{
    v += 0.5;
    // The negated test also turns NaN into 0.
    if (!(v > 0))
        return 0;
    return v < double(INT_MAX) ? int(v) : INT_MAX;
}

// The frequency a signal is realised with: at most freq / minPeriodPoints, and a whole number of points per
// period where the kind asks for it.
double fittedFreq(const SignalConfig &sig, double f, double freq)
{
    // With freq 1000 and k 4, a wish for 300 is lowered to 250. Alignment then rounds the points
    // per period: 300 with k 3 gives 3.33, so 3 points and 333.3. As freq / f is at least k by
    // then, rounding cannot fall below k.
    const int k = sig.minPeriodPoints();
    if (k * f > freq)
        f = freq / k;
    if (sig.periodAlignToPoints())
        f = freq / qMax(roundCount(freq / f), 1);
    return f;
}

// Approximates r by p/q with a nearest-integer continued fraction of at most 20 terms and q at most maxQ.
// False when no fraction fits.
bool approximate(double r, qint64 maxQ, qint64 *pOut, qint64 *qOut)
{
    std::vector<double> terms;
    double x = r;
    double sign = 1;
    bool accepted = false;
    for (int n = 0; n < 20; ++n) {
        if (x < 0) {
            x = -x;
            sign = -sign;
        }
        double a = std::floor(x);
        // Rounding to the nearest integer leaves a remainder of at most one half, possibly
        // negative; the sign flip above carries that into the later terms.
        if (x - a > 0.5)
            a += 1;
        terms.push_back(sign * a);
        x = 1 / (x - a);
        // Folds the terms from the last to the first into one fraction. For r = 0.3 the terms 0,
        // 3, 3 give 0/1, 1/3 and 3/10 in turn.
        double num = terms.back();
        double den = 1;
        for (int j = int(terms.size()) - 2; j >= 0; --j) {
            const double t = terms[std::size_t(j)] * num + den;
            den = num;
            num = t;
        }
        const double q = std::fabs(den);
        // The outputs are written only after this test, so they keep the last fraction that
        // fitted: 0.3 with maxQ 5 ends at 1/3 and still counts as accepted.
        if (!std::isfinite(num) || !(q <= double(maxQ)))
            break;
        *pOut = qint64(den < 0 ? -num : num);
        *qOut = qint64(q);
        accepted = true;
        // An infinite x means that the last remainder was 0 and no further term exists.
        if (std::fabs(double(*pOut) / double(*qOut) / r - 1) <= DevOutSyncModeImplCycle::periodTolerance
            || !std::isfinite(x))
            break;
    }
    return accepted;
}

} // namespace

DevOutSyncModeImplCycle::DevOutSyncModeImplCycle(Device *dev, DevOutSyncIfaceCycle *cycle)
    : m_device(dev)
    , m_cycle(cycle)
{}

int DevOutSyncModeImplCycle::computeCycle(const QList<QSharedPointer<SignalConfig>> &signalList, double freq,
                                          int maxPoints, AcqError &err)
{
    if (!err.isSuccess())
        return 0;
    // Cycle length so far; each signal with a frequency multiplies it by the smallest factor found
    // that completes its periods. At freq 1000, a 100 Hz signal needs 10 points; 150 Hz then makes
    // 1.5 periods in those, which is 3/2, so the cycle grows to 20.
    qint64 n = 1;
    for (const QSharedPointer<SignalConfig> &sig : signalList) {
        sig->setPeriodicMode(true);
        const double f0 = sig->signalFreq();
        if (f0 > 0) {
            const double f = fittedFreq(*sig, f0, freq);
            const double r = f / (freq / double(n));
            qint64 p = 0;
            qint64 q = 0;
            // Limiting q to maxPoints / n keeps n * q within maxPoints. With maxPoints 0 no
            // fraction fits, so any signal with a frequency is refused. p == 0 would mean not even
            // one period in the cycle.
            if (!approximate(r, maxPoints / n, &p, &q) || p == 0 || q <= 0) {
                err.keepFirst(StdErrors::outSignalTooManyPoints());
                return 0;
            }
            n *= q;
        } else {
            const qint64 k = qMax(sig->minPeriodPoints(), 1);
            // A kind without a frequency of its own (a modulated sine) has no period a cycle could repeat
            // once it needs more than one point per period; a frequency of 0 is a constant and fits one point.
            if ((f0 < 0 && k > 1) || (maxPoints != 0 && (n / std::gcd(k, n)) * k > maxPoints)) {
                err.keepFirst(StdErrors::outSignalTooManyPoints());
                return 0;
            }
        }
    }
    // A second pass, because the length is final only once all signals have been seen.
    for (const QSharedPointer<SignalConfig> &sig : signalList) {
        const double f0 = sig->signalFreq();
        if (!(f0 > 0)) {
            sig->setGenParams(-1, freq);
        } else if (!sig->periodAlignToPoints()) {
            const double f = fittedFreq(*sig, f0, freq);
            // Whole periods in the cycle, at least one, so that its end joins its start without a
            // jump: 150 Hz over 20 points at freq 1000 gives 3.
            const int h = qMax(roundCount(f * double(n) / freq), 1);
            sig->setGenParams(h * freq / double(n), freq);
        } else {
            // The same fit as above, so that a frequency beyond freq / minPeriodPoints cannot give 0 points.
            const double f = fittedFreq(*sig, f0, freq);
            const int p = qMax(roundCount(freq / f), 1);
            const qint64 h = qMax<qint64>(roundCount(double(n) / p), 1);
            // The integer division n / h keeps the points per period whole, as an aligned signal
            // requires.
            sig->setGenParams(freq / double(n / h), freq);
        }
    }
    return int(n);
}

void DevOutSyncModeImplCycle::logResult(const AcqError &err, const char *okText, const char *errText)
{
    // The callers mark their texts with QT_TRANSLATE_NOOP in the same "Acq::Device" context, which
    // the lookup here depends on.
    if (err.isSuccess())
        Log::instance()->detail(QCoreApplication::translate("Acq::Device", okText), m_device);
    else
        Log::instance()->error(QCoreApplication::translate("Acq::Device", errText), err, m_device);
}

void DevOutSyncModeImplCycle::modePrepareSignals(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err)
{
    // Holds the configuration alive while the raw pointer taken from it is in use.
    const QSharedPointer<DeviceConfig> cfgHold = m_device->config();
    const DevOutSyncConfig *cfg = cfgHold ? cfgHold->outSyncConfig() : nullptr;
    if (!cfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    const int maxPoints = m_cycle->outCycleMaxPoints(*generator);
    const int len = computeCycle(generator->allSignals(), cfg->outSyncGenFreq(), maxPoints, err);
    if (err.isSuccess())
        m_cycleLength = len;
}

void DevOutSyncModeImplCycle::modeLoad(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err)
{
    // The device has to be told the length before the points arrive.
    m_cycle->outCycleLoadStart(*generator, m_cycleLength, err);
    std::vector<double> dac;
    std::vector<quint32> dig;
    generator->generate(m_cycleLength, dac, dig, err);
    if (err.isSuccess())
        m_cycle->outSyncSendData(dac.data(), int(dac.size()), dig.data(), int(dig.size()), 0, err);
    // Sending may leave a rest waiting as unsent data. The flush pushes it out or fails, so
    // outCycleSetup never follows an incomplete transfer.
    if (err.isSuccess())
        m_cycle->outSyncFlush(0, err);
    if (err.isSuccess())
        m_cycle->outCycleSetup(err);
    logResult(err, QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation setup done successfully"),
              QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation setup error"));
}

void DevOutSyncModeImplCycle::modeStart(AcqError &err)
{
    m_cycle->outCycleStart(err);
    logResult(err, QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation started successfully"),
              QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation start error"));
}

bool DevOutSyncModeImplCycle::modeStartWait(int timeoutMs, AcqError &err)
{
    return m_cycle->outCycleStartWait(timeoutMs, err);
}

void DevOutSyncModeImplCycle::modeStop(int timeoutMs, AcqError &err)
{
    // Only requests the stop; modeStopFinish waits for it and logs the outcome.
    m_cycle->outCycleStop(timeoutMs, err);
}

void DevOutSyncModeImplCycle::modeStopFinish(AcqError &err)
{
    m_cycle->outCycleStopWait(err);
    logResult(err, QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation stopped successfully"),
              QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation stop error"));
}

void DevOutSyncModeImplCycle::modeUpdate(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err)
{
    modeLoad(generator, err);
    // modeLoad has already logged its failure, and without a complete new cycle there must be no
    // switch.
    if (!err.isSuccess())
        return;
    m_cycle->outCycleSwitch(err);
    logResult(err, QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation signal updated successfully"),
              QT_TRANSLATE_NOOP("Acq::Device", "Output cycle generation signal update error"));
}

bool DevOutSyncModeImplCycle::modeUpdateWait(int timeoutMs, AcqError &err)
{
    return m_cycle->outCycleSwitchWait(timeoutMs, err);
}

} // namespace Acq
