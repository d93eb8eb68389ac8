/*
 * Plays analog signals back to back and manages the list of them. The config owns each Step with
 * its signal, and addStep(), setStepSignal() and protLoad() admit just what isAnalog() accepts,
 * which lets the generator treat the nested generators as analog. setGenParams() must come before
 * a generator is built, since the constructor reads the point rate and the durations once. From
 * then on nextValue() walks the steps by elapsed time and takes its values from the current step's
 * generator.
 */
#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"

#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignalkind.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

#include <cmath>
#include <memory>
#include <vector>

namespace Acq {

namespace {

bool isAnalog(const SignalConfig *sig)
{
    return sig && dynamic_cast<const AnalogSignalType *>(sig->type());
}

class AnalogSignalTimeSeqGenerator final : public AnalogSignalGenerator
{
public:
    // m_freq falls back to 0 when the rate is not positive, and m_dt, in ms per point, is derived
    // from it, so m_freq must stay declared before m_dt. A rate of 2000 gives an m_dt of 0.5.
    explicit AnalogSignalTimeSeqGenerator(const AnalogSignalTimeSeqConfig &cfg)
        : m_periodic(cfg.periodicMode())
        , m_freq(cfg.genFreq() > 0 ? cfg.genFreq() : 0)
        , m_dt(m_freq > 0 ? 1000.0 / m_freq : 0)
    {
        for (const AnalogSignalTimeSeqConfig::Step *s : cfg.steps()) {
            m_gens.emplace_back(dynamic_cast<AnalogSignalGenerator *>(s->signal->createGenerator()));
            m_durations.push_back(s->time);
            m_total += s->time;
        }
        reset();
    }

    // Rewinds the nested generators too, so a repetition starts each step's signal afresh. An m_e
    // of -1 means that no step is running, as with an empty list.
    void reset() override
    {
        m_i = 0;
        m_value = 0;
        m_k = 0;
        m_t = 0;
        m_e = m_durations.empty() ? -1 : m_durations.front();
        for (const auto &g : m_gens)
            g->reset();
    }

    double nextValue() override
    {
        const std::size_t n = m_durations.size();
        // m_e is the current step's end and m_t the time of the point about to be made, both in
        // ms. With steps of 2 and 3 ms at 1000 points per second, times 0 to 2 belong to the first
        // step and 3 to 5 to the second. At 6 a periodic sequence resets and takes the first
        // step's value in the same call; otherwise m_e becomes -1 and the last value is held.
        while (m_e >= 0 && m_e < m_t) {
            ++m_i;
            m_e = m_i < n ? m_e + m_durations[m_i] : -1;
            if (m_periodic && m_i >= n)
                reset();
        }
        if (m_e >= 0)
            m_value = m_gens[m_i]->nextValue();
        // From the point count, not summed: a step ending on a whole number of points ends on that point.
        ++m_k;
        m_t = m_freq > 0 ? double(m_k) * 1000.0 / m_freq : 0;
        return m_value;
    }

