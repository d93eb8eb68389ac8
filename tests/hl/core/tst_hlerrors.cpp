/*
 * Pins the code, domain and exact text of the errors made by HLErrors, and checks when their texts
 * are translated. The data function stores a callable in each row instead of a finished error, and
 * catalogue() calls it and compares the result with literals, so a renumbered code or reworded
 * text fails under the row's name. The last test installs a translator of its own, makes two
 * errors, removes the translator and only then reads the texts. The catalogue rows expect the
 * source texts, so no other translator for the HLErrors context may be active while they run.
 */
#include "tests/common/axwtest.h"
#include "hl/core/hlerrors.h"

#include <QTranslator>

#include <functional>

// Makes the error of a catalogue row.
using ErrorFactory = std::function<AcqError()>;
// Test data columns hold their values through Qt's meta-type system, so the callable type must be
// declared here before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(ErrorFactory)

class TestHLErrors : public QObject
{
    Q_OBJECT
private slots:
    // A row holds a callable, the expected code and the expected text. The callables run later, in
    // catalogue(), when the locals of this function are gone, so they capture by value; capturing
    // path by reference would leave it dangling.
    void catalogue_data()
    {
        QTest::addColumn<ErrorFactory>("factory");
        QTest::addColumn<int>("code");
        // The rows stream plain literals into this QString column and Qt Test converts them, while
        // rows that append path stream a QString already.
        QTest::addColumn<QString>("text");
        const QString path = QStringLiteral("/data/run 1/seg.dat");

        QTest::newRow("error") << ErrorFactory([=] { return HLErrors::error(-77, "custom"); }) << -77 << "custom";
        QTest::newRow("deviceAlreadyPresent") << ErrorFactory([=] { return HLErrors::deviceAlreadyPresent(); }) << -1
                                              << "Device already present in current configuration";
        QTest::newRow("deviceParentNotFound") << ErrorFactory([=] { return HLErrors::deviceParentNotFound(); }) << -2
                                              << "Device parent not found in current configuration";
        QTest::newRow("parentSlotNotSpecified") << ErrorFactory([=] { return HLErrors::parentSlotNotSpecified(); })
                                                << -3 << "Parent device has not specified child slot";
        QTest::newRow("notEnoughSlots") << ErrorFactory([=] { return HLErrors::notEnoughSlots(); }) << -4
                                        << "New device has not enough slots for all child devices";
        // Codes are written as plain numbers, gaps included (-4 is followed by -9), so renumbering
        // the errors to close a gap would fail these rows.
        QTest::newRow("channelNameDuplicate") << ErrorFactory([=] { return HLErrors::channelNameDuplicate(); }) << -9
                                              << "There is another channel in configuration with specified name";
        QTest::newRow("deviceNameDuplicate") << ErrorFactory([=] { return HLErrors::deviceNameDuplicate(); }) << -10
                                             << "There is another device on this tree level with specified name";
        QTest::newRow("invalidConfigFormat")
            << ErrorFactory([=] { return HLErrors::invalidConfigFormat(); }) << -12 << "Invalid configuration format";
        QTest::newRow("deviceLocationDuplicate")
            << ErrorFactory([=] { return HLErrors::deviceLocationDuplicate(); }) << -13
            << "Threre is already other device with same location in current configuration";
        QTest::newRow("deviceNotFound") << ErrorFactory([=] { return HLErrors::deviceNotFound(); }) << -14
                                        << "Specified device not found in configuration";
        QTest::newRow("channelNotFound") << ErrorFactory([=] { return HLErrors::channelNotFound(); }) << -15
                                         << "Specified channel not found in configuration";
        // The name is optional. Leaving it out and passing an empty one must give the same text,
        // with no trailing colon; a real name is appended as ": Layout 12". The code stays -16 in
        // all three cases.
        QTest::newRow("objectNotFound without name") << ErrorFactory([=] { return HLErrors::objectNotFound(); }) << -16
                                                     << "Specified object not found in configuration";
        QTest::newRow("objectNotFound empty name") << ErrorFactory([=] { return HLErrors::objectNotFound(QString()); })
                                                   << -16 << "Specified object not found in configuration";
        QTest::newRow("objectNotFound with name") << ErrorFactory([=] { return HLErrors::objectNotFound("Layout 12"); })
                                                  << -16 << "Specified object not found in configuration: Layout 12";
        QTest::newRow("invalidTimeFormatType")
            << ErrorFactory([=] { return HLErrors::invalidTimeFormatType(); }) << -17 << "Invalid time format type";
        QTest::newRow("visualElementNotFound") << ErrorFactory([=] { return HLErrors::visualElementNotFound(); }) << -18
                                               << "Specified visual element not found in configuration";
        QTest::newRow("axisNotFound") << ErrorFactory([=] { return HLErrors::axisNotFound(); }) << -19
                                      << "Specified axis not found in visual element configuration";
        QTest::newRow("viewChannelNotFound") << ErrorFactory([=] { return HLErrors::viewChannelNotFound(); }) << -20
                                             << "Specified channel not found in visual element configuration";
        // The converter name is part of the text in both rows, but the unit is optional: without
        // it the text ends at "Poly", with "mV" it ends at "Poly: mV".
        QTest::newRow("converterUnitUnsupported without unit")
            << ErrorFactory([=] { return HLErrors::converterUnitUnsupported("Poly"); }) << -21
            << "Unuspported input data unit for converter Poly";
        QTest::newRow("converterUnitUnsupported with unit")
            << ErrorFactory([=] { return HLErrors::converterUnitUnsupported("Poly", "mV"); }) << -21
            << "Unuspported input data unit for converter Poly: mV";
        QTest::newRow("calcParamAlreadyAppended")
            << ErrorFactory([=] { return HLErrors::calcParamAlreadyAppended(); }) << -22
            << "Specified calculated parameter is already append to process module";
        // This row and the next differ in a single word of text, "first" against "last", so
        // callers can tell them apart by the separate codes -23 and -24.
        QTest::newRow("converterMustBeFirst")
            << ErrorFactory([=] { return HLErrors::converterMustBeFirst(); }) << -23
            << "Channel configuration already has data conversion function that must be first in the list";
        QTest::newRow("converterMustBeLast")
            << ErrorFactory([=] { return HLErrors::converterMustBeLast(); }) << -24
            << "Channel configuration already has data conversion function that must be last in the list";
        QTest::newRow("emptyObjectName") << ErrorFactory([=] { return HLErrors::emptyObjectName(); }) << -25
                                         << "Configuration object name must not be empty";
        QTest::newRow("objectNameDuplicate") << ErrorFactory([=] { return HLErrors::objectNameDuplicate(); }) << -26
                                             << "There is another configuration object with same with specified name";
        QTest::newRow("objectAlreadyPresent") << ErrorFactory([=] { return HLErrors::objectAlreadyPresent(); }) << -27
                                              << "Specified object is already present in configuration";
        QTest::newRow("invalidObjectId") << ErrorFactory([=] { return HLErrors::invalidObjectId(); }) << -28
                                         << "Invalid configuration object identificator";
        QTest::newRow("invalidObjectPosition") << ErrorFactory([=] { return HLErrors::invalidObjectPosition(); }) << -29
                                               << "Invalid configuration object position";
        // The directory stands in single quotes here, unlike in the cannotCreateDir and
        // cannotRemoveDir texts, where it follows a colon.
        QTest::newRow("dirNotEmpty") << ErrorFactory([=] { return HLErrors::dirNotEmpty("/tmp/x"); }) << -30
                                     << "Directory '/tmp/x' is not empty";
        QTest::newRow("calcParamNotFound") << ErrorFactory([=] { return HLErrors::calcParamNotFound(); }) << -31
                                           << "Specified calculated parameter is not found in process module";
        QTest::newRow("setpointCustomNameEmpty") << ErrorFactory([=] { return HLErrors::setpointCustomNameEmpty(); })
                                                 << -32 << "Setpoint level custom name cannot be empty";
        QTest::newRow("setpointLevelDuplicate")
            << ErrorFactory([=] { return HLErrors::setpointLevelDuplicate(); }) << -33
            << "Setpoint level with specified level is already present in process module";
        QTest::newRow("setpointSeverityDuplicate")
            << ErrorFactory([=] { return HLErrors::setpointSeverityDuplicate(); }) << -34
            << "Setpoint level with specified severity is already present in process module";
        QTest::newRow("cannotCreateStorageDir") << ErrorFactory([=] { return HLErrors::cannotCreateStorageDir(); })
                                                << -103 << "Cannot create storage directory";
        QTest::newRow("cannotRemoveOldStorage") << ErrorFactory([=] { return HLErrors::cannotRemoveOldStorage(); })
                                                << -104 << "Cannot remove old storage data";
        QTest::newRow("cannotOpenFile") << ErrorFactory([=] { return HLErrors::cannotOpenFile(path); }) << -200
                                        << "Cannot open file: " + path;
        QTest::newRow("cannotCreateFile")
            << ErrorFactory([=] { return HLErrors::cannotCreateFile(path); }) << -201 << "Cannot create file: " + path;
        QTest::newRow("cannotWriteFile") << ErrorFactory([=] { return HLErrors::cannotWriteFile(path); }) << -202
                                         << "Cannot write to file: " + path;
        QTest::newRow("cannotReadFile") << ErrorFactory([=] { return HLErrors::cannotReadFile(path); }) << -203
                                        << "Cannot read from file: " + path;
        // Source and destination differ, so exchanging the two arguments would change the text and
        // fail the row.
        QTest::newRow("cannotMoveFile") << ErrorFactory([=] { return HLErrors::cannotMoveFile("/a/src", "/b/dst"); })
                                        << -204 << "Cannot move file from /a/src to /b/dst";
        // A placeholder inside an argument is not filled by the next argument.
        QTest::newRow("cannotMoveFile percent in source")
            << ErrorFactory([=] { return HLErrors::cannotMoveFile("/a/%2x", "/b/dst"); }) << -204
            << "Cannot move file from /a/%2x to /b/dst";
        QTest::newRow("cannotCreateDir") << ErrorFactory([=] { return HLErrors::cannotCreateDir("/d"); }) << -210
                                         << "Cannot create directory: /d";
        QTest::newRow("cannotRemoveDir") << ErrorFactory([=] { return HLErrors::cannotRemoveDir("/d"); }) << -211
                                         << "Cannot remove directory: /d";
        // 4294967296 is 2 to the power 32, so the position is 4294967301. Cut to 32 bits it would
        // print as 5, so this row needs a 64-bit parameter and 64-bit formatting. The digits are
        // also expected without group separators.
        QTest::newRow("cannotSeekFile above 32 bits")
            << ErrorFactory([=] { return HLErrors::cannotSeekFile(path, 4294967296LL + 5); }) << -212
            << "Cannot change access position to 4294967301 for file " + path;
        // A negative position is neither rejected nor clamped; it is printed as given.
        QTest::newRow("cannotSeekFile negative") << ErrorFactory([=] { return HLErrors::cannotSeekFile("f", -1); })
                                                 << -212 << "Cannot change access position to -1 for file f";
        QTest::newRow("deviceNoTedsAccess") << ErrorFactory([=] { return HLErrors::deviceNoTedsAccess(); }) << -300
                                            << "Device is not support TEDS data access";
        // Both identifiers are passed as text and differ, which fixes the order: manufacturer
        // first, then model.
        QTest::newRow("invalidTedsId") << ErrorFactory([=] { return HLErrors::invalidTedsId("43", "1203"); }) << -301
                                       << "Invalid TEDS transducer identificator: manufacturer 43, model 1203";
        QTest::newRow("invalidTedsModel") << ErrorFactory([=] { return HLErrors::invalidTedsModel("AP-98"); }) << -302
                                          << "Invalid TEDS transducer model: AP-98";
        QTest::newRow("specifiedDeviceNotFound") << ErrorFactory([=] { return HLErrors::specifiedDeviceNotFound(); })
                                                 << -303 << "Specified device is not found";
        QTest::newRow("ifaceNotFound") << ErrorFactory([=] { return HLErrors::ifaceNotFound("eth7"); }) << -304
                                       << "Cannot find network interface 'eth7'";
        QTest::newRow("noIfaceIpAddress") << ErrorFactory([=] { return HLErrors::noIfaceIpAddress("eth7"); }) << -305
                                          << "No valid ip address for network interface 'eth7'";
        // 50123 is above 32767, so the port would turn into -15413 if it passed through a signed
        // 16-bit value.
        QTest::newRow("cannotListenUdpPort") << ErrorFactory([=] { return HLErrors::cannotListenUdpPort(50123); })
                                             << -306 << "Cannot start listen UDP port 50123";
        QTest::newRow("cannotJoinMcastGroup")
            << ErrorFactory([=] { return HLErrors::cannotJoinMcastGroup("239.1.2.3"); }) << -307
            << "Cannot join multicast group '239.1.2.3'";
        QTest::newRow("exportFormatUndefined") << ErrorFactory([=] { return HLErrors::exportFormatUndefined(); })
                                               << -400 << "Data export format is not defined";
        QTest::newRow("exportFreqUndefined") << ErrorFactory([=] { return HLErrors::exportFreqUndefined(); }) << -401
                                             << "Data export frequency is not defined";
        QTest::newRow("exportNoChannels") << ErrorFactory([=] { return HLErrors::exportNoChannels(); }) << -402
                                          << "No channel selected for data export";
        QTest::newRow("exportIntervalInvalid") << ErrorFactory([=] { return HLErrors::exportIntervalInvalid(); })
                                               << -403 << "Invalid data export time interval";
    }
    // Runs once per data row. A failing comparison ends the run of that row only, so the other
    // rows are still checked.
    void catalogue()
    {
        QFETCH(ErrorFactory, factory);
        QFETCH(int, code);
        QFETCH(QString, text);
        // The error is made here rather than in the data function, so its text is looked up with
        // the translators active at this moment.
        const AcqError error = factory();
        QCOMPARE(error.code(), code);
        QCOMPARE(error.domain(), QStringLiteral("HL"));
        // The list must hold exactly one entry: an argument kept as a second text would fail here
        // even if the joined text looked right.
        QCOMPARE(error.texts(), QStringList{text});
        QVERIFY(!error.isSuccess());
    }

