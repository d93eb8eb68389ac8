#ifndef HLDEVCHANNELPARAMCHOICE_H
#define HLDEVCHANNELPARAMCHOICE_H

#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/tables/hltableparamenum.h"

#include <QCoreApplication>
#include <QList>

#include <type_traits>
#include <utility>

// A value of a choice: Base (an Acq::EnumNamedValue, or a class over one) with its id and a text translated in a
// fixed context; one instance per value for the whole program.
template <class Base> class HLChoiceValue final : public Base
{
public:
    using Id = std::decay_t<decltype(std::declval<const Base &>().id())>;

    // context and text outlive the value (string literals).
    HLChoiceValue(Id id, const char *context, const char *text)
        : m_id(id)
        , m_context(context)
        , m_text(text)
    {}
    Id id() const override { return m_id; }
    QString displayName() const override { return QCoreApplication::translate(m_context, m_text); }

private:
    Id m_id;
    const char *m_context;
    const char *m_text;
};

// A drop-down column over the values a row of class Row offers (Values, a member returning the list) with its
// current one (Current), read-only on a row that cannot be enabled; a choice makes an Op(row, value id) that the
// modification tracker runs. Rows of another class show nothing. The derived column gives the name.
template <class Row, class Value, class Op, auto Values, auto Current>
class HLDevChannelParamChoice : public HLTableParamEnum<HLDevChannelConfigUI *, Value>
{
public:
    int defaultWidth() const override { return 130; }
    bool isReadOnly(HLDevChannelConfigUI *row) const override
    {
        return !row->canEnable() || HLTableParamEnum<HLDevChannelConfigUI *, Value>::isReadOnly(row);
    }
    QList<const Value *> values(HLDevChannelConfigUI *row) const override
    {
        const Row *typed = qobject_cast<Row *>(row);
        return typed ? (typed->*Values)() : QList<const Value *>();
    }
    const Value *currentValue(HLDevChannelConfigUI *row) const override
    {
        const Row *typed = qobject_cast<Row *>(row);
        return typed ? (typed->*Current)() : nullptr;
    }
    bool setCurrentValue(HLDevChannelConfigUI *row, const Value *value) override
    {
        Row *typed = qobject_cast<Row *>(row);
        return typed && HLConfigModificationTracker::instance()->execute(new Op(typed, int(value->id())));
    }
};

#endif // HLDEVCHANNELPARAMCHOICE_H