    qint64 pointsCount() const override
    {
        if (m_periodic)
            return -1;
        if (!(m_dt > 0))
            return 1;
        // 2.5 ms at 1 ms per point gives 3 points. The negated comparison below sends NaN to 0 as
        // well, and the cap precedes the cast because a double beyond qint64's range has no
        // defined conversion.
        const double c = std::ceil(m_total / m_dt);
        if (!(c > 0))
            return 0;
        return c < 2147483647.0 ? qint64(c) : 2147483647;
    }

private:
    std::vector<std::unique_ptr<AnalogSignalGenerator>> m_gens;
    std::vector<double> m_durations;
    const bool m_periodic;
    const double m_freq;
    const double m_dt;
    double m_total = 0;
    std::size_t m_i = 0;
    qint64 m_k = 0;
    double m_t = 0;
    double m_e = -1;
    double m_value = 0;
};

} // namespace

AnalogSignalTimeSeqConfig::AnalogSignalTimeSeqConfig()
    : SignalConfig(&staticType())
{
    // Runs once, at the first construction; queued connections need these types registered before
    // they can carry them.
    static const bool registered = [] {
        qRegisterMetaType<Acq::AnalogSignalTimeSeqConfig::Step *>();
        qRegisterMetaType<QList<Acq::AnalogSignalTimeSeqConfig::Step *>>();
        return true;
    }();
    Q_UNUSED(registered)
}

AnalogSignalTimeSeqConfig::AnalogSignalTimeSeqConfig(const AnalogSignalTimeSeqConfig &other)
    : SignalConfig(other)
{
    // Both objects delete their steps, so none may be shared. A Step pointer of the source is
    // unknown to stepIndex() of the copy.
    for (const Step *s : other.m_steps)
        m_steps.append(new Step{s->signal->clone(), s->time});
}

AnalogSignalTimeSeqConfig::~AnalogSignalTimeSeqConfig()
{
    clear();
}

const SignalType &AnalogSignalTimeSeqConfig::staticType()
{
    static const SignalKind<AnalogSignalType, AnalogSignalTimeSeqConfig, AnalogSignalTimeSeqGenerator> kind(
        "Acq::AnalogSignalTimeSeq", "TimeSeq", QT_TRANSLATE_NOOP("Acq::AnalogSignalTimeSeq", "Sequence of signals"));
    return kind;
}

double AnalogSignalTimeSeqConfig::signalFreq() const
{
    // Steps of 2 and 3 ms repeat every 5 ms, giving 200 Hz. Times of 0 or less add nothing, and
    // without a positive time the answer is -1.
    double sum = 0;
    for (const Step *s : m_steps) {
        if (s->time > 0)
            sum += s->time;
    }
    return sum > 0 ? 1000.0 / sum : -1;
}

void AnalogSignalTimeSeqConfig::setGenParams(double genSignalFreq, double genFreq)
{
    SignalConfig::setGenParams(genSignalFreq, genFreq);
    // A step keeps its own frequency and shares just the point rate, because its generator
    // delivers one value per output point. qAsConst keeps the loop from detaching the list.
    for (Step *s : qAsConst(m_steps))
        s->signal->setGenParams(s->signal->signalFreq(), genFreq);
}

bool AnalogSignalTimeSeqConfig::paramsValid() const
{
    for (const Step *s : m_steps) {
        if (!s->signal->paramsValid())
            return false;
    }
    return true;
}

int AnalogSignalTimeSeqConfig::addStep(const SignalConfig *signal, double time, int index)
{
    if (!isAnalog(signal))
        return -1;
    Step *s = new Step{signal->clone(), time};
    // With 3 steps, an index of 7 or -1 becomes 3, the end.
    if (index < 0 || index > m_steps.size())
        index = m_steps.size();
    m_steps.insert(index, s);
    emit stepAppend(s, index);
    return index;
}

void AnalogSignalTimeSeqConfig::removeStep(int index)
{
    if (index < 0 || index >= m_steps.size())
        return;
    // While slots run, the step is out of the list but still alive; its pointer is dead
    // afterwards, so a slot must not keep it. Step has no destructor, hence the separate delete of
    // its signal.
    Step *s = m_steps.takeAt(index);
    emit stepRemoved(s);
    delete s->signal;
    delete s;
}

void AnalogSignalTimeSeqConfig::setStepSignal(int index, const SignalConfig *signal)
{
    if (index < 0 || index >= m_steps.size() || !isAnalog(signal))
        return;
    Step *s = m_steps.at(index);
    SignalConfig *old = s->signal;
    // Cloned before the old signal is deleted, so passing the step's own current signal works.
    s->signal = signal->clone();
    delete old;
    emit stepConfigChanged(s);
}

void AnalogSignalTimeSeqConfig::setStepTime(int index, double time)
{
    if (index < 0 || index >= m_steps.size())
        return;
    m_steps.at(index)->time = time;
    emit stepConfigChanged(m_steps.at(index));
}

void AnalogSignalTimeSeqConfig::clear()
{
    QList<Step *> old;
    // Slots see an empty list while old step pointers they hold are still valid; the deletes
    // follow. The destructor takes this path too, so listeners are also told when the object dies.
    old.swap(m_steps);
    emit stepListReconstructed();
    for (Step *s : qAsConst(old)) {
        delete s->signal;
        delete s;
    }
}

void AnalogSignalTimeSeqConfig::protLoad(const QJsonObject &obj)
{
    clear();
    const QJsonArray arr = obj.value(StdConfigKeys::steps()).toArray();
    // Steps go in without stepAppend: listeners hear stepListReconstructed from clear() and again
    // once the list is filled. A missing time reads as 0, which drops the step.
    for (const QJsonValue &v : arr) {
        const QJsonObject so = v.toObject();
        std::unique_ptr<SignalConfig> sig(
            SignalTypes::configFromJson(SignalTypes::all(), so.value(StdConfigKeys::signal()).toObject()));
        const double time = so.value(StdConfigKeys::timeMS()).toDouble(0);
        // Discrete signals cannot be steps of an analog sequence: dropped like unknown ones.
        if (isAnalog(sig.get()) && time > 0)
            m_steps.append(new Step{sig->clone(), time});
    }
    emit stepListReconstructed();
}

void AnalogSignalTimeSeqConfig::protSave(QJsonObject &obj) const
{
    QJsonArray arr;
    for (const Step *s : m_steps) {
        QJsonObject so;
        QJsonObject sig;
        s->signal->save(sig);
        so[StdConfigKeys::signal()] = sig;
        so[StdConfigKeys::timeMS()] = s->time;
        arr.append(so);
    }
    obj[StdConfigKeys::steps()] = arr;
}

bool AnalogSignalTimeSeqConfig::protParamsEqual(const SignalConfig &other) const
{
    // The cast is unchecked, so the caller must have matched the types. Steps are compared
    // pairwise, so their order counts.
    const auto &o = static_cast<const AnalogSignalTimeSeqConfig &>(other);
    if (periodicMode() != o.periodicMode() || m_steps.size() != o.m_steps.size())
        return false;
    for (int i = 0; i < m_steps.size(); ++i) {
        const Step &a = *m_steps.at(i);
        const Step &b = *o.m_steps.at(i);
        if (!fuzzyEqual(a.time, b.time) || !a.signal->isEqual(*b.signal))
            return false;
    }
    return true;
}

} // namespace Acq
