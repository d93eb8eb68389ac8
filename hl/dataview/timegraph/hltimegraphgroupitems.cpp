/*
 * Picks default item names: with A and A 3 used, counting starts at 3 and gives A 4.
 */
#include "hl/dataview/timegraph/hltimegraphgroupitems.h"

QString HLTimeGraphGroupItems::defaultName(const QString &base, const QStringList &used)
{
    for (int n = used.size() + 1;; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 %2").arg(base).arg(n);
        if (!used.contains(name))
            return name;
    }
}
