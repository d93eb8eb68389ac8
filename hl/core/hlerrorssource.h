#ifndef HLERRORSSOURCE_H
#define HLERRORSSOURCE_H

#include "hl/core/hlerrortracker.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

// The errors an object currently has (a configured device that could not be opened, say), for the views that
// mark it. Lives in the GUI thread.
class HLErrorsSource : public QObject
{
    Q_OBJECT
public:
    using ErrorPtr = QSharedPointer<const HLErrorDescription>;

    explicit HLErrorsSource(QObject *parent = nullptr);

    const QList<ErrorPtr> &errors() const { return m_errors; }
    bool hasErrors() const { return !m_errors.isEmpty(); }

    void addError(const ErrorPtr &error);
    void addErrorMsg(const QString &message, const AcqError &error);
    void setErrors(const QList<ErrorPtr> &errors);
    void clear();

signals:
    // The list went from empty to not empty (ok false) or back (ok true).
    void statusChanged(bool ok);

private:
    QList<ErrorPtr> m_errors;
};

#endif // HLERRORSSOURCE_H
