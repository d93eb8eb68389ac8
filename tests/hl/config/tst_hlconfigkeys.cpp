/*
 * Pins the text of the string constants used as configuration keys, so that a renamed or mistyped
 * key fails a test instead of silently changing the JSON. One static table pairs the expected text
 * with the accessor that must return it, and with the device library's accessor where both must
 * give one object. The data function hands the test body just a row index, and the body looks the
 * row up and calls its accessors. A second test fixes the row count and compares some keys of both
 * libraries by text alone.
 */
#include "acq/core/acqstdconfigkeys.h"
#include "tests/common/axwtest.h"
#include "hl/config/hlconfigkeys.h"

#include <iterator>

namespace {
// One expected key. The accessors are plain function pointers, so a row compiles only if its
// accessor takes no arguments and returns a reference to a constant QLatin1String; the reference
// is what lets the test compare addresses as well as text.
struct Key
{
    // Spelled out by hand and not read from an accessor, since a value taken from the code under
    // test would agree with any typing slip there.
    const char *text;
    const QLatin1String &(*accessor)();
    const QLatin1String &(*deviceLibAccessor)(); // set when the key is the device library's own constant
};

// The order of rows is free, but their number is fixed by table(). Case counts: alignment,
// hAlignment, dt and dx begin with a small letter, and turning dt into Dt would fail. The first
// 129 rows have no device library accessor and the last 20 have one, which gives the 149 checked
// below.
const Key keys[] = {
    {"InstanceId", &HLConfigKeys::instanceId, nullptr},
    {"InstanceNum", &HLConfigKeys::instanceNum, nullptr},
    {"TypeId", &HLConfigKeys::typeId, nullptr},
    {"TypeKey", &HLConfigKeys::typeKey, nullptr},
    {"Key", &HLConfigKeys::key, nullptr},
    {"Config", &HLConfigKeys::config, nullptr},
    {"State", &HLConfigKeys::state, nullptr},
    {"TargetState", &HLConfigKeys::targetState, nullptr},
    {"Transition", &HLConfigKeys::transition, nullptr},
    {"Transitions", &HLConfigKeys::transitions, nullptr},
    {"Name", &HLConfigKeys::name, nullptr},
    {"Description", &HLConfigKeys::description, nullptr},
    {"Info", &HLConfigKeys::info, nullptr},
    {"Disabled", &HLConfigKeys::disabled, nullptr},
    {"Count", &HLConfigKeys::count, nullptr},
    {"ChannelsMappedCfg", &HLConfigKeys::channelsMappedCfg, nullptr},
    {"Chs", &HLConfigKeys::chs, nullptr},
    {"Input", &HLConfigKeys::input, nullptr},
    {"Outputs", &HLConfigKeys::outputs, nullptr},
    {"SyncSignal", &HLConfigKeys::syncSignal, nullptr},
    {"Async", &HLConfigKeys::async, nullptr},
    {"Min", &HLConfigKeys::min, nullptr},
    {"Max", &HLConfigKeys::max, nullptr},
    {"ManualRange", &HLConfigKeys::manualRange, nullptr},
    {"Unit", &HLConfigKeys::unit, nullptr},
    {"ValueUnit", &HLConfigKeys::valueUnit, nullptr},
    {"TimeUnit", &HLConfigKeys::timeUnit, nullptr},
    {"ValueType", &HLConfigKeys::valueType, nullptr},
    {"ValueDispFormat", &HLConfigKeys::valueDispFormat, nullptr},
    {"OutValueRange", &HLConfigKeys::outValueRange, nullptr},
    {"Coefs", &HLConfigKeys::coefs, nullptr},
    {"Time", &HLConfigKeys::time, nullptr},
    {"Period", &HLConfigKeys::period, nullptr},
    {"Freq", &HLConfigKeys::freq, nullptr},
    {"Interval", &HLConfigKeys::interval, nullptr},
    {"Precision", &HLConfigKeys::precision, nullptr},
    {"Ref", &HLConfigKeys::ref, nullptr},
    {"ChRef", &HLConfigKeys::chRef, nullptr},
    {"Channel", &HLConfigKeys::channel, nullptr},
    {"ChannelPtr", &HLConfigKeys::channelPtr, nullptr},
    {"Items", &HLConfigKeys::items, nullptr},
    {"Params", &HLConfigKeys::params, nullptr},
    {"SpecParams", &HLConfigKeys::specParams, nullptr},
    {"Direction", &HLConfigKeys::direction, nullptr},
    {"Converter", &HLConfigKeys::converter, nullptr},
    {"Dac", &HLConfigKeys::dac, nullptr},
    {"DigIn", &HLConfigKeys::digIn, nullptr},
    {"CntrIn", &HLConfigKeys::cntrIn, nullptr},
    {"SyncMarks", &HLConfigKeys::syncMarks, nullptr},
    {"AdcChannels", &HLConfigKeys::adcChannels, nullptr},
    {"MarksType", &HLConfigKeys::marksType, nullptr},
    {"Window", &HLConfigKeys::window, nullptr},
    {"Layout", &HLConfigKeys::layout, nullptr},
    {"Objects", &HLConfigKeys::objects, nullptr},
    {"Modules", &HLConfigKeys::modules, nullptr},
    {"Title", &HLConfigKeys::title, nullptr},
    {"Legend", &HLConfigKeys::legend, nullptr},
    {"Tracer", &HLConfigKeys::tracer, nullptr},
    {"TraceGroup", &HLConfigKeys::traceGroup, nullptr},
    {"TracePoint", &HLConfigKeys::tracePoint, nullptr},
    {"Marker", &HLConfigKeys::marker, nullptr},
    {"Meas", &HLConfigKeys::meas, nullptr},
    {"ValuesRect", &HLConfigKeys::valuesRect, nullptr},
    {"Line", &HLConfigKeys::line, nullptr},
    {"Pen", &HLConfigKeys::pen, nullptr},
    {"Brush", &HLConfigKeys::brush, nullptr},
    {"Font", &HLConfigKeys::font, nullptr},
    {"Text", &HLConfigKeys::text, nullptr},
    {"Color", &HLConfigKeys::color, nullptr},
    {"Width", &HLConfigKeys::width, nullptr},
    {"Height", &HLConfigKeys::height, nullptr},
    {"Edge", &HLConfigKeys::edge, nullptr},
    {"Radius", &HLConfigKeys::radius, nullptr},
    {"ValueAxis", &HLConfigKeys::valueAxis, nullptr},
    {"BaseAxis", &HLConfigKeys::baseAxis, nullptr},
    {"Axes", &HLConfigKeys::axes, nullptr},
    {"AxesList", &HLConfigKeys::axesList, nullptr},
    {"X", &HLConfigKeys::x, nullptr},
    {"Y", &HLConfigKeys::y, nullptr},
    {"Scale", &HLConfigKeys::scale, nullptr},
    {"Length", &HLConfigKeys::length, nullptr},
    {"Size", &HLConfigKeys::size, nullptr},
    {"Side", &HLConfigKeys::side, nullptr},
    {"Inner", &HLConfigKeys::inner, nullptr},
    {"Outer", &HLConfigKeys::outer, nullptr},
    {"Upper", &HLConfigKeys::upper, nullptr},
    {"Lower", &HLConfigKeys::lower, nullptr},
    {"Rotation", &HLConfigKeys::rotation, nullptr},
    {"Inverse", &HLConfigKeys::inverse, nullptr},
    {"Cursor", &HLConfigKeys::cursor, nullptr},
    {"IsVisible", &HLConfigKeys::isVisible, nullptr},
    {"IsPersistent", &HLConfigKeys::isPersistent, nullptr},
    {"Labels", &HLConfigKeys::labels, nullptr},
    {"Base", &HLConfigKeys::base, nullptr},
    {"Custom", &HLConfigKeys::custom, nullptr},
    {"Style", &HLConfigKeys::style, nullptr},
    {"TextStyle", &HLConfigKeys::textStyle, nullptr},
    {"Format", &HLConfigKeys::format, nullptr},
    {"Autoscale", &HLConfigKeys::autoscale, nullptr},
    {"alignment", &HLConfigKeys::alignment, nullptr},
    {"hAlignment", &HLConfigKeys::hAlignment, nullptr},
    {"Background", &HLConfigKeys::background, nullptr},
    {"Border", &HLConfigKeys::border, nullptr},
    {"ScreenNum", &HLConfigKeys::screenNum, nullptr},
    {"Appearance", &HLConfigKeys::appearance, nullptr},
    {"EventAppearance", &HLConfigKeys::eventAppearance, nullptr},
    {"EventText", &HLConfigKeys::eventText, nullptr},
    {"CustomAppearEn", &HLConfigKeys::customAppearEn, nullptr},
    {"DataDisplay", &HLConfigKeys::dataDisplay, nullptr},
    {"WinState", &HLConfigKeys::winState, nullptr},
    {"IpAddr", &HLConfigKeys::ipAddr, nullptr},
    {"NetIface", &HLConfigKeys::netIface, nullptr},
    {"Port", &HLConfigKeys::port, nullptr},
    {"Start", &HLConfigKeys::start, nullptr},
    {"End", &HLConfigKeys::end, nullptr},
    {"On", &HLConfigKeys::on, nullptr},
    {"Off", &HLConfigKeys::off, nullptr},
    {"Events", &HLConfigKeys::events, nullptr},
    {"Activate", &HLConfigKeys::activate, nullptr},
    {"Deactivate", &HLConfigKeys::deactivate, nullptr},
    {"Click", &HLConfigKeys::click, nullptr},
    {"Control", &HLConfigKeys::control, nullptr},
    {"Hysteresis", &HLConfigKeys::hysteresis, nullptr},
    {"Level", &HLConfigKeys::level, nullptr},
    {"Severity", &HLConfigKeys::severity, nullptr},
    {"Condition", &HLConfigKeys::condition, nullptr},
    {"dt", &HLConfigKeys::dt, nullptr},
    {"dx", &HLConfigKeys::dx, nullptr},
    {"ValueStep", &HLConfigKeys::valueStep, nullptr},
    {"Adc", &HLConfigKeys::adc, &Acq::StdConfigKeys::adc},
    {"Channels", &HLConfigKeys::channels, &Acq::StdConfigKeys::channels},
    {"CustomName", &HLConfigKeys::customName, &Acq::StdConfigKeys::customName},
    {"DacChannels", &HLConfigKeys::dacChannels, &Acq::StdConfigKeys::dacChannels},
    {"Delay", &HLConfigKeys::delay, &Acq::StdConfigKeys::delay},
    {"DigOut", &HLConfigKeys::digOut, &Acq::StdConfigKeys::digOut},
    {"Duration", &HLConfigKeys::duration, &Acq::StdConfigKeys::duration},
    {"Enabled", &HLConfigKeys::enabled, &Acq::StdConfigKeys::enabled},
    {"InitValue", &HLConfigKeys::initValue, &Acq::StdConfigKeys::initValue},
    {"MaxValue", &HLConfigKeys::maxValue, &Acq::StdConfigKeys::maxValue},
    {"MinValue", &HLConfigKeys::minValue, &Acq::StdConfigKeys::minValue},
    {"Mode", &HLConfigKeys::mode, &Acq::StdConfigKeys::mode},
    {"Points", &HLConfigKeys::points, &Acq::StdConfigKeys::points},
    {"Position", &HLConfigKeys::position, &Acq::StdConfigKeys::position},
    {"Range", &HLConfigKeys::range, &Acq::StdConfigKeys::range},
    {"Serial", &HLConfigKeys::serial, &Acq::StdConfigKeys::serial},
    {"Threshold", &HLConfigKeys::threshold, &Acq::StdConfigKeys::threshold},
    {"Type", &HLConfigKeys::type, &Acq::StdConfigKeys::type},
    {"Value", &HLConfigKeys::value, &Acq::StdConfigKeys::value},
    {"Version", &HLConfigKeys::version, &Acq::StdConfigKeys::version},
};
} // namespace

