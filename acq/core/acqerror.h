#ifndef ACQERROR_H
#define ACQERROR_H

#include <QMetaType>
#include <QString>
#include <QStringList>

class QTextCodec;

// The one error value of the system: passed by reference down a call chain, the first error recorded wins.
class AcqError
{
public:
    AcqError();
    AcqError(int code, const QString &text, const QString &domain);
    AcqError(int code, const QStringList &texts, const QString &domain);
    AcqError(const AcqError &other) = default;
    AcqError &operator=(const AcqError &other) = default;

    static const AcqError &success();

    bool isSuccess() const;
    int code() const { return m_code; }
    const QString &domain() const { return m_domain; }
    const QStringList &texts() const { return m_texts; }

    // Takes other only when this value is success and other is an error.
    AcqError &keepFirst(const AcqError &other);
    void keepFirstErr(const AcqError &other) { keepFirst(other); }

    // The texts joined with single blanks; an empty entry adds no blank before the next one.
    QString text() const;

    // Windows-1251, the encoding of the hardware libraries' texts.
    static QTextCodec *codec1251();

private:
    int m_code = 0;
    QString m_domain;
    QStringList m_texts;
};

Q_DECLARE_METATYPE(AcqError)

#endif // ACQERROR_H
