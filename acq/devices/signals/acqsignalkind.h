#ifndef ACQSIGNALKIND_H
#define ACQSIGNALKIND_H

// The one definition of a signal kind, used by the signal sources only: each configuration class's
// staticType() holds one instance as a function-local static.

#include "acq/devices/signals/acqsignaltype.h"

#include <QCoreApplication>
#include <QLatin1String>

namespace Acq {

template <class Base, class Config, class Generator> class SignalKind final : public Base
{
public:
    // context and name as literals, the name marked with QT_TRANSLATE_NOOP(context, ...).
    SignalKind(const char *context, const char *typeId, const char *name)
        : m_context(context)
        , m_typeId(typeId)
        , m_name(name)
    {}

    QString typeId() const override { return QLatin1String(m_typeId); }
    QString displayName() const override { return QCoreApplication::translate(m_context, m_name); }
    SignalConfig *createConfig() const override { return new Config; }

protected:
    SignalGenerator *protCreateGenerator(const SignalConfig &cfg) const override
    {
        return new Generator(static_cast<const Config &>(cfg));
    }

private:
    const char *m_context;
    const char *m_typeId;
    const char *m_name;
};

} // namespace Acq

#endif // ACQSIGNALKIND_H
