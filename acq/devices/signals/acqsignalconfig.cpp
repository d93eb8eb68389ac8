#include "acq/devices/signals/acqsignalconfig.h"

#include "acq/devices/signals/acqsignalgenerator.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/core/acqstdconfigkeys.h"

#include <cmath>
#include <limits>

namespace Acq {

SignalConfig::SignalConfig(const SignalType *type)
    : m_type(type)
{}

SignalConfig::SignalConfig(const SignalConfig &other)
    : QObject()
    , m_type(other.m_type)
    , m_periodic(other.m_periodic)
    , m_genSignalFreq(other.m_genSignalFreq)
    , m_genFreq(other.m_genFreq)
{}

SignalConfig::~SignalConfig() = default;

void SignalConfig::setGenParams(double genSignalFreq, double genFreq)
{
    m_genSignalFreq = genSignalFreq;
    m_genFreq = genFreq;
}

void SignalConfig::save(QJsonObject &obj) const
{
    obj[StdConfigKeys::signalClass()] = m_type->classId();
    obj[StdConfigKeys::signalType()] = m_type->typeId();
    obj[StdConfigKeys::periodicMode()] = m_periodic;
    protSave(obj);
}

void SignalConfig::load(const QJsonObject &obj)
{
    if (classFromJson(obj) != m_type->classId() || typeFromJson(obj) != m_type->typeId())
        return;
    m_periodic = obj.value(StdConfigKeys::periodicMode()).toBool(true);
    protLoad(obj);
}

bool SignalConfig::isEqual(const SignalConfig &other) const
{
    return m_type == other.m_type && protParamsEqual(other);
}

SignalGenerator *SignalConfig::createGenerator() const
{
    return m_type->createGenerator(*this);
}

QString SignalConfig::classFromJson(const QJsonObject &obj)
{
    return obj.value(StdConfigKeys::signalClass()).toString();
}

QString SignalConfig::typeFromJson(const QJsonObject &obj)
{
    return obj.value(StdConfigKeys::signalType()).toString();
}

quint32 signalPoints(double v)
{
    if (!(v > 0))
        return 0;
    if (!(v < 4294967296.0))
        return std::numeric_limits<quint32>::max();
    return quint32(v);
}

quint32 signalPeriodPoints(double genFreq, double sigFreq)
{
    if (!(genFreq > 0) || !(sigFreq > 0))
        return 0;
    return signalPoints(genFreq / sigFreq + 0.5);
}

quint32 signalPulsePoints(quint32 n, double duty)
{
    return n ? signalPoints(n * duty + 0.5) : 0;
}

} // namespace Acq
