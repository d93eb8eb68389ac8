#ifndef ACQCORELOGCATEGORY_H
#define ACQCORELOGCATEGORY_H

#include <QLoggingCategory>

// The developer log category of acq/core (lcAcqCore, "axw.acq.core"). Not the user's log: that is Acq::Log in
// acqlog.h, whose messages the log panel shows.
Q_DECLARE_LOGGING_CATEGORY(lcAcqCore)

#endif // ACQCORELOGCATEGORY_H
