/*
 * Checks the XLSX export from its stored settings to the finished workbook. A fixture records
 * three channels of different kinds, runs the export and has a Python script read the workbook
 * back as JSON, so the assertions look at real cells. Sheet name and line limit are set before the
 * run, since they decide how the rows are divided and which name the library refuses. The locale
 * test calls the exporter on a thread of its own, while the main thread keeps printing numbers.
 */
#include "hl/storage/export/hldataexportxlsx.h"
#include "hl/storage/export/hlxlsxdocument.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/exportfixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>

using namespace StorageTest;

namespace {
// A analog (i * 0.5, sample 7 infinite), B discrete ((i / 3) % 2), C sync marks (i % 7), at 1000 Hz.
struct XlsxFixture : ExportFixture
{
    explicit XlsxFixture(int rows)
        : ExportFixture({"A", "B", "C"})
    {
        setFormat("xlsx");
        file = tmp.filePath("out.xlsx");
        manual->setManualFreq(1000);
        // The last of the samples lies at (rows - 1) ms, so 10 rows make a total of 9 ms; a total
        // of 10 ms would ask for one row more than was recorded.
        data.total = HLRelTime((rows - 1) * ms);
        QVector<double> a;
        QVector<quint16> c;
        for (int i = 0; i < rows; ++i) {
            a << i * 0.5;
            c << quint16(i % 7);
        }
        // Fixtures of 3 or 5 rows have no sample 7 and so no missing value; the index would also
        // be out of range for them.
        if (rows > 7)
            a[7] = std::numeric_limits<double>::infinity();
        write(0, a, 0, ms);
        f.dev->ch(1)->descr.type = &HLChannelDataTypes::discrete();
        writeBlock(1, "DiscretePackedBits", *bitsBlock(0, rows, ms));
        f.dev->ch(2)->descr.type = &HLChannelDataTypes::syncMarks();
        writeBlock(2, "SyncMarksUInt16", HLChannelSyncMarksData(HLRelTime(0), HLRelTime(ms), c));
    }
    HLDataExportFormatXlsxConfig *xlsx() const { return format<HLDataExportFormatXlsxConfig>(); }
    // Runs the reader afresh on each call, so it shows the file as it is at that moment and
    // belongs after run().
    QJsonArray sheets() const { return runReader("xlsxread.py", {file}).array(); }
};

// Builds a cell the way the reader reports it: kind ("s" text, "n" number, "b" boolean), value,
// number format, bold. An empty cell is a JSON null and not such an array.
QJsonArray cell(const char *kind, const QJsonValue &value, const char *format, bool bold = false)
{
    return QJsonArray{kind, value, format, bold};
}

// The thread's "%.1f" of 0.5.
QByteArray half()
{
    char buf[16];
    // snprintf takes the decimal separator from the locale of the calling thread, or from that of
    // the process if the thread has set none, so the result tells which one is in force here.
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    return QByteArray(buf);
}
} // namespace

class TestDataExportXlsx : public QObject
{
    Q_OBJECT
private slots:
    void settings()
    {
        StorageFixture f;
        HLConfigDataExport settings(&f.g.cfg);
        AcqError err;
        // Only the type key is given, so the name and the line limit checked below are the
        // defaults.
        settings.load({{"Format", QJsonObject{{"TypeKey", "xlsx"}}}}, err);
        auto *xlsx = static_cast<HLDataExportFormatXlsxConfig *>(settings.format());
        QCOMPARE(xlsx->worksheetName(), QString("AXW Export"));
        QCOMPARE(xlsx->maxDataLines(), 1000000);
        QVERIFY(xlsx->supportsColumnsHeader() && !xlsx->alwaysWritesColumnsHeader());
        QSignalSpy modified(xlsx, &HLStoredObject::modified);
        // A new line limit emits no modified signal, whereas a new sheet name emits one: the count
        // stays at 0 here and goes to 1 below.
        xlsx->setMaxDataLines(5);
        QCOMPARE(modified.count(), 0);
        xlsx->setWorksheetName("S");
        QCOMPARE(modified.count(), 1);
        QJsonObject saved;
        xlsx->save(saved);
        // Serves twice: as the expected result of save() and as the input of a second config,
        // which closes the round trip.
        const QJsonObject stored{{"TypeKey", "xlsx"},
                                 {"Worksheet", QJsonObject{{"Name", "S"}}},
                                 {"Page", QJsonObject{{"MaxDataLines", 5}}}};
        QCOMPARE(saved, stored);
        HLDataExportFormatXlsxConfig again(xlsx->plugin());
        again.load(stored, err);
        QCOMPARE(again.worksheetName(), QString("S"));
        QCOMPARE(again.maxDataLines(), 5);
    }

