/*
 * Holds the fixed tables of Z780 synchronisation sources and line modes and looks them up by
 * number. Each all() builds its singletons on the first call and returns the same list afterwards;
 * find() searches that list, and name() turns the result into a text. The pointers stay valid
 * until the program's statics are destroyed, so callers may keep and compare them.
 */
#include "hl/devui/z780/z780syncmodes.h"

#include <utility>

namespace {

template <class Base, class Context> class NamedMode final : public Base
{
public:
    using Id = decltype(std::declval<Base>().id());
    // Keeps the pointer, not a copy, so the text must outlive the object; the tables below pass
    // string literals.
    NamedMode(int value, const char *text)
        : m_value(Id(value))
        , m_text(text)
    {}
    Id id() const override { return m_value; }
    // Translated at each call, so a text asked for after a language change is in the new language.
    QString displayName() const override { return Context::tr(m_text); }

private:
    Id m_value;
    const char *m_text;
};

using SyncMode = NamedMode<Z780SyncMode, Z780SyncModes>;
using IoMode = NamedMode<Z780SyncIoMode, Z780SyncIoModes>;

template <class Mode> const Mode *findIn(const QList<const Mode *> &list, int value)
{
    for (const Mode *mode : list)
        if (int(mode->id()) == value)
            return mode;
    return nullptr;
}

} // namespace

const QList<const Z780SyncMode *> &Z780SyncModes::all()
{
    // Registered here because find() also goes through all(): whoever gets a pointer from this
    // class can already put it into a QVariant.
    static const int registered = qRegisterMetaType<const Z780SyncMode *>("const Z780SyncMode *");
    Q_UNUSED(registered)
    static const SyncMode modes[] = {
        {0, QT_TR_NOOP("Internal")},           {1, QT_TR_NOOP("From External Master")},
        {2, QT_TR_NOOP("SYN1 Rise")},          {3, QT_TR_NOOP("SYN1 Fall")},
        {4, QT_TR_NOOP("SYN2 Rise")},          {5, QT_TR_NOOP("SYN2 Fall")},
        {6, QT_TR_NOOP("TRIG Rise")},          {7, QT_TR_NOOP("TRIG Fall")},
        {8, QT_TR_NOOP("INT Rise")},           {9, QT_TR_NOOP("INT Fall")},
        {10, QT_TR_NOOP("ADC Channel Rise")},  {11, QT_TR_NOOP("ADC Channel Fall")},
        {12, QT_TR_NOOP("ADC Channel Above")}, {13, QT_TR_NOOP("ADC Channel Under")},
    };
    static const QList<const Z780SyncMode *> list = [] {
        QList<const Z780SyncMode *> l;
        // The reference matters: a copy would put the address of a loop variable into the list.
        for (const SyncMode &mode : modes)
            l << &mode;
        return l;
    }();
    return list;
}

const Z780SyncMode *Z780SyncModes::find(int value)
{
    // Values run from 0 to 13, so 14 or -1 gives null.
    return findIn(all(), value);
}

// For example 3 gives the text of "SYN1 Fall", while 20 gives "20".
QString Z780SyncModes::name(int value)
{
    const Z780SyncMode *mode = find(value);
    return mode ? mode->displayName() : QString::number(value);
}

const QList<const Z780SyncIoMode *> &Z780SyncIoModes::all()
{
    static const int registered = qRegisterMetaType<const Z780SyncIoMode *>("const Z780SyncIoMode *");
    Q_UNUSED(registered)
    static const IoMode in(0, QT_TR_NOOP("Input"));
    static const IoMode freq(1, QT_TR_NOOP("Output reference frequency"));
    static const IoMode start(2, QT_TR_NOOP("Output start signal"));
    // Points at the three statics above, which must therefore be static too.
    static const QList<const Z780SyncIoMode *> list{&in, &freq, &start};
    return list;
}

const Z780SyncIoMode *Z780SyncIoModes::find(int value)
{
    return findIn(all(), value);
}

QString Z780SyncIoModes::name(int value)
{
    const Z780SyncIoMode *mode = find(value);
    return mode ? mode->displayName() : QString::number(value);
}
