#ifndef ACQSIGNALGENERATOR_H
#define ACQSIGNALGENERATOR_H

#include <QtGlobal>

namespace Acq {

// The state machine of one signal for one run: yields one sample per output point. It holds copies of
// everything it needs, so its configuration may change or go away while it runs. Used by one thread at a
// time; nextValue allocates nothing and takes no lock.
class SignalGenerator
{
public:
    virtual ~SignalGenerator() = default;
    // Back to the first point of the signal.
    virtual void reset() {}
    // Points of the whole signal; -1 for an endless one.
    virtual qint64 pointsCount() const { return -1; }

protected:
    SignalGenerator() = default;
    SignalGenerator(const SignalGenerator &) = delete;
    SignalGenerator &operator=(const SignalGenerator &) = delete;
};

class AnalogSignalGenerator : public SignalGenerator
{
public:
    virtual double nextValue() = 0;
};

class DiscreteSignalGenerator : public SignalGenerator
{
public:
    virtual bool nextValue() = 0;
};

// Integer part of a point count held to 32 bits: 0 for a value not above zero, the largest count beyond.
quint32 signalPoints(double v);

// Points per period for the kinds that count them: the integer part of (genFreq / sigFreq + 0.5), or 0 when
// either frequency is not above zero; a count beyond 32 bits is held at the largest one.
quint32 signalPeriodPoints(double genFreq, double sigFreq);

// Points of the high part of a period of n points with that duty cycle (rounded); 0 without a period.
quint32 signalPulsePoints(quint32 n, double duty);

} // namespace Acq

#endif // ACQSIGNALGENERATOR_H
