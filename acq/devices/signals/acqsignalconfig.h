#ifndef ACQSIGNALCONFIG_H
#define ACQSIGNALCONFIG_H

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace Acq {

class SignalGenerator;
class SignalType;

// The parameters of one generator signal as the user edits and stores them. Edited in the GUI thread;
// the output engine reads it (setGenParams, createGenerator) while preparing a run.
//
// Stored form: { "Class", "SignalType", "PeriodicMode", the kind's keys }.
class SignalConfig : public QObject
{
    Q_OBJECT
public:
    ~SignalConfig() override;

    // A deep copy of the same class (lists and sub-signals copied), owned by the caller.
    virtual SignalConfig *clone() const = 0;
    // Nominal frequency in Hz; -1 when the kind has none.
    virtual double signalFreq() const { return -1; }
    // The least number of output points one period may have.
    virtual int minPeriodPoints() const { return 1; }
    // One period must hold a whole number of output points.
    virtual bool periodAlignToPoints() const { return false; }
    // Stores the frequency to realise and the output point rate; kinds with sub-signals pass it on.
    // Called by the output engine before createGenerator.
    virtual void setGenParams(double genSignalFreq, double genFreq);
    // False when the parameters cannot be generated (a kind that counts points per period with a
    // frequency of 0 or below, also inside a sub-signal). The output engine refuses such signals.
    virtual bool paramsValid() const { return true; }

    const SignalType *type() const { return m_type; }
    bool periodicMode() const { return m_periodic; }
    void setPeriodicMode(bool periodic) { m_periodic = periodic; }
    double genSignalFreq() const { return m_genSignalFreq; }
    double genFreq() const { return m_genFreq; }

    void save(QJsonObject &obj) const;
    // Reads obj only when its class and type ids are this kind's; otherwise changes nothing.
    void load(const QJsonObject &obj);
    // Same kind and equal parameters; the periodic mode counts only where the kind compares it.
    bool isEqual(const SignalConfig &other) const;
    // A new generator, owned by the caller.
    SignalGenerator *createGenerator() const;

    static QString classFromJson(const QJsonObject &obj);
    static QString typeFromJson(const QJsonObject &obj);

protected:
    explicit SignalConfig(const SignalType *type);
    // Copies the kind, the periodic mode and the generation values.
    SignalConfig(const SignalConfig &other);

    virtual void protLoad(const QJsonObject &obj) = 0;
    virtual void protSave(QJsonObject &obj) const = 0;
    // other is of the same class.
    virtual bool protParamsEqual(const SignalConfig &other) const = 0;

private:
    const SignalType *m_type;
    bool m_periodic = true;
    double m_genSignalFreq = -1;
    double m_genFreq = -1;
};

} // namespace Acq

#endif // ACQSIGNALCONFIG_H