class TestHLConfigKeys : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with text() by the _data suffix and runs text() once per row added here.
    // Passing the index keeps the column a plain int, so the struct needs no metatype
    // registration.
    void text_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(keys)); ++i)
            QTest::newRow(keys[i].text) << i;
    }
    // Takes one row through its checks: text, length, stable address and, for a device library
    // key, shared address. A failed QCOMPARE returns at once, so later checks are skipped for that
    // row, while the remaining rows still run.
    void text()
    {
        QFETCH(int, index);
        const Key &key = keys[index];
        // Bound as a reference and not copied, because the checks below compare its address; a
        // copy would have an address of its own and fail them.
        const QLatin1String &value = key.accessor();
        QCOMPARE(QString(value), QString::fromLatin1(key.text));
        // A constant built with a wrong length shows up here as two plain numbers: Min must give
        // 3, and 4 would mean that the closing zero was counted in.
        QCOMPARE(value.size(), int(qstrlen(key.text)));
        // A second call must lead to the very same object, which rules out an accessor that builds
        // a new constant on each call.
        QCOMPARE(&key.accessor(), &value);
        // Equal text isn't enough for these rows: HLConfigKeys::adc() must return the object that
        // Acq::StdConfigKeys::adc() returns, so a second constant with the text Adc fails.
        if (key.deviceLibAccessor)
            QCOMPARE(&value, &key.deviceLibAccessor());
    }

    void table()
    {
        // Guards against lost rows: text() visits only the entries that are present, so deleting
        // one would otherwise pass unnoticed. Whoever adds or removes a key has to change this
        // number too.
        QCOMPARE(int(std::size(keys)), 149);

        // Keys of the same text in both tables give the same JSON.
        QCOMPARE(HLConfigKeys::channel(), Acq::StdConfigKeys::channel());
        // Like the other keys compared here, this one has nullptr in the table above, so just the
        // text has to agree, QLatin1String's equality being by content; the two libraries may hold
        // separate objects.
        QCOMPARE(HLConfigKeys::edge(), Acq::StdConfigKeys::edge());
        QCOMPARE(HLConfigKeys::freq(), Acq::StdConfigKeys::freq());
        QCOMPARE(HLConfigKeys::outputs(), Acq::StdConfigKeys::outputs());
        QCOMPARE(HLConfigKeys::start(), Acq::StdConfigKeys::start());
    }
};

AXW_TEST_CLASS(TestHLConfigKeys)
#include "tst_hlconfigkeys.moc"
