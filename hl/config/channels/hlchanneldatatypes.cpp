/*
 * Defines the closed set of channel data types as constant objects that are created on first use.
 * Each accessor returns a reference to its own static object, so the address identifies the type
 * for as long as the program runs. The concrete classes are local to this file and are reached
 * just through the accessors. A lookup by key walks the list from all() and compares ids.
 */
#include "hl/config/channels/hlchanneldatatypes.h"

#include <QCoreApplication>

namespace {
// Each type pairs an untranslated id, which fromKey matches, with a display name for the user.
class HLChannelDataTypeAnalog final : public HLChannelDataType
{
public:
    QString id() const override;
    QString displayName() const override;
};

class HLChannelDataTypeDiscrete final : public HLChannelDataType
{
public:
    QString id() const override;
    QString displayName() const override;
};

class HLChannelDataTypeEvent final : public HLChannelDataType
{
public:
    QString id() const override;
    QString displayName() const override;
};

class HLChannelDataTypeCntrs final : public HLChannelDataType
{
public:
    QString id() const override;
    QString displayName() const override;
};

class HLChannelDataTypeSyncMark final : public HLChannelDataType
{
public:
    QString id() const override;
    QString displayName() const override;
};

class HLChannelDataTypeSpectrum final : public HLChannelDataType
{
public:
    QString id() const override;
    QString displayName() const override;
};
} // namespace

QString HLChannelDataTypeAnalog::id() const
{
    return QStringLiteral("ana");
}

QString HLChannelDataTypeAnalog::displayName() const
{
    // Translated at every call, so the name follows a change of the application's language. The
    // six types share one translation context.
    return QCoreApplication::translate("HLChannelDataTypes", "Analog Samples");
}

const HLChannelDataType &HLChannelDataTypes::analog()
{
    // A function-local static is built once, even when threads race for the first call, and does
    // not depend on the initialization order of other files.
    static const HLChannelDataTypeAnalog v;
    return v;
}

QString HLChannelDataTypeDiscrete::id() const
{
    return QStringLiteral("discrete");
}

QString HLChannelDataTypeDiscrete::displayName() const
{
    return QCoreApplication::translate("HLChannelDataTypes", "Discrete Samples");
}

const HLChannelDataType &HLChannelDataTypes::discrete()
{
    static const HLChannelDataTypeDiscrete v;
    return v;
}

QString HLChannelDataTypeEvent::id() const
{
    // The id is singular although the accessor is events(); lookups need exactly this text.
    return QStringLiteral("event");
}

QString HLChannelDataTypeEvent::displayName() const
{
    return QCoreApplication::translate("HLChannelDataTypes", "Events");
}

const HLChannelDataType &HLChannelDataTypes::events()
{
    static const HLChannelDataTypeEvent v;
    return v;
}

QString HLChannelDataTypeCntrs::id() const
{
    return QStringLiteral("cntrs");
}

QString HLChannelDataTypeCntrs::displayName() const
{
    return QCoreApplication::translate("HLChannelDataTypes", "Counter Values");
}

const HLChannelDataType &HLChannelDataTypes::counters()
{
    static const HLChannelDataTypeCntrs v;
    return v;
}

QString HLChannelDataTypeSyncMark::id() const
{
    return QStringLiteral("syncmark");
}

QString HLChannelDataTypeSyncMark::displayName() const
{
    return QCoreApplication::translate("HLChannelDataTypes", "Sync Marks");
}

const HLChannelDataType &HLChannelDataTypes::syncMarks()
{
    static const HLChannelDataTypeSyncMark v;
    return v;
}

QString HLChannelDataTypeSpectrum::id() const
{
    return QStringLiteral("spectrum");
}

QString HLChannelDataTypeSpectrum::displayName() const
{
    return QCoreApplication::translate("HLChannelDataTypes", "Spectrum");
}

const HLChannelDataType &HLChannelDataTypes::spectrum()
{
    static const HLChannelDataTypeSpectrum v;
    return v;
}

QList<const HLChannelDataType *> HLChannelDataTypes::all()
{
    // A new type has to be added here too, or fromKey cannot find it.
    return {&analog(), &discrete(), &events(), &counters(), &syncMarks(), &spectrum()};
}

// A linear, case-sensitive search. For "cntrs" it passes "ana", "discrete" and "event" and returns
// the fourth entry, the same object as counters(). An empty or unknown key gives null, so callers
// must check the result.
const HLChannelDataType *HLChannelDataTypes::fromKey(const QString &key)
{
    const QList<const HLChannelDataType *> list = all();
    for (const HLChannelDataType *t : list) {
        if (t->id() == key)
            return t;
    }
    return nullptr;
}
