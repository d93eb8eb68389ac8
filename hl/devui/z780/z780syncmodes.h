#ifndef Z780SYNCMODES_H
#define Z780SYNCMODES_H

#include "acq/core/acqunit.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaType>

// A reference or start source of a Z780 device.
class Z780SyncMode : public Acq::EnumNamedValue<Acq::z780Enums::SyncMode>
{};

// A mode of a Z780 synchronisation line (TRIG, INT).
class Z780SyncIoMode : public Acq::EnumNamedValue<Acq::z780Enums::SyncIoMode>
{};

// The fourteen sources, singletons for the whole program, in value order; texts in this class's context.
class Z780SyncModes
{
    Q_DECLARE_TR_FUNCTIONS(Z780SyncModes)
public:
    static const QList<const Z780SyncMode *> &all();
    // The singleton of that value, or null.
    static const Z780SyncMode *find(int value);
    // Its display text; a value without one is named by its number.
    static QString name(int value);
};

// The three line modes, singletons in value order.
class Z780SyncIoModes
{
    Q_DECLARE_TR_FUNCTIONS(Z780SyncIoModes)
public:
    static const QList<const Z780SyncIoMode *> &all();
    static const Z780SyncIoMode *find(int value);
    static QString name(int value);
};

Q_DECLARE_METATYPE(const Z780SyncMode *)
Q_DECLARE_METATYPE(const Z780SyncIoMode *)
Q_DECLARE_METATYPE(const HLAdcStdSeq32ChMode *)

#endif // Z780SYNCMODES_H
