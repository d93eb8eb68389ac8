/*
 * Keeps the list of pull resistor flags with their labels, which the input page turns into check
 * boxes and the undo text uses for names. The objects are made on the first call of all() and
 * shared from then on, so callers may keep the pointers.
 */
#include "hl/devui/z780/z780dinconfigpullresistors.h"

namespace {

using Flag = Acq::z780Enums::PullResistor;

class PullResistor final : public Z780DinConfigPullResistor
{
public:
    PullResistor(Flag flag, const char *name, bool group)
        : m_flag(flag)
        , m_name(name)
        , m_group(group)
    {}
    Flag id() const override { return m_flag; }
    // The label is stored untranslated and translated at each call, so it follows a change of
    // language.
    QString displayName() const override { return Z780DinConfigPullResistors::tr(m_name); }
    bool isGroup() const override { return m_group; }

private:
    Flag m_flag;
    const char *m_name;
    bool m_group;
};

} // namespace

const QList<const Z780DinConfigPullResistor *> &Z780DinConfigPullResistors::all()
{
    static const PullResistor di9(Acq::z780Enums::PullDi9_16Up, QT_TR_NOOP("DI9-16 (Up)"), true);
    static const PullResistor di1(Acq::z780Enums::PullDi1_8Up, QT_TR_NOOP("DI1-8 (Up)"), true);
    static const PullResistor syn1(Acq::z780Enums::PullDiSyn1Up, QT_TR_NOOP("DI SYN1 (Up)"), false);
    static const PullResistor syn2(Acq::z780Enums::PullDiSyn2Up, QT_TR_NOOP("DI SYN2 (Up)"), false);
    static const PullResistor conv(Acq::z780Enums::PullConvInDown, QT_TR_NOOP("CONV_IN (Down)"), false);
    static const PullResistor start(Acq::z780Enums::PullStartInDown, QT_TR_NOOP("START_IN (Down)"), false);
    static const QList<const Z780DinConfigPullResistor *> list{&di9, &di1, &syn1, &syn2, &conv, &start};
    return list;
}

const Z780DinConfigPullResistor *Z780DinConfigPullResistors::find(int flag)
{
    // Compares the whole value, so two flags combined, such as 1 and 2 given as 3, do not match
    // either one.
    for (const Z780DinConfigPullResistor *p : all())
        if (int(p->id()) == flag)
            return p;
    return nullptr;
}
