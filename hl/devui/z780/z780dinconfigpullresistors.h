#ifndef Z780DINCONFIGPULLRESISTORS_H
#define Z780DINCONFIGPULLRESISTORS_H

#include "acq/core/acqunit.h"
#include "acq/z780/acqz780typeinfo.h"

#include <QCoreApplication>
#include <QList>

// One pull resistor flag of a Z780 device, with its display name and whether it serves a group of lines.
class Z780DinConfigPullResistor : public Acq::EnumNamedValue<Acq::z780Enums::PullResistor>
{
public:
    virtual bool isGroup() const = 0;
};

// The six pull resistor flags, singletons for the whole program, in list order; names translated in this class's
// context.
class Z780DinConfigPullResistors
{
    Q_DECLARE_TR_FUNCTIONS(Z780DinConfigPullResistors)
public:
    static const QList<const Z780DinConfigPullResistor *> &all();
    // The singleton of that flag, or null.
    static const Z780DinConfigPullResistor *find(int flag);
};

#endif // Z780DINCONFIGPULLRESISTORS_H
