/*
 * Checks the LVM text export from three sides: its settings object, the exact bytes of a written
 * file, and what a separate Python reader makes of the output. An export test fills a fixture with
 * samples, sets titles, range or description, calls run(), and only then looks at the file. A
 * cancelled run also returns 0, so the return code alone does not prove that a file exists. Tests
 * that compare text hold a LocaleCodec for their whole body, because the locale codec is shared by
 * the process and the reader is told to expect UTF-8.
 */
#include "hl/storage/export/hldataexportlvm.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/exportfixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextCodec>

#include <cmath>
#include <limits>

using namespace StorageTest;

namespace {
// The text of the columns and values is the locale's: pinned to UTF-8 while a test runs.
class LocaleCodec
{
public:
    // The old codec is taken in the initializer list, before the body replaces it; in the other
    // order the destructor would put UTF-8 back.
    LocaleCodec()
        : m_old(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    }
    // Runs after a failed check too: QCOMPARE and QVERIFY return from the test function, which
    // ends the guard's scope.
    ~LocaleCodec() { QTextCodec::setCodecForLocale(m_old); }

private:
    // Borrowed: Qt owns its codecs, so this must not be deleted.
    QTextCodec *m_old;
};

struct LvmFixture : ExportFixture
{
    LvmFixture()
    {
        setFormat("lvm");
        file = tmp.filePath("out.lvm");
        // At 1000 Hz there is one row per millisecond, the spacing of the samples in the tests
        // that keep this rate, so row i holds sample i. segmentTimes() sets its own rate.
        manual->setManualFreq(1000);
    }
    HLDataExportFormatLvmConfig *lvm() const { return format<HLDataExportFormatLvmConfig>(); }
    QJsonObject parse() const { return runReader("lvmread.py", {file, "utf-8"}).object(); }
};
} // namespace

class TestDataExportLvm : public QObject
{
    Q_OBJECT
private slots:
    void settings()
    {
        StorageFixture f;
        HLConfigDataExport settings(&f.g.cfg);
        AcqError err;
        settings.load({{"Format", QJsonObject{{"TypeKey", "lvm"}, {"Description", "run\t1"}}}}, err);
        // The cast is unchecked and relies on the "lvm" TypeKey just loaded.
        auto *lvm = static_cast<HLDataExportFormatLvmConfig *>(settings.format());
        QCOMPARE(lvm->description(), QString("run\t1"));
        QVERIFY(lvm->supportsColumnsHeader() && lvm->alwaysWritesColumnsHeader());
        // Setting an equal description must stay silent and a new one must signal once, so the
        // count goes 0, then 1.
        QSignalSpy modified(lvm, &HLStoredObject::modified);
        lvm->setDescription("run\t1");
        QCOMPARE(modified.count(), 0);
        lvm->setDescription("run 2");
        QCOMPARE(modified.count(), 1);
        QJsonObject saved;
        lvm->save(saved);
        QCOMPARE(saved, QJsonObject({{"TypeKey", "lvm"}, {"Description", "run 2"}}));
    }

    // Two channels A and B in V at 1000 Hz over 0..1 s, byte for byte as the file must look.
    void golden()
    {
        LocaleCodec utf8;
        LvmFixture fx;
        QVector<double> a;
        QVector<double> b;
        for (int i = 0; i <= 1000; ++i) {
            a << (i - 500) * 0.003;
            b << (i + 1) * -1.23456789e-05;
        }
        fx.write(0, a, 0, ms);
        fx.write(1, b, 0, ms);
        fx.setTitle(0, "A");
        fx.setTitle(1, "B");
        fx.lvm()->setDescription("Two channels");
        QCOMPARE(fx.run().code(), 0);
        const QByteArray golden = AxwTest::readFile(QStringLiteral(AXW_STORAGE_TEST_FILES "/twochannels.lvm"));
        // An empty reference would equal an empty export and let the test pass.
        QVERIFY(!golden.isEmpty());
        const QByteArray written = AxwTest::readFile(fx.file);
        if (written != golden) {
            const QList<QByteArray> w = written.split('\n');
            const QList<QByteArray> g = golden.split('\n');
            // Reached only on a mismatch, to name the first differing line instead of dumping both
            // files. Percent encoding makes tabs and carriage returns visible as %09 and %0D. Both
            // texts go into one arg() call, since a chained call could take such a %09 for a place
            // marker. The size check afterwards catches a file that merely has extra or missing
            // lines at its end.
            for (int i = 0; i < std::min(w.size(), g.size()); ++i)
                QVERIFY2(w.at(i) == g.at(i), qPrintable(QString("line %1: %2 instead of %3")
                                                            .arg(i + 1)
                                                            .arg(QString::fromUtf8(w.at(i).toPercentEncoding(" -.")),
                                                                 QString::fromUtf8(g.at(i).toPercentEncoding(" -.")))));
            QCOMPARE(w.size(), g.size());
        }
    }

