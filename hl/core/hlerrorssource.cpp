/*
 * Keeps an object's error list and signals when it turns empty or stops being empty. Changes all
 * run through setErrors.
 */
#include "hl/core/hlerrorssource.h"

HLErrorsSource::HLErrorsSource(QObject *parent)
    : QObject(parent)
{}

void HLErrorsSource::addError(const ErrorPtr &error)
{
    if (error)
        setErrors(m_errors + QList<ErrorPtr>{error});
}

void HLErrorsSource::addErrorMsg(const QString &message, const AcqError &error)
{
    addError(ErrorPtr::create(message, error));
}

// Null entries are dropped, so a list of nulls counts as ok. Going from one error to three emits
// nothing.
void HLErrorsSource::setErrors(const QList<ErrorPtr> &errors)
{
    const bool wasOk = m_errors.isEmpty();
    m_errors.clear();
    for (const ErrorPtr &error : errors) {
        if (error)
            m_errors.append(error);
    }
    if (wasOk != m_errors.isEmpty())
        emit statusChanged(m_errors.isEmpty());
}

void HLErrorsSource::clear()
{
    setErrors({});
}
