#include "acq/mbx/acqmbxapi.h"

#include "platform/hwsim/mbx/mbxapi.h"

#include <QTextCodec>

namespace Acq {

AcqError MBXApi::error(int code)
{
    if (code == 0)
        return AcqError();
    const char *s = MBX_GetErrorString(code);
    return AcqError(code, s ? AcqError::codec1251()->toUnicode(s) : QString(), domain());
}

void MBXApi::record(int code, AcqError &err)
{
    if (code != 0 && err.isSuccess())
        err = error(code);
}

QString MBXApi::text(const char *s, int maxLen)
{
    if (!s)
        return QString();
    int n = 0;
    while (n < maxLen && s[n] != '\0')
        ++n;
    return AcqError::codec1251()->toUnicode(s, n);
}

QByteArray MBXApi::encode(const QString &s)
{
    return AcqError::codec1251()->fromUnicode(s);
}

QString MBXApi::domain()
{
    return QStringLiteral("mbx");
}

} // namespace Acq