    // What an independent reader finds: the header keys in order, the channel lines, "Samples" equal to the data
    // lines, the columns line whatever the settings say, empty fields for missing and infinite values.
    void readBack_data()
    {
        QTest::addColumn<qint64>("to");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::newRow("whole steps") << 20 * ms << true << "" << "A";
        // The range ends between two rows: 20.5 ms at a 1 ms step still gives 20 + 1 = 21 rows.
        QTest::newRow("not whole steps, header off") << 20 * ms + ms / 2 << false << "x" << "A";
        QTest::newRow("breaks in texts") << 5 * ms << true << "a\tb\r\nc\nd" << QString::fromUtf8("Ток\tA\r\n");
    }
    void readBack()
    {
        QFETCH(qint64, to);
        QFETCH(bool, header);
        QFETCH(QString, description);
        QFETCH(QString, title);
        LocaleCodec utf8;
        LvmFixture fx;
        fx.data.total = HLRelTime(to);
        QVector<double> a;
        for (int i = 0; i <= 25; ++i)
            a << i * 0.25;
        // Only row 3 of channel A must come back empty; channel B is never written, so its field
        // is empty in each row.
        a[3] = std::numeric_limits<double>::infinity();
        fx.write(0, a, 0, ms);
        fx.setTitle(0, title);
        fx.settings.setColumnHeadersEnabled(header);
        fx.lvm()->setDescription(description);
        QCOMPARE(fx.run().code(), 0);
        const QJsonObject lvm = fx.parse();
        QVERIFY(!lvm.isEmpty());

        // The reader passes the header as an array of key and value pairs, because a QJsonObject
        // sorts its keys and the file's order would be lost.
        QStringList keys;
        for (const QJsonValue &kv : lvm.value("header").toArray())
            keys << kv.toArray().at(0).toString();
        QCOMPARE(keys, QStringList({"Separator", "Decimal_Separator", "Writer_Version", "Reader_Version",
                                    "Multi_Headings", "X_Columns", "Date", "Time", "Time_Pref", "Description"}));
        const QJsonArray descr = lvm.value("header").toArray().last().toArray();
        QString escaped = description;
        // A raw tab or line break would split the field or the line. The replacements contain none
        // of these characters, so the order of the three calls does not matter.
        escaped.replace("\t", "\\0x09").replace("\r", "\\0x0D").replace("\n", "\\0x0A");
        QCOMPARE(descr.at(1).toString(), escaped);
        QCOMPARE(lvm.value("channels").toInt(), 2);
        QStringList segmentKeys;
        for (const QJsonValue &line : lvm.value("segment").toArray())
            segmentKeys << line.toArray().at(0).toString();
        QCOMPARE(segmentKeys, QStringList({"Date", "Time", "Delta_X", "Samples", "X0", "X_Dimension", "X_Unit_Label",
                                           "Y_Unit_Label"}));
        QString escapedTitle = title;
        escapedTitle.replace("\t", "\\0x09").replace("\r", "\\0x0D").replace("\n", "\\0x0A");
        // B keeps the fixture's own title, as only A is renamed. The names start with "Time", but
        // the rows below start with channel A, so the indexes differ by one.
        QCOMPARE(lvm.value("columns").toArray(), QJsonArray({"Time", escapedTitle, "d1. B", "Comment"}));

        const QJsonArray rows = lvm.value("rows").toArray();
        QCOMPARE(qint64(rows.size()), to / ms + 1);
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray row = rows.at(r).toArray();
            // Works both ways: row 3 must be null and no other row may be.
            QVERIFY2(row.at(0).isNull() == (r == 3), qPrintable(QString("row %1").arg(r)));
            if (r != 3)
                QCOMPARE(row.at(0).toDouble(), r * 0.25);
            QVERIFY(row.at(1).isNull());
        }
    }

    // The segment's start and step are exact to the tick: X = X0 + i * Delta_X is each row's time, also for a
    // range that starts hours in and a rate whose step has more than six digits.
    void segmentTimes()
    {
        LocaleCodec utf8;
        LvmFixture fx;
        const qint64 from = 36000 * 1000 * ms + 250 * ms; // 10 h 250 ms
        const qint64 step = 1000 * ms / 1024;
        fx.manual->setManualFreq(1024);
        fx.data.total = HLRelTime(from + 10 * step);
        fx.write(0, ramp(11), from, step);
        fx.settings.interval()->setAll(false);
        fx.settings.interval()->setFromTime(HLRelTime(from));
        // Ten steps with both ends included make 11 rows, the last holding 10.
        fx.settings.interval()->setToTime(HLRelTime(from + 10 * step));
        QCOMPARE(fx.run().code(), 0);
        const QJsonObject lvm = fx.parse();
        QMap<QString, QString> segment;
        for (const QJsonValue &line : lvm.value("segment").toArray())
            segment.insert(line.toArray().at(0).toString(), line.toArray().at(1).toString());
        // Both numbers need seven significant digits. With six, the start would read 36000.2 and
        // the step 0.000976562, and the row times would drift.
        QCOMPARE(segment.value("X0"), QString("36000.25"));
        QCOMPARE(segment.value("Delta_X"), QString("0.0009765625"));
        QCOMPARE(segment.value("Samples"), QString("11"));
        const QJsonArray rows = lvm.value("rows").toArray();
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows.at(10).toArray().at(0).toDouble(), 10.0);
    }

    void unopenable()
    {
        LvmFixture fx;
        fx.write(0, ramp(10), 0, ms);
        // The folder is never created, so opening the file must fail.
        fx.file = fx.tmp.filePath("missing/out.lvm");
        QCOMPARE(fx.run().code(), -201);
    }

    void cancelRemovesTheFile()
    {
        LvmFixture fx;
        fx.data.total = HLRelTime(30000 * ms);
        fx.write(0, ramp(30001), 0, ms);
        struct : HLCancelIndicator
        {
            // Counts down per call: the first 5000 calls return false, later ones true. The export
            // has 30001 rows to write, so the cancel is meant to fall in the middle. The counter
            // is mutable because the method is const.
            bool isCanceled() const override { return --left < 0; }
            mutable int left = 5000;
        } cancel;
        // A cancel is not an error: the code is 0 and the partial file is gone.
        QCOMPARE(fx.run(nullptr, &cancel).code(), 0);
        QVERIFY(!QFile::exists(fx.file));
    }
};
AXW_TEST_CLASS(TestDataExportLvm)

#include "tst_dataexportlvm.moc"
