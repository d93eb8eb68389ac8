/*
 * Declares the logging category, so that including sources share one definition.
 */
#ifndef HLPROCLOG_H
#define HLPROCLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHlProc)

#endif // HLPROCLOG_H
