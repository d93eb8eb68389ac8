/*
 * Mixes the signals of the participating channels into blocks of output points and counts how far
 * the output has come. The constructor stores the lists and pairs DAC entries with converters;
 * reset() creates the signal generators, so it has to run before generate(), which pulls the next
 * values out of them. Signals, channel numbers, converters and generators are parallel lists
 * joined by index.
 */
#include "acq/devices/output/acqdevoutsyncgenerator.h"

#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/signals/acqsignalconfig.h"
#include "acq/devices/signals/acqsignalgenerator.h"

namespace Acq {

DevOutSyncGenerator::DevOutSyncGenerator(const SignalList &dacSignals, const QList<int> &dacChannels,
                                         const SignalList &digSignals, const QList<int> &digChannels,
                                         const DevOutDacConverter *conv)
    : m_dacSignals(dacSignals)
    , m_dacChannels(dacChannels)
    , m_digSignals(digSignals)
    , m_digChannels(digChannels)
    , m_allSignals(dacSignals + digSignals)
{
    for (int ch : m_dacChannels) {
        // A channel without a converter still gets a null entry, which keeps m_converters aligned
        // by index with m_dacGens.
        const QSharedPointer<DevOutDacChConverter> entry = conv ? conv->converter(ch) : nullptr;
        m_converters.emplace_back(entry ? entry->createConverter() : nullptr);
    }
}

DevOutSyncGenerator::~DevOutSyncGenerator() = default;

void DevOutSyncGenerator::reset()
{
    if (!m_created) {
        for (const QSharedPointer<SignalConfig> &sig : qAsConst(m_dacSignals))
            m_dacGens.emplace_back(dynamic_cast<AnalogSignalGenerator *>(sig->createGenerator()));
        for (const QSharedPointer<SignalConfig> &sig : qAsConst(m_digSignals))
            m_digGens.emplace_back(dynamic_cast<DiscreteSignalGenerator *>(sig->createGenerator()));
        m_created = true;
    }
    qint64 total = 0;
    bool endless = false;
    auto take = [&](SignalGenerator &gen) {
        // Comes before the endless check so that signals after an endless one are rewound too.
        // Counts of 100, -1 and 500 give -1, while 100 and 500 give 500.
        gen.reset();
        const qint64 cnt = gen.pointsCount();
        if (endless)
            return;
        if (cnt < 0) {
            endless = true;
            total = cnt;
        } else if (cnt > total) {
            total = cnt;
        }
    };
    for (const auto &g : m_dacGens)
        take(*g);
    for (const auto &g : m_digGens)
        take(*g);
    m_totalPoints = total;
    m_generatedPoints = 0;
}

int DevOutSyncGenerator::generate(int n, std::vector<double> &dacValues, std::vector<quint32> &digWords,
                                  AcqError &err)
{
    if (!err.isSuccess())
        return 0;
    // A negative count would become a huge size in the cast below.
    n = qMax(n, 0);
    const std::size_t pts = std::size_t(n);
    const std::size_t dacCnt = m_dacGens.size();
    dacValues.resize(pts * dacCnt);
    for (std::size_t i = 0; i < dacCnt; ++i) {
        AnalogSignalGenerator &gen = *m_dacGens[i];
        // Entry i fills every dacCnt-th value from offset i: with two entries, point 3 of entry 1
        // lands at index 7.
        double *out = dacValues.data() + i;
        if (const DevOutDacChConverter *conv = m_converters[i].get()) {
            for (std::size_t j = 0; j < pts; ++j)
                out[j * dacCnt] = conv->convert(gen.nextValue());
        } else {
            for (std::size_t j = 0; j < pts; ++j)
                out[j * dacCnt] = gen.nextValue();
        }
    }
    if (m_digGens.empty()) {
        digWords.clear();
    } else {
        digWords.assign(pts, 0);
        quint32 *words = digWords.data();
        for (std::size_t i = 0; i < m_digGens.size(); ++i) {
            DiscreteSignalGenerator &gen = *m_digGens[i];
            const quint32 bit = quint32(1) << (unsigned(m_digChannels.at(int(i))) % 32);
            for (std::size_t j = 0; j < pts; ++j) {
                if (gen.nextValue())
                    words[j] |= bit;
            }
        }
    }
    // Not held to the total: a caller may generate past the end, and remainingPoints() then
    // answers 0, not a negative count.
    m_generatedPoints += n;
    return n;
}

qint64 DevOutSyncGenerator::remainingPoints() const
{
    if (m_totalPoints < 0)
        return -1;
    return m_generatedPoints < m_totalPoints ? m_totalPoints - m_generatedPoints : 0;
}

} // namespace Acq
