/*
 * Builds the library's ready-made error values. Each named method pairs a fixed negative code with
 * a text translated at the call, and error() adds the common domain. Nothing is stored, so an
 * error made earlier keeps its language when the translation changes.
 */
#include "acq/core/acqstderrors.h"

namespace Acq {

AcqError StdErrors::error(int code, const QString &text)
{
    // The domain alone sets these values apart from success: even code 0 made here fails
    // isSuccess(), which compares the domain too.
    return AcqError(code, text, QStringLiteral("acq"));
}

AcqError StdErrors::sendBufferFull()
{
    return error(-2, tr("Data sending in progress. No free space for new data"));
}

AcqError StdErrors::outGenRunning()
{
    return error(-7, tr("Output generation already running"));
}

AcqError StdErrors::outSignalTooManyPoints()
{
    // Shares code -7 with outGenRunning(), so a caller that tests only code and domain treats both
    // alike.
    return error(-7, tr("Output signal requires too many points"));
}

AcqError StdErrors::invalidConfigType()
{
    return error(-8, tr("Invalid configuration type"));
}

AcqError StdErrors::unsupportedOutSyncMode()
{
    return error(-10, tr("Unsupported synchronous output generation mode"));
}

AcqError StdErrors::deviceDisconnected()
{
    return error(-11, tr("Specified device was diconnected"));
}

AcqError StdErrors::noChannelEnabled()
{
    return error(-12, tr("No one channel is enabled"));
}

AcqError StdErrors::signalTypeNotSupported()
{
    return error(-13, tr("Specified signal type is not supported in current mode"));
}

AcqError StdErrors::tedsChipNotSupported(int family)
{
    // Base 16, padded with zeros to two digits: family 5 reads 0x05 and 45 reads 0x2d.
    // Translations must keep the %1 marker.
    return error(-14, tr("TEDS Node is found but TEDS chip is not supported by software (family 0x%1)")
                          .arg(family, 2, 16, QLatin1Char('0')));
}

AcqError StdErrors::devChNotInTedsMode()
{
    return error(-15, tr("Specified device channel is not in TEDS data access mode"));
}

AcqError StdErrors::invalidTareOp()
{
    return error(-16, tr("Specified invalid tare operation"));
}

AcqError StdErrors::invalidTarePoint()
{
    return error(-17, tr("Specified invalid tare point"));
}

AcqError StdErrors::outGenInvalidState()
{
    return error(-20, tr("Invalid operation for current output generation state"));
}

AcqError StdErrors::genStartWaitTimeout()
{
    return error(-21, tr("Generation start waiting timeout"));
}

AcqError StdErrors::featureNotSupported()
{
    return error(-23, tr("Requested feature is not supported"));
}

AcqError StdErrors::outSignalInvalidFreq()
{
    return error(-24, tr("Output signal frequency must be above zero"));
}

} // namespace Acq
