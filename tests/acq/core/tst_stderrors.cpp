/*
 * Checks that the ready-made device errors keep their code, "acq" domain and exact text. Most are
 * parameterless factories, so a table of function pointers drives a single check; the chip error
 * takes an argument and has its own table. Qt Test pairs a slot with the slot of the same name
 * plus "_data" and runs it once for each row.
 */
#include "acq/core/acqstderrors.h"
#include "tests/common/axwtest.h"

using ErrorFactory = AcqError (*)();
// QVariant needs this registration before a function pointer can travel through addColumn() and
// QFETCH().
Q_DECLARE_METATYPE(ErrorFactory)

class TestStdErrors : public QObject
{
    Q_OBJECT
private slots:
    void factories_data()
    {
        QTest::addColumn<ErrorFactory>("factory");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Values must be streamed in the order of the columns above, with matching types, or the
        // row is rejected at run time.
        auto add = [](const char *name, ErrorFactory f, int code, const char *text) {
            QTest::newRow(name) << f << code << QString::fromLatin1(text);
        };
        using S = Acq::StdErrors;
        add("sendBufferFull", &S::sendBufferFull, -2, "Data sending in progress. No free space for new data");
        // This row and the next share code -7, so only the text tells the two errors apart.
        add("outGenRunning", &S::outGenRunning, -7, "Output generation already running");
        add("outSignalTooManyPoints", &S::outSignalTooManyPoints, -7, "Output signal requires too many points");
        add("invalidConfigType", &S::invalidConfigType, -8, "Invalid configuration type");
        add("unsupportedOutSyncMode", &S::unsupportedOutSyncMode, -10,
            "Unsupported synchronous output generation mode");
        add("deviceDisconnected", &S::deviceDisconnected, -11, "Specified device was diconnected");
        add("noChannelEnabled", &S::noChannelEnabled, -12, "No one channel is enabled");
        add("signalTypeNotSupported", &S::signalTypeNotSupported, -13,
            "Specified signal type is not supported in current mode");
        add("devChNotInTedsMode", &S::devChNotInTedsMode, -15,
            "Specified device channel is not in TEDS data access mode");
        add("invalidTareOp", &S::invalidTareOp, -16, "Specified invalid tare operation");
        add("invalidTarePoint", &S::invalidTarePoint, -17, "Specified invalid tare point");
        add("outGenInvalidState", &S::outGenInvalidState, -20, "Invalid operation for current output generation state");
        add("genStartWaitTimeout", &S::genStartWaitTimeout, -21, "Generation start waiting timeout");
        add("featureNotSupported", &S::featureNotSupported, -23, "Requested feature is not supported");
    }
    void factories()
    {
        QFETCH(ErrorFactory, factory);
        QFETCH(int, code);
        QFETCH(QString, text);
        const AcqError e = factory();
        QCOMPARE(e.code(), code);
        QCOMPARE(e.domain(), QStringLiteral("acq"));
        // The comparison is exact and expects one text, so rewording a factory means changing its
        // row too.
        QCOMPARE(e.texts(), QStringList{text});
        QVERIFY(!e.isSuccess());
    }

    void tedsChipFamily_data()
    {
        // The family appears as two lower-case hex digits with a leading zero: 10 gives "0x0a", 0
        // gives "0x00".
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("hex");
        QTest::newRow("zero") << 0 << "00";
        QTest::newRow("10") << 10 << "0a";
        QTest::newRow("255") << 255 << "ff";
    }
    void tedsChipFamily()
    {
        QFETCH(int, family);
        QFETCH(QString, hex);
        const AcqError e = Acq::StdErrors::tedsChipNotSupported(family);
        QCOMPARE(e.code(), -14);
        QCOMPARE(e.domain(), QStringLiteral("acq"));
        QCOMPARE(
            e.text(),
            QStringLiteral("TEDS Node is found but TEDS chip is not supported by software (family 0x%1)").arg(hex));
    }

    void anyCodeInDomain()
    {
        // An arbitrary code and text pass through unchanged, while the domain is still filled in
        // as "acq".
        const AcqError e = Acq::StdErrors::error(-99, QStringLiteral("custom"));
        QCOMPARE(e.code(), -99);
        QCOMPARE(e.domain(), QStringLiteral("acq"));
        QCOMPARE(e.text(), QStringLiteral("custom"));
        // Even code 0 is an error in this domain.
        QVERIFY(!Acq::StdErrors::error(0, QString()).isSuccess());
    }
};

AXW_TEST_CLASS(TestStdErrors)
#include "tst_stderrors.moc"
