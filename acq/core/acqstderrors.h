#ifndef ACQSTDERRORS_H
#define ACQSTDERRORS_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>

namespace Acq {

// The device library's own errors, domain "acq". Texts are translated when the value is made.
class StdErrors
{
    Q_DECLARE_TR_FUNCTIONS(Acq::StdErrors)
public:
    static AcqError error(int code, const QString &text);

    static AcqError sendBufferFull();
    static AcqError outGenRunning();
    static AcqError outSignalTooManyPoints();
    static AcqError invalidConfigType();
    static AcqError unsupportedOutSyncMode();
    static AcqError deviceDisconnected();
    static AcqError noChannelEnabled();
    static AcqError signalTypeNotSupported();
    // family: the chip family byte, shown as two lower-case hex digits.
    static AcqError tedsChipNotSupported(int family);
    static AcqError devChNotInTedsMode();
    static AcqError invalidTareOp();
    static AcqError invalidTarePoint();
    static AcqError outGenInvalidState();
    static AcqError genStartWaitTimeout();
    static AcqError featureNotSupported();
    // A signal that counts output points per period has a frequency of 0 or below.
    static AcqError outSignalInvalidFreq();
};

} // namespace Acq

#endif // ACQSTDERRORS_H
