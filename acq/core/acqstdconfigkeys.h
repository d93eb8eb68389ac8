/*
 * Gives code that writes a JSON member and code that reads it one common source for the member's
 * name. The class has no data members, and its static accessors are called without an object. They
 * fall into two runs, general keys first and then those for generator signals and synchronous
 * output. All have the same signature, so using the wrong key still compiles and shows only at run
 * time, as a member that is absent or holds something else.
 */
#ifndef ACQSTDCONFIGKEYS_H
#define ACQSTDCONFIGKEYS_H

#include <QLatin1String>

namespace Acq {

// JSON member names shared by device settings, device information, references and generator signals.
// Each accessor returns one constant object for the whole program, so other key tables can hand out the same one.
class StdConfigKeys
{
public:
    // The result is a reference to a QLatin1String, which is a pointer with a length and owns no
    // characters. Code that needs to change or extend a key must build a QString from it.
    static const QLatin1String &id();
    static const QLatin1String &acMode();
    static const QLatin1String &adc();
    static const QLatin1String &adcDataFmt();
    static const QLatin1String &adcFreq();
    // A key of its own beside adcFreq(); a reader must ask for the same one the writer used.
    static const QLatin1String &adcFreqCode();
    static const QLatin1String &amp();
    static const QLatin1String &boardRev();
    static const QLatin1String &channel();
    // Differs from channel() by one letter, and the compiler cannot tell a mix-up of the two.
    static const QLatin1String &channels();
    static const QLatin1String &conTout();
    static const QLatin1String &customName();
    static const QLatin1String &dac();
    static const QLatin1String &dacChannels();
    static const QLatin1String &dacDataFmt();
    static const QLatin1String &delay();
    static const QLatin1String &dev();
    static const QLatin1String &digOut();
    static const QLatin1String &dout();
    static const QLatin1String &doutChannels();
    static const QLatin1String &duration();
    static const QLatin1String &edge();
    static const QLatin1String &enabled();
    static const QLatin1String &fpgaVer();
    static const QLatin1String &frameFreq();
    static const QLatin1String &frameSize();
    static const QLatin1String &freq();
    static const QLatin1String &high();
    static const QLatin1String &iSrcValue();
    static const QLatin1String &initValue();
    static const QLatin1String &instanceName();
    static const QLatin1String &ip();
    static const QLatin1String &icpExtBwLF();
    // Separate from ip(): a value stored under one is not found under the other.
    static const QLatin1String &ipv4Addr();
    static const QLatin1String &low();
    static const QLatin1String &second();
    static const QLatin1String &start();
    static const QLatin1String &marks();
    static const QLatin1String &maxValue();
    static const QLatin1String &mcuVer();
    static const QLatin1String &mezzanines();
    static const QLatin1String &minValue();
    static const QLatin1String &mode();
    static const QLatin1String &netSvc();
    static const QLatin1String &number();
    static const QLatin1String &offs();
    static const QLatin1String &outFreq();
    static const QLatin1String &outputs();
    static const QLatin1String &pha();
    static const QLatin1String &phaseCor();
    static const QLatin1String &pldVer();
    static const QLatin1String &points();
    static const QLatin1String &position();
    static const QLatin1String &pullups();
    static const QLatin1String &range();
    // Separate from range(), so the two can stand side by side in one JSON object.
    static const QLatin1String &rangeNum();
    static const QLatin1String &serial();
    static const QLatin1String &signal();
    static const QLatin1String &steps();
    static const QLatin1String &syncConvMode();
    static const QLatin1String &syncMode();
    // One of several close names: syncMode(), syncConvMode(), syncStartMode() and sync() are
    // accessors of their own, so check the full name when editing.
    static const QLatin1String &syncModeEn();
    static const QLatin1String &syncStartMode();
    static const QLatin1String &threshold();
    static const QLatin1String &timeMS();
    static const QLatin1String &type();
    static const QLatin1String &value();
    static const QLatin1String &version();
    // Generator signals and synchronous output.
    static const QLatin1String &ampEnd();
    static const QLatin1String &ampInit();
    static const QLatin1String &ampPause();
    static const QLatin1String &ampPulse();
    static const QLatin1String &signalClass();
    static const QLatin1String &connector();
    static const QLatin1String &dutyPerc();
    static const QLatin1String &genMode();
    static const QLatin1String &outSyncRamMode();
    static const QLatin1String &periodicMode();
    static const QLatin1String &preloadSigTime();
    static const QLatin1String &preset();
    static const QLatin1String &pulsesCount();
    static const QLatin1String &sendSigBlockTime();
    // Not interchangeable with signalClass() here, nor with signal() and type() in the general run
    // above.
    static const QLatin1String &signalType();
    static const QLatin1String &streamLastPtReq();
    static const QLatin1String &streamLoadStopAtSigEnd();
    static const QLatin1String &sync();
};

} // namespace Acq

#endif // ACQSTDCONFIGKEYS_H
