#ifndef ACQDEVOUTSYNCMODEIMPLCYCLE_H
#define ACQDEVOUTSYNCMODEIMPLCYCLE_H

#include "acq/devices/output/acqdevoutsyncmodeimpl.h"

#include <QList>

namespace Acq {

class DevOutSyncIfaceCycle;
class SignalConfig;

// Cyclic output (mode id 0): one cycle holding a whole number of periods of every signal is loaded once and
// repeated by the hardware.
class DevOutSyncModeImplCycle : public DevOutSyncModeImpl
{
    Q_OBJECT
public:
    // Tolerance of the period fit.
    static constexpr double periodTolerance = 1e-6;

    DevOutSyncModeImplCycle(Device *dev, DevOutSyncIfaceCycle *cycle);

    // The cycle length in points for signals at the output frequency freq, at most maxPoints for periodic
    // signals; sets every signal periodic and, on success, gives each its generation parameters. Fails with
    // StdErrors::outSignalTooManyPoints and leaves the generation parameters untouched.
    static int computeCycle(const QList<QSharedPointer<SignalConfig>> &signalList, double freq, int maxPoints,
                            AcqError &err);

    int cycleLength() const { return m_cycleLength; }

    int modeId() const override { return 0; }
    void modePrepareSignals(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) override;
    void modeLoad(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) override;
    void modeStart(AcqError &err) override;
    bool modeStartWait(int timeoutMs, AcqError &err) override;
    void modeStop(int timeoutMs, AcqError &err) override;
    void modeStopFinish(AcqError &err) override;
    void modeUpdate(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) override;
    bool modeUpdateWait(int timeoutMs, AcqError &err) override;

private:
    void logResult(const AcqError &err, const char *okText, const char *errText);

    Device *m_device;
    DevOutSyncIfaceCycle *m_cycle;
    int m_cycleLength = 0;
};

} // namespace Acq

#endif // ACQDEVOUTSYNCMODEIMPLCYCLE_H
