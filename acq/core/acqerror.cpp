/*
 * Implements an error value made of a code, a domain and a list of texts. Success is such a value
 * too, code 0 in an empty domain, and keepFirst() uses that test to let the first failure survive
 * later ones.
 */
#include "acq/core/acqerror.h"

#include <QTextCodec>

namespace {
const int metaTypeId = qRegisterMetaType<AcqError>("AcqError");
}

AcqError::AcqError()
    : AcqError(success())
{}

AcqError::AcqError(int code, const QString &text, const QString &domain)
    : m_code(code)
    , m_domain(domain)
    , m_texts(text)
{}

AcqError::AcqError(int code, const QStringList &texts, const QString &domain)
    : m_code(code)
    , m_domain(domain)
    , m_texts(texts)
{}

const AcqError &AcqError::success()
{
    // Must use the three-argument constructor: the default one copies this object and would
    // re-enter its initialization.
    static const AcqError value(0, QString(), QString());
    return value;
}

bool AcqError::isSuccess() const
{
    // Texts are not compared: code 0 in a non-empty domain is an error.
    const AcqError &ok = success();
    return m_code == ok.m_code && m_domain == ok.m_domain;
}

AcqError &AcqError::keepFirst(const AcqError &other)
{
    if (&other != this && isSuccess() && !other.isSuccess())
        *this = other;
    return *this;
}

QString AcqError::text() const
{
    if (m_texts.size() == 1)
        return m_texts.first();
    QString result;
    for (const QString &t : m_texts) {
        // Leading empty texts add no blank: "", "a", "b" gives "a b".
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        result += t;
    }
    return result;
}

QTextCodec *AcqError::codec1251()
{
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}
