/*
 * Checks the standard configuration keys: each accessor must give exactly the expected text and
 * return the same object on every call. One table pairs the texts with pointers to the accessors,
 * keys_data turns each pair into a test row, and keys runs once per row. A key that has no entry
 * in the table is not tested.
 */
#include "acq/core/acqstdconfigkeys.h"
#include "tests/common/axwtest.h"

#include <vector>

using KeyAccessor = const QLatin1String &(*)();
// QtTest keeps column values as meta types, so without this declaration the function pointer could
// not be a column or be fetched.
Q_DECLARE_METATYPE(KeyAccessor)

namespace {
// The text serves twice, as the name of the test row and as the expected value.
struct KeyEntry
{
    const char *text;
    KeyAccessor accessor;
};

const std::vector<KeyEntry> &allKeys()
{
    // The texts are written out and not derived from the accessors' names, because the capitals
    // follow no single rule: dac() gives "DAC" and dout() "DOUT", but adc() gives "Adc".
    // Comparison is case-sensitive, so a change of one letter in a key fails its row.
    static const std::vector<KeyEntry> entries = {
        {"ID", &Acq::StdConfigKeys::id},
        {"AcMode", &Acq::StdConfigKeys::acMode},
        {"Adc", &Acq::StdConfigKeys::adc},
        {"AdcDataFmt", &Acq::StdConfigKeys::adcDataFmt},
        {"AdcFreq", &Acq::StdConfigKeys::adcFreq},
        {"AdcFreqCode", &Acq::StdConfigKeys::adcFreqCode},
        {"Amp", &Acq::StdConfigKeys::amp},
        {"BoardRev", &Acq::StdConfigKeys::boardRev},
        {"Channel", &Acq::StdConfigKeys::channel},
        {"Channels", &Acq::StdConfigKeys::channels},
        {"ConTout", &Acq::StdConfigKeys::conTout},
        {"CustomName", &Acq::StdConfigKeys::customName},
        {"DAC", &Acq::StdConfigKeys::dac},
        {"DacChannels", &Acq::StdConfigKeys::dacChannels},
        {"DacDataFmt", &Acq::StdConfigKeys::dacDataFmt},
        {"Delay", &Acq::StdConfigKeys::delay},
        {"Dev", &Acq::StdConfigKeys::dev},
        {"DOUT", &Acq::StdConfigKeys::dout},
        {"DigOut", &Acq::StdConfigKeys::digOut},
        {"DoutChannels", &Acq::StdConfigKeys::doutChannels},
        {"Duration", &Acq::StdConfigKeys::duration},
        {"Edge", &Acq::StdConfigKeys::edge},
        {"Enabled", &Acq::StdConfigKeys::enabled},
        {"FpgaVer", &Acq::StdConfigKeys::fpgaVer},
        {"FrameFreq", &Acq::StdConfigKeys::frameFreq},
        {"FrameSize", &Acq::StdConfigKeys::frameSize},
        {"Freq", &Acq::StdConfigKeys::freq},
        {"High", &Acq::StdConfigKeys::high},
        {"ISrcValue", &Acq::StdConfigKeys::iSrcValue},
        {"InitValue", &Acq::StdConfigKeys::initValue},
        {"InstanceName", &Acq::StdConfigKeys::instanceName},
        {"IP", &Acq::StdConfigKeys::ip},
        {"ICPExtBwLF", &Acq::StdConfigKeys::icpExtBwLF},
        {"IPv4Addr", &Acq::StdConfigKeys::ipv4Addr},
        {"Low", &Acq::StdConfigKeys::low},
        {"Second", &Acq::StdConfigKeys::second},
        {"Start", &Acq::StdConfigKeys::start},
        {"Marks", &Acq::StdConfigKeys::marks},
        {"MaxValue", &Acq::StdConfigKeys::maxValue},
        {"McuVer", &Acq::StdConfigKeys::mcuVer},
        {"Mezzanines", &Acq::StdConfigKeys::mezzanines},
        {"MinValue", &Acq::StdConfigKeys::minValue},
        {"Mode", &Acq::StdConfigKeys::mode},
        {"NetSvc", &Acq::StdConfigKeys::netSvc},
        {"Number", &Acq::StdConfigKeys::number},
        {"Offs", &Acq::StdConfigKeys::offs},
        {"OutFreq", &Acq::StdConfigKeys::outFreq},
        {"Outputs", &Acq::StdConfigKeys::outputs},
        {"Pha", &Acq::StdConfigKeys::pha},
        {"PhaseCor", &Acq::StdConfigKeys::phaseCor},
        {"PldVer", &Acq::StdConfigKeys::pldVer},
        {"Points", &Acq::StdConfigKeys::points},
        {"Position", &Acq::StdConfigKeys::position},
        {"Pullups", &Acq::StdConfigKeys::pullups},
        {"Range", &Acq::StdConfigKeys::range},
        {"RangeNum", &Acq::StdConfigKeys::rangeNum},
        {"Serial", &Acq::StdConfigKeys::serial},
        {"Signal", &Acq::StdConfigKeys::signal},
        {"Steps", &Acq::StdConfigKeys::steps},
        {"SyncConvMode", &Acq::StdConfigKeys::syncConvMode},
        {"SyncMode", &Acq::StdConfigKeys::syncMode},
        {"SyncModeEn", &Acq::StdConfigKeys::syncModeEn},
        {"SyncStartMode", &Acq::StdConfigKeys::syncStartMode},
        {"Threshold", &Acq::StdConfigKeys::threshold},
        {"TimeMS", &Acq::StdConfigKeys::timeMS},
        {"Type", &Acq::StdConfigKeys::type},
        {"Value", &Acq::StdConfigKeys::value},
        {"Version", &Acq::StdConfigKeys::version},
    };
    // The table is built on the first call and lives until the program ends, so returning a
    // reference is valid.
    return entries;
}
} // namespace

class TestStdConfigKeys : public QObject
{
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<KeyAccessor>("accessor");
        QTest::addColumn<QString>("text");
        // Each key gets a row of its own, so a failure names the key and the other keys are still
        // checked.
        for (const KeyEntry &e : allKeys())
            QTest::newRow(e.text) << e.accessor << QString::fromLatin1(e.text);
    }
    void keys()
    {
        QFETCH(KeyAccessor, accessor);
        QFETCH(QString, text);
        // Bound as a reference and not copied, since the last check needs the address of the
        // accessor's own object.
        const QLatin1String &key = accessor();
        // Converted to QString because QCOMPARE needs both sides to be of one type.
        QCOMPARE(QString(key), text);
        // The second call must return the same object; an accessor that made a new one each time
        // would fail here even with the right text.
        QCOMPARE(&accessor(), &key);
    }
};

// The class is defined in a source file, so the moc output for its Q_OBJECT has to be included at
// the end, after the definition.
AXW_TEST_CLASS(TestStdConfigKeys)
#include "tst_stdconfigkeys.moc"
