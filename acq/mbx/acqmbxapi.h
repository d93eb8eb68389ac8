#ifndef ACQMBXAPI_H
#define ACQMBXAPI_H

#include "acq/core/acqerror.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <climits>

namespace Acq {

// Codes and texts of the crate server client library.
class MBXApi
{
public:
    // Error of domain "mbx" with the library's text; success for code 0.
    static AcqError error(int code);
    // Records a non-zero code unless an error is recorded already.
    static void record(int code, AcqError &err);
    // A Windows-1251 text of at most maxLen bytes, ended early by a zero byte.
    static QString text(const char *s, int maxLen);
    static QByteArray encode(const QString &s);

    static QString domain();
    // A model library's zero-terminated Windows-1251 text; empty for null.
    static QString libText(const char *s) { return s ? text(s, INT_MAX) : QString(); }
    // Index of id in a table of JSON ids: 0, the first value, for an id not in the table.
    template<size_t N>
    static int idIndex(const QLatin1String (&ids)[N], const QString &id)
    {
        for (size_t i = 0; i < N; ++i)
            if (id == ids[i])
                return int(i);
        return 0;
    }
};

} // namespace Acq

#endif // ACQMBXAPI_H
