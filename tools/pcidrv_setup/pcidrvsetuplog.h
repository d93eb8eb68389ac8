#ifndef PCIDRVSETUPLOG_H
#define PCIDRVSETUPLOG_H

#include <QLoggingCategory>

// Developer diagnostics of pcidrv_setup (what the user must read goes to its log output).
Q_DECLARE_LOGGING_CATEGORY(lcPciDrvSetup)

#endif // PCIDRVSETUPLOG_H
