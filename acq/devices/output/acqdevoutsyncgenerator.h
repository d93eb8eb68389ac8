#ifndef ACQDEVOUTSYNCGENERATOR_H
#define ACQDEVOUTSYNCGENERATOR_H

#include "acq/core/acqerror.h"

#include <QList>
#include <QSharedPointer>

#include <memory>
#include <vector>

namespace Acq {

class AnalogSignalGenerator;
class DevOutDacChConverter;
class DevOutDacConverter;
class DiscreteSignalGenerator;
class SignalConfig;

// The point generator over all channels of one synchronous output run, built at every setup. Used by one
// thread at a time: the launcher thread while loading, then the stream thread.
class DevOutSyncGenerator
{
public:
    using SignalList = QList<QSharedPointer<SignalConfig>>;

    // Signals and their channel numbers in ascending channel order; DAC signals must be analog and DOUT
    // signals discrete. conv (may be null) gives each DAC channel's converter object.
    DevOutSyncGenerator(const SignalList &dacSignals, const QList<int> &dacChannels, const SignalList &digSignals,
                        const QList<int> &digChannels, const DevOutDacConverter *conv);
    ~DevOutSyncGenerator();
    DevOutSyncGenerator(const DevOutSyncGenerator &) = delete;
    DevOutSyncGenerator &operator=(const DevOutSyncGenerator &) = delete;

    const SignalList &dacSignals() const { return m_dacSignals; }
    const QList<int> &dacChannels() const { return m_dacChannels; }
    const SignalList &digSignals() const { return m_digSignals; }
    const QList<int> &digChannels() const { return m_digChannels; }
    // DAC signals, then DOUT signals.
    const SignalList &allSignals() const { return m_allSignals; }
    bool hasDacConverter(int entry) const { return m_converters.at(std::size_t(entry)) != nullptr; }

    // Creates the signal generators on the first call (after the signals' setGenParams), resets them all and
    // takes the output length: the longest count, or endless as soon as one is endless.
    void reset();
    // n points: dacValues gets n x (DAC entries) values interleaved by point, digWords n words (bit
    // channel % 32 per DOUT entry); an empty entry list leaves its vector empty. The vectors keep their
    // capacity, so a caller that reuses them allocates nothing after the first block.
    int generate(int n, std::vector<double> &dacValues, std::vector<quint32> &digWords, AcqError &err);
    // Points left to the end of the output: -1 for an endless one.
    qint64 remainingPoints() const;
    qint64 totalPoints() const { return m_totalPoints; }
    qint64 generatedPoints() const { return m_generatedPoints; }

private:
    SignalList m_dacSignals;
    QList<int> m_dacChannels;
    SignalList m_digSignals;
    QList<int> m_digChannels;
    SignalList m_allSignals;
    std::vector<std::unique_ptr<DevOutDacChConverter>> m_converters;
    std::vector<std::unique_ptr<AnalogSignalGenerator>> m_dacGens;
    std::vector<std::unique_ptr<DiscreteSignalGenerator>> m_digGens;
    bool m_created = false;
    qint64 m_generatedPoints = 0;
    qint64 m_totalPoints = 0;
};

} // namespace Acq

#endif // ACQDEVOUTSYNCGENERATOR_H
