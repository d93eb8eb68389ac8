#ifndef LOCALDBSETUPLOG_H
#define LOCALDBSETUPLOG_H

#include <QLoggingCategory>

// Developer diagnostics of localdb_setup (what the user must read goes to standard error).
Q_DECLARE_LOGGING_CATEGORY(lcLocalDbSetup)

#endif // LOCALDBSETUPLOG_H
