#ifndef ACQMBXAPI_H
#define ACQMBXAPI_H

#include "acq/core/acqerror.h"

#include <QByteArray>
#include <QString>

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
};

} // namespace Acq

#endif // ACQMBXAPI_H
