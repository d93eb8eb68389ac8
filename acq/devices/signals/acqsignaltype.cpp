#include "acq/devices/signals/acqsignaltype.h"

#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/devices/signals/acqanalogsignaltimeseqconfig.h"
#include "acq/devices/signals/acqdiscretesignalmultipointconfig.h"
#include "acq/devices/signals/acqdiscretesignals.h"
#include "acq/devices/signals/acqsignalconfig.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

SignalGenerator *SignalType::createGenerator(const SignalConfig &cfg) const
{
    if (cfg.type() != this)
        return nullptr;
    return protCreateGenerator(cfg);
}

QString AnalogSignalType::staticClassId()
{
    return QStringLiteral("Analog");
}

QString AnalogSignalType::classId() const
{
    return staticClassId();
}

QString DiscreteSignalType::staticClassId()
{
    return QStringLiteral("Discrete");
}

QString DiscreteSignalType::classId() const
{
    return staticClassId();
}

const SignalTypes::List &SignalTypes::all()
{
    static const List list = [] {
        List l;
        const List kinds = {&AnalogSignalConstConfig::staticType(),
                            &AnalogSignalSinConfig::staticType(),
                            &AnalogSignalPulseConfig::staticType(),
                            &AnalogSignalRampConfig::staticType(),
                            &AnalogSignalMultiPointConfig::staticType(),
                            &AnalogSignalTimeSeqConfig::staticType(),
                            &AnalogSignalSinModulatedConfig::staticType(),
                            &DiscreteSignalConstConfig::staticType(),
                            &DiscreteSignalPulseConfig::staticType(),
                            &DiscreteSignalSinglePulseBurstConfig::staticType(),
                            &DiscreteSignalMultiPointConfig::staticType()};
        for (const SignalType *t : kinds) {
            if (!l.contains(t))
                l.append(t);
        }
        return l;
    }();
    return list;
}

const SignalType *SignalTypes::find(const List &types, const QString &classId, const QString &typeId)
{
    for (const SignalType *t : types) {
        if (t->classId() == classId && t->typeId() == typeId)
            return t;
    }
    return nullptr;
}

SignalConfig *SignalTypes::configFromJson(const List &types, const QJsonObject &obj)
{
    const SignalType *t = find(types, SignalConfig::classFromJson(obj), SignalConfig::typeFromJson(obj));
    if (!t)
        return nullptr;
    SignalConfig *cfg = t->createConfig();
    cfg->load(obj);
    return cfg;
}

} // namespace Acq
