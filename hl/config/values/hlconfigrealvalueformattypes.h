/*
 * Declares the notations a real number can be shown in and the class that hands out their shared
 * instances.
 */
#ifndef HLCONFIGREALVALUEFORMATTYPES_H
#define HLCONFIGREALVALUEFORMATTYPES_H

#include "acq/core/acqunit.h"

#include <QList>

// Notation of a real number: Qt's fixed, exponential or general format.
class HLConfigRealValueFormatType : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return m_id; }
    QString displayName() const override;
    // In Qt, precision counts the decimals for 'f' and 'e' but the significant digits for 'g'.
    char formatChar() const { return m_fmt; }

private:
    friend class HLConfigRealValueFormatTypes;
    // Private, so instances come from the friend class below.
    HLConfigRealValueFormatType(const char *id, const char *name, char fmt);

    QString m_id;
    const char *m_name;
    char m_fmt;
};

class HLConfigRealValueFormatTypes
{
public:
    static const HLConfigRealValueFormatType &f();
    static const HLConfigRealValueFormatType &e();
    static const HLConfigRealValueFormatType &g();
    // In display order.
    static QList<const HLConfigRealValueFormatType *> all();
};

#endif // HLCONFIGREALVALUEFORMATTYPES_H
