/*
 * Supplies the three edge kinds as shared constant objects. Their classes stay in the unnamed
 * namespace, so other code works through the base interface and asks which changes count instead
 * of testing for a kind.
 */
#include "hl/config/values/hlconfigedgetypes.h"

#include <QCoreApplication>

namespace {
class HLConfigEdgeTypeRise final : public HLConfigEdgeType
{
public:
    QString id() const override;
    QString displayName() const override;
    bool detectsRise() const override { return true; }
    bool detectsFall() const override { return false; }
};

class HLConfigEdgeTypeFall final : public HLConfigEdgeType
{
public:
    QString id() const override;
    QString displayName() const override;
    bool detectsRise() const override { return false; }
    bool detectsFall() const override { return true; }
};

// Answers true to both questions, so the sequence 0, 1, 0 counts twice here but once for each of
// the other kinds.
class HLConfigEdgeTypeBoth final : public HLConfigEdgeType
{
public:
    QString id() const override;
    QString displayName() const override;
    bool detectsRise() const override { return true; }
    bool detectsFall() const override { return true; }
};
} // namespace

QString HLConfigEdgeTypeRise::id() const
{
    // Does not depend on the language, so it can serve as a lookup key; changing it breaks
    // matching against ids kept elsewhere.
    return QStringLiteral("edge_type_rise");
}

QString HLConfigEdgeTypeRise::displayName() const
{
    // The context string is part of the translation lookup and has to match the one in the
    // translation files.
    return QCoreApplication::translate("HLConfigEdgeTypes", "Rise edge");
}

QString HLConfigEdgeTypeFall::id() const
{
    return QStringLiteral("edge_type_fall");
}

QString HLConfigEdgeTypeFall::displayName() const
{
    return QCoreApplication::translate("HLConfigEdgeTypes", "Fall edge");
}

QString HLConfigEdgeTypeBoth::id() const
{
    return QStringLiteral("edge_type_both");
}

QString HLConfigEdgeTypeBoth::displayName() const
{
    return QCoreApplication::translate("HLConfigEdgeTypes", "Both edges");
}

const HLConfigEdgeType &HLConfigEdgeTypes::rise()
{
    // Built once, on the first call, so the address is the same each time.
    static const HLConfigEdgeTypeRise v;
    return v;
}

const HLConfigEdgeType &HLConfigEdgeTypes::fall()
{
    static const HLConfigEdgeTypeFall v;
    return v;
}

const HLConfigEdgeType &HLConfigEdgeTypes::both()
{
    static const HLConfigEdgeTypeBoth v;
    return v;
}

QList<const HLConfigEdgeType *> HLConfigEdgeTypes::all()
{
    // A new kind must be added here too, or a search of this list by id will not find it.
    return {&rise(), &fall(), &both()};
}
