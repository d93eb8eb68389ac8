/*
 * Supplies the input and output directions as shared constant objects, each with a fixed id and a
 * translated name. The concrete classes are local to this file, so other code reaches them only
 * through the accessors, which hand out the same object every time.
 */
#include "hl/config/channels/hlconfigchanneldirections.h"

#include <QCoreApplication>

namespace {
class HLConfigChannelDirectionIn final : public HLConfigChannelDirection
{
public:
    QString id() const override;
    QString displayName() const override;
};

class HLConfigChannelDirectionOut final : public HLConfigChannelDirection
{
public:
    QString id() const override;
    QString displayName() const override;
};
} // namespace

QString HLConfigChannelDirectionIn::id() const
{
    return QStringLiteral("dir_in");
}

QString HLConfigChannelDirectionIn::displayName() const
{
    // Translated at each call, so the text follows a later change of language; the id is never
    // translated.
    return QCoreApplication::translate("HLConfigChannelDirections", "Input");
}

QString HLConfigChannelDirectionOut::id() const
{
    return QStringLiteral("dir_out");
}

QString HLConfigChannelDirectionOut::displayName() const
{
    return QCoreApplication::translate("HLConfigChannelDirections", "Output");
}

const HLConfigChannelDirection &HLConfigChannelDirections::input()
{
    // Built on first use, so it can be called from the initialisation of other statics.
    static const HLConfigChannelDirectionIn v;
    return v;
}

const HLConfigChannelDirection &HLConfigChannelDirections::output()
{
    static const HLConfigChannelDirectionOut v;
    return v;
}

QList<const HLConfigChannelDirection *> HLConfigChannelDirections::all()
{
    // The pointers refer to the shared objects above and must not be deleted.
    return {&input(), &output()};
}
