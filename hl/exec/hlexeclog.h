/*
 * Declares the category so that other sources can log to it.
 */
#ifndef HLEXECLOG_H
#define HLEXECLOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHlExec)

#endif // HLEXECLOG_H
