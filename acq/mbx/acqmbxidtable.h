#ifndef ACQMBXIDTABLE_H
#define ACQMBXIDTABLE_H

#include <QString>

namespace Acq {

// The string ids of an enumeration stored in JSON, indexed by value (tables of the module configurations).
class MBXIdTable
{
public:
    // The id of a value, empty outside the table.
    template <int N> static QString idOf(const char *const (&ids)[N], int value)
    {
        return value >= 0 && value < N ? QString::fromLatin1(ids[value]) : QString();
    }

    // The value of an id; 0 (the first value) for an unknown one.
    template <int N> static int valueOf(const char *const (&ids)[N], const QString &id)
    {
        for (int i = 0; i < N; ++i) {
            if (id == QLatin1String(ids[i]))
                return i;
        }
        return 0;
    }
};

} // namespace Acq

#endif // ACQMBXIDTABLE_H
