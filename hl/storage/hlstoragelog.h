/*
 * Declares the logging category that storage sources share for their messages.
 */
#ifndef HLSTORAGELOG_H
#define HLSTORAGELOG_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHlStorage)

#endif // HLSTORAGELOG_H