    // Texts go through the "HLErrors" context when made, and two arguments keep their meaning when a
    // translation swaps their places.
    void translatedWhenMade()
    {
        // Translates two HLErrors texts from code, with no translation file. It only overrides
        // virtual functions and has no signals or slots, so it needs no Q_OBJECT, which a local
        // class could not have anyway.
        class Swapper : public QTranslator
        {
        public:
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                // A null string tells Qt that this translator has no entry, so the lookup goes on
                // and ends at the source text if nothing else matches.
                if (QByteArray(context) != "HLErrors")
                    return QString();
                // The source key must match the text in HLErrors character for character. Its
                // numbers bind the arguments: %1 is the file and %2 the position, whichever comes
                // first in the sentence.
                if (QByteArray(source) == "Cannot change access position to %2 for file %1")
                    return QStringLiteral("File %1, position %2");
                // Only the part before the colon is looked up; the name is added to the translated
                // result.
                if (QByteArray(source) == "Specified object not found in configuration")
                    return QStringLiteral("Object missing");
                return QString();
            }
            // A QTranslator with nothing loaded counts as empty, so this one has to say that it
            // has entries, although they live in translate().
            bool isEmpty() const override { return false; }
        } swapper;

        QCoreApplication::installTranslator(&swapper);
        const AcqError seek = HLErrors::cannotSeekFile(QStringLiteral("/x/y"), 5000000000LL);
        const AcqError missing = HLErrors::objectNotFound(QStringLiteral("Ch 3"));
        // Removal comes before the comparisons, so they pass only if an error keeps the text it
        // was made with. It also keeps the translator from affecting later tests.
        QCoreApplication::removeTranslator(&swapper);

        QCOMPARE(seek.text(), QStringLiteral("File /x/y, position 5000000000"));
        QCOMPARE(missing.text(), QStringLiteral("Object missing: Ch 3"));
        // Made after the removal, so this error has the source text again, which shows that the
        // translation was not cached.
        QCOMPARE(HLErrors::objectNotFound().text(), QStringLiteral("Specified object not found in configuration"));
    }
};

AXW_TEST_CLASS(TestHLErrors)
#include "tst_hlerrors.moc"
