#ifndef ACQANALOGSIGNALTIMESEQCONFIG_H
#define ACQANALOGSIGNALTIMESEQCONFIG_H

#include "acq/devices/signals/acqsignalconfig.h"

#include <QList>

namespace Acq {

// Analog signals played one after another, each for its duration; owns the steps and their signals.
class AnalogSignalTimeSeqConfig : public SignalConfig
{
    Q_OBJECT
public:
    struct Step
    {
        SignalConfig *signal; // analog, owned by the step
        double time;          // duration in ms
    };

    AnalogSignalTimeSeqConfig();
    AnalogSignalTimeSeqConfig(const AnalogSignalTimeSeqConfig &other);
    ~AnalogSignalTimeSeqConfig() override;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new AnalogSignalTimeSeqConfig(*this); }
    double signalFreq() const override;
    bool periodAlignToPoints() const override { return true; }
    void setGenParams(double genSignalFreq, double genFreq) override;
    bool paramsValid() const override;

    const QList<Step *> &steps() const { return m_steps; }
    int stepIndex(const Step *step) const { return m_steps.indexOf(const_cast<Step *>(step)); }
    // Holds a clone of signal; a negative index appends. A null or discrete signal adds nothing (-1).
    int addStep(const SignalConfig *signal, double time, int index = -1);
    void removeStep(int index);
    // Holds a clone of signal; a null or discrete signal changes nothing.
    void setStepSignal(int index, const SignalConfig *signal);
    void setStepTime(int index, double time);

signals:
    void stepAppend(Acq::AnalogSignalTimeSeqConfig::Step *step, int index);
    void stepRemoved(Acq::AnalogSignalTimeSeqConfig::Step *step);
    void stepsMoved(QList<Acq::AnalogSignalTimeSeqConfig::Step *> steps);
    void stepConfigChanged(Acq::AnalogSignalTimeSeqConfig::Step *step);
    void stepListReconstructed();

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    void clear();

    QList<Step *> m_steps;
};

} // namespace Acq

Q_DECLARE_METATYPE(Acq::AnalogSignalTimeSeqConfig::Step *)
Q_DECLARE_METATYPE(QList<Acq::AnalogSignalTimeSeqConfig::Step *>)

#endif // ACQANALOGSIGNALTIMESEQCONFIG_H