    // Full sheets continue on "<name>-2", "<name>-3", each with its bold header row; time in seconds in
    // General, values "0.000", a missing value empty, booleans as booleans, integer kinds as text. The name is
    // taken as it stands, a "%1" in it too.
    void sheets_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("name");
        // Data rows per sheet, without the header row that each sheet has in addition.
        QTest::addColumn<QList<int>>("perSheet");
        QTest::newRow("2500 by 1000") << 2500 << 1000 << "AXW Export" << QList<int>{1000, 1000, 500};
        // With a limit of 0 the first sheet holds its header alone and the second takes all three
        // rows, so the limit does not lead to an endless row of empty sheets.
        QTest::newRow("0 lines a sheet") << 3 << 0 << "AXW Export" << QList<int>{0, 3};
        // QString::arg() would replace the "%1"; the sheets must be called "S%1", "S%1-2" and
        // "S%1-3".
        QTest::newRow("placeholder in the name") << 5 << 2 << "S%1" << QList<int>{2, 2, 1};
    }
    void sheets()
    {
        QFETCH(int, rows);
        QFETCH(int, maxLines);
        QFETCH(QString, name);
        QFETCH(QList<int>, perSheet);
        XlsxFixture fx(rows);
        fx.xlsx()->setMaxDataLines(maxLines);
        fx.xlsx()->setWorksheetName(name);
        QCOMPARE(fx.run().code(), 0);
        const QJsonArray sheets = fx.sheets();
        QCOMPARE(sheets.size(), perSheet.size());
        // Counts data rows across the sheets, because the values run on over a sheet boundary. In
        // the 2500-row case the second sheet begins at g = 1000: time 1 s, A 500, B true (333 is
        // odd), C "6".
        int g = 0;
        for (int s = 0; s < sheets.size(); ++s) {
            const QJsonObject sheet = sheets.at(s).toObject();
            QCOMPARE(sheet.value("name").toString(), s == 0 ? name : name + "-" + QString::number(s + 1));
            const QJsonArray lines = sheet.value("rows").toArray();
            QCOMPARE(lines.size(), perSheet.at(s) + 1);
            QCOMPARE(sheet.value("pandasRows").toInt(), perSheet.at(s) + 1);
            QCOMPARE(lines.at(0).toArray(), QJsonArray({cell("s", "Time", "General", true),
                                                        cell("s", "d1. A", "General", true),
                                                        cell("s", "d1. B", "General", true),
                                                        cell("s", "d1. C", "General", true)}));
            for (int r = 1; r < lines.size(); ++r, ++g) {
                const QJsonArray line = lines.at(r).toArray();
                QCOMPARE(line.size(), 4);
                const QJsonArray time = line.at(0).toArray();
                QCOMPARE(time.at(0).toString(), QString("n"));
                // Compared with a tolerance, since multiples of 0.001 have no exact binary form.
                QVERIFY(std::abs(time.at(1).toDouble() - g * 0.001) < 1e-12);
                QCOMPARE(time.at(2).toString(), QString("General"));
                if (g == 7)
                    QVERIFY(line.at(1).isNull());
                else
                    QCOMPARE(line.at(1).toArray(), cell("n", g * 0.5, "0.000"));
                QCOMPARE(line.at(2).toArray(), cell("b", (g / 3) % 2 == 1, "0.000"));
                QCOMPARE(line.at(3).toArray(), cell("s", QString::number(g % 7), "0.000"));
            }
        }
        // Catches rows lost or doubled where one sheet ends and the next begins.
        QCOMPARE(g, rows);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The sheets found in the file after the failure. "Sheet1" is the default sheet that
        // libxlsxwriter adds on closing a workbook that has none, so it means that no sheet was
        // accepted.
        QTest::addColumn<QStringList>("kept");
        const QString n32(32, 'x');
        const QString n30(30, 'y');
        QTest::newRow("32 characters")
            << n32 << 1000 << "out.xlsx" << -14
            << "Invalid worksheet name '" + n32
                   + "'.Xlsx library error: Worksheet name exceeds Excel's limit of 31 characters"
            << QStringList{"Sheet1"};
        // The first name fits with 30 characters. One line a sheet forces a second sheet, whose
        // suffix "-2" brings the name to 32, over the limit of 31.
        QTest::newRow("30 characters, second sheet")
            << n30 << 1 << "out.xlsx" << -14
            << "Invalid worksheet name '" + n30
                   + "-2'.Xlsx library error: Worksheet name exceeds Excel's limit of 31 characters"
            << QStringList{n30};
        QTest::newRow("invalid character")
            << "a[1]" << 1000 << "out.xlsx" << -15
            << "Invalid worksheet name 'a[1]'.Xlsx library error: Worksheet name cannot contain invalid characters: "
               "'[ ] : * ? / \\'"
            << QStringList{"Sheet1"};
        QTest::newRow("empty name")
            << "" << 1000 << "out.xlsx" << -13
            << "Invalid worksheet name ''.Xlsx library error: Function parameter validation error"
            << QStringList{"Sheet1"};
        QTest::newRow("unopenable target") << "S" << 1000 << "missing/out.xlsx" << -201 << "" << QStringList{};
    }
    void errors()
    {
        QFETCH(QString, name);
        QFETCH(int, maxLines);
        QFETCH(QString, target);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QStringList, kept);
        XlsxFixture fx(3);
        fx.xlsx()->setWorksheetName(name);
        fx.xlsx()->setMaxDataLines(maxLines);
        fx.file = fx.tmp.filePath(target);
        const AcqError err = fx.run();
        QCOMPARE(err.code(), code);
        if (!text.isEmpty()) {
            QCOMPARE(err.domain(), QString("lxw-lib"));
            QCOMPARE(err.text(), text);
        }
        // A failed export keeps the workbook with what was written.
        QStringList names;
        // Without an expected sheet there is no workbook to read, so the reader is not run.
        if (!kept.isEmpty()) {
            for (const QJsonValue &sheet : fx.sheets())
                names << sheet.toObject().value("name").toString();
        }
        QCOMPARE(names, kept);
        // The first sheet was full before the second one was refused: its header and one data row
        // are still there.
        if (maxLines == 1)
            QCOMPARE(fx.sheets().at(0).toObject().value("rows").toArray().size(), 2);
    }

    void errorTable()
    {
        QCOMPARE(HLXlsxError::library(23, "Write cell number error").text(),
                 QString("Write cell number error.Xlsx library error: Worksheet row or column index out of range"));
        // The error code is the library's number negated, so 2 becomes -2.
        const AcqError plain = HLXlsxError::library(2, QString());
        QCOMPARE(plain.code(), -2);
        QCOMPARE(plain.text(), QString("Xlsx library error: Output file creation error"));
        QCOMPARE(HLXlsxError::libraryMessage(27), QString("Unknown error. Code 27"));
        QCOMPARE(HLXlsxError::libraryMessage(0), QString("Unknown error. Code 0"));
        QCOMPARE(HLXlsxError::formatExists("ColHdr").domain(), QString("xlsx"));

        HLXlsxDocument doc;
        AcqError err;
        // A document that was never opened refuses a worksheet with an error.
        QVERIFY(!doc.addWorksheet("S", err));
        QCOMPARE(err.code(), -2);
        QTemporaryDir dir;
        // Clears the -2 from above, so that the codes checked next come from the calls on the
        // opened document.
        err = AcqError();
        doc.open(dir.filePath("f.xlsx"), false, err);
        QVERIFY(doc.addFormat("F", err));
        // A format name can be added once only. The refusal leaves the document usable: it still
        // closes into a file that is not empty.
        QVERIFY(!doc.addFormat("F", err));
        QCOMPARE(err.code(), -5);
        QCOMPARE(err.domain(), QString("xlsx"));
        doc.close(err);
        QVERIFY(QFileInfo(dir.filePath("f.xlsx")).size() > 0);
    }

    // The workbook's numbers always carry a period: with the process in de_DE.UTF-8 the export thread writes
    // "0.5", while another thread printing at the same time keeps "0,5", and the export thread gets its own
    // locale back.
    void locale()
    {
        // Copied into a QByteArray, because the string setlocale() returns may be overwritten by
        // the next call.
        const QByteArray old = std::setlocale(LC_ALL, nullptr);
        QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "locale de_DE.UTF-8 missing: scripts/install-deps makes it");
        // Many rows keep the export running long enough for the loop below to print beside it.
        XlsxFixture fx(20000);
        fx.settings.setColumnHeadersEnabled(false);
        AcqError err;
        fx.job.run(&fx.data, fx.table, &fx.settings, err);
        QVERIFY(err.isSuccess());
        std::atomic<bool> done{false};
        QByteArray before;
        QByteArray after;
        std::thread exporter([&]() {
            before = half();
            fx.job.exporter()->exportToFile(fx.data, fx.file, nullptr, nullptr, err);
            after = half();
            // Set last, so that the main thread goes on printing until the exporter has also taken
            // its second sample of the locale.
            done = true;
        });
        int printed = 0;
        int wrong = 0;
        while (!done) {
            // If the export switched the locale of the whole process, this thread would print
            // "0.5" now and then and be counted here.
            wrong += half() != "0,5";
            ++printed;
        }
        // Joined before the locale is restored and the results are read: the exporter still
        // depends on the former and writes the latter.
        exporter.join();
        // Restored ahead of the comparisons, since a failing QCOMPARE leaves the function at once
        // and later tests would run in the German locale.
        std::setlocale(LC_ALL, old.constData());
        QCOMPARE(err.code(), 0);
        QCOMPARE(before, QByteArray("0,5"));
        QCOMPARE(after, QByteArray("0,5"));
        QVERIFY(printed > 0);
        QCOMPARE(wrong, 0);
        const QJsonArray values = runReader("xlsxread.py", {fx.file, "--xml"}).array();
        QVERIFY(values.contains(QJsonValue("0.5")));
        for (const QJsonValue &v : values)
            QVERIFY2(!v.toString().contains(','), qPrintable(v.toString()));
    }

    // LibreOffice opens a workbook of several sheets and every cell kind and turns it into a spreadsheet.
    void libreOffice()
    {
        // Ten rows by four give sheets of 4, 4 and 2 rows, and row 7 adds an empty cell.
        XlsxFixture fx(10);
        fx.xlsx()->setMaxDataLines(4);
        QCOMPARE(fx.run().code(), 0);
        // A fresh profile keeps the run apart from the user's settings and from a LibreOffice that
        // is already open.
        QTemporaryDir profile;
        QProcess p;
        p.start("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", "ods",
                            "--outdir", fx.tmp.path(), fx.file});
        // QProcess waits 30 s by default; a first start that has to build its profile may need
        // longer.
        QVERIFY(p.waitForFinished(180000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(QFileInfo(fx.tmp.filePath("out.ods")).size() > 0, p.readAllStandardError().constData());
    }
};
AXW_TEST_CLASS(TestDataExportXlsx)

#include "tst_dataexportxlsx.moc"
