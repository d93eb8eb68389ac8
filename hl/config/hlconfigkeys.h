/*
 * Gives the JSON member names of the configuration one point of definition, so that loading and
 * saving code share an accessor instead of repeating literals. The functions are static and return
 * references, so no instance is needed and no string is built for a call. A QLatin1String does not
 * own its characters, so the text behind an accessor has to live as long as the program uses the
 * key. These names are part of the stored format: changing a key's text makes values already saved
 * under the old text read as missing.
 */
#ifndef HLCONFIGKEYS_H
#define HLCONFIGKEYS_H

#include <QLatin1String>

// JSON member names shared by the configuration objects. The keys the device library also uses are its own
// constants (Acq::StdConfigKeys), so each of them is one object for the whole program.
class HLConfigKeys
{
public:
    // Identity and references
    static const QLatin1String &instanceId();
    static const QLatin1String &instanceNum();
    // typeId(), typeKey() and type() in the device library group are separate accessors; load a
    // member with the one it was saved with.
    static const QLatin1String &typeId();
    static const QLatin1String &typeKey();
    static const QLatin1String &key();
    static const QLatin1String &config();
    // State machines
    static const QLatin1String &state();
    // Separate from state(), so an object can store both members side by side in one JSON object.
    static const QLatin1String &targetState();
    static const QLatin1String &transition();
    static const QLatin1String &transitions();
    // General
    static const QLatin1String &name();
    static const QLatin1String &description();
    static const QLatin1String &info();
    // Not a substitute for enabled() in the device library group. A flag saved under one and read
    // through the other is missing for the reader, and toBool(false) then gives false whatever was
    // saved.
    static const QLatin1String &disabled();
    static const QLatin1String &count();
    // Channels, data and processing
    static const QLatin1String &channelsMappedCfg();
    static const QLatin1String &chs();
    static const QLatin1String &input();
    static const QLatin1String &outputs();
    static const QLatin1String &syncSignal();
    static const QLatin1String &async();
    // min() and max() are separate from minValue() and maxValue() of the device library group; a
    // range has to be saved and loaded with the same pair.
    static const QLatin1String &min();
    static const QLatin1String &max();
    static const QLatin1String &manualRange();
    static const QLatin1String &unit();
    static const QLatin1String &valueUnit();
    static const QLatin1String &timeUnit();
    static const QLatin1String &valueType();
    static const QLatin1String &valueDispFormat();
    static const QLatin1String &outValueRange();
    static const QLatin1String &coefs();
    static const QLatin1String &time();
    static const QLatin1String &period();
    static const QLatin1String &freq();
    static const QLatin1String &interval();
    static const QLatin1String &precision();
    static const QLatin1String &ref();
    // ref(), chRef(), channel() and channelPtr() are four separate accessors; code that loads a
    // reference must use the one its saving code used.
    static const QLatin1String &chRef();
    static const QLatin1String &channel();
    static const QLatin1String &channelPtr();
    static const QLatin1String &items();
    static const QLatin1String &params();
    static const QLatin1String &specParams();
    static const QLatin1String &direction();
    static const QLatin1String &converter();
    // A device's channel lists under "Channels" (and the lists of documents before it)
    static const QLatin1String &dac();
    static const QLatin1String &digIn();
    static const QLatin1String &cntrIn();
    static const QLatin1String &syncMarks();
    // Separate from adc() and channels() in the device library group, just as dac() above is
    // separate from dacChannels() there.
    static const QLatin1String &adcChannels();
    static const QLatin1String &marksType();
    // Data views and appearance
    static const QLatin1String &window();
    static const QLatin1String &layout();
    static const QLatin1String &objects();
    static const QLatin1String &modules();
    static const QLatin1String &frameSelectors();
    static const QLatin1String &calcParams();
    static const QLatin1String &instInput();
    static const QLatin1String &title();
    static const QLatin1String &legend();
    static const QLatin1String &tracer();
    static const QLatin1String &traceGroup();
    static const QLatin1String &tracePoint();
    static const QLatin1String &marker();
    static const QLatin1String &meas();
    static const QLatin1String &valuesRect();
    static const QLatin1String &line();
    static const QLatin1String &pen();
    static const QLatin1String &brush();
    static const QLatin1String &font();
    static const QLatin1String &text();
    static const QLatin1String &color();
    static const QLatin1String &width();
    static const QLatin1String &height();
    static const QLatin1String &edge();
    static const QLatin1String &radius();
    static const QLatin1String &valueAxis();
    static const QLatin1String &baseAxis();
    // axes() and axesList() are separate accessors, so one cannot stand in for the other when
    // reading stored data.
    static const QLatin1String &axes();
    static const QLatin1String &axesList();
    static const QLatin1String &x();
    static const QLatin1String &y();
    static const QLatin1String &scale();
    static const QLatin1String &length();
    static const QLatin1String &size();
    static const QLatin1String &side();
    static const QLatin1String &inner();
    static const QLatin1String &outer();
    static const QLatin1String &upper();
    static const QLatin1String &lower();
    static const QLatin1String &rotation();
    static const QLatin1String &inverse();
    static const QLatin1String &cursor();
    static const QLatin1String &isVisible();
    static const QLatin1String &isPersistent();
    static const QLatin1String &labels();
    static const QLatin1String &base();
    static const QLatin1String &custom();
    static const QLatin1String &style();
    static const QLatin1String &textStyle();
    static const QLatin1String &format();
    static const QLatin1String &autoscale();
    // Separate from hAlignment(); an object may store both without one overwriting the other.
    static const QLatin1String &alignment();
    static const QLatin1String &hAlignment();
    static const QLatin1String &background();
    static const QLatin1String &border();
    static const QLatin1String &screenNum();
    static const QLatin1String &appearance();
    static const QLatin1String &eventAppearance();
    static const QLatin1String &eventText();
    static const QLatin1String &customAppearEn();
    static const QLatin1String &dataDisplay();
    static const QLatin1String &winState();
    // Network
    static const QLatin1String &ipAddr();
    static const QLatin1String &netIface();
    static const QLatin1String &port();
    // Events and actions
    static const QLatin1String &start();
    static const QLatin1String &end();
    static const QLatin1String &on();
    static const QLatin1String &off();
    static const QLatin1String &events();
    static const QLatin1String &activate();
    static const QLatin1String &deactivate();
    static const QLatin1String &click();
    static const QLatin1String &control();
    static const QLatin1String &hysteresis();
    static const QLatin1String &level();
    static const QLatin1String &severity();
    static const QLatin1String &condition();
    // Steps
    static const QLatin1String &dt();
    static const QLatin1String &dx();
    static const QLatin1String &valueStep();

    // Keys of the device library
    static const QLatin1String &adc();
    static const QLatin1String &channels();
    // Separate from name() in the general group, so the two can be stored in the same object.
    static const QLatin1String &customName();
    static const QLatin1String &dacChannels();
    static const QLatin1String &delay();
    static const QLatin1String &digOut();
    static const QLatin1String &duration();
    // HLConfigNetworkIface saves and loads its flag through this accessor. A document without the
    // member loads there as not enabled.
    static const QLatin1String &enabled();
    static const QLatin1String &initValue();
    static const QLatin1String &maxValue();
    static const QLatin1String &minValue();
    static const QLatin1String &mode();
    static const QLatin1String &points();
    // This group follows constants owned by the device library, so a change of text there also
    // changes what the configuration reads and writes.
    static const QLatin1String &position();
    static const QLatin1String &range();
    static const QLatin1String &serial();
    static const QLatin1String &threshold();
    static const QLatin1String &type();
    static const QLatin1String &value();
    static const QLatin1String &version();
};

#endif // HLCONFIGKEYS_H
