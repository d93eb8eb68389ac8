/*
 * Tests the export of stored channel data to CSV, xlsx, Mera and LVM, from the settings down to
 * the bytes on disk. An ExportFixture holds the recording, the settings and the export job: a test
 * writes samples with write(), sets the grid frequency and run() produces the file. The exporter
 * walks a time grid from the interval's start to its end, giving one row per grid point and one
 * column per channel. Results are read back as lines, by outside programs such as Python and
 * LibreOffice, or by reader scripts. Helper classes record the progress and cancel a run part of
 * the way through.
 */
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/core/hlerrors.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportcsv.h"
#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportmera.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"
#include "tests/common/axwtestfiles.h"
#include "tests/hl/storage/exportfixture.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace StorageTest;

namespace {
// Keeps each report as "done/total", so that a test can compare the whole sequence of them and not
// just the last one.
class ProgressLog : public HLProgressTracker
{
public:
    void setProgress(const HLBgTaskProgress &p) override { steps << QString("%1/%2").arg(p.done).arg(p.total); }
    QStringList steps;
};

// Cancels once the export has asked this often.
class CancelAfter : public HLCancelIndicator
{
public:
    explicit CancelAfter(int n)
        : left(n)
    {}
    // The first n calls return false and the next one true: with n = 1 left goes to 0, then to -1.
    // The counter is mutable because the interface makes this method const.
    bool isCanceled() const override { return --left < 0; }
    mutable int left;
};

#ifndef Q_MOC_RUN
// Python's csv module and pandas read the file back and agree; prints the rows as JSON.
const char *csvReadScript()
{
    // The arguments are path, encoding, delimiter and "1" or "0" for skipping a space after the
    // delimiter. Reading all cells as text with keep_default_na off leaves an empty cell an empty
    // string in pandas too, so the two results can be compared. pandas renames repeated column
    // titles, so the titles in a test file must differ.
    return R"PY(
import csv, json, sys
import pandas as pd
path, enc, delim, skip = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
with open(path, newline="", encoding=enc) as f:
    rows = list(csv.reader(f, delimiter=delim, skipinitialspace=skip))
frame = pd.read_csv(path, sep=delim, skipinitialspace=skip, encoding=enc, dtype=str, keep_default_na=False)
framed = [list(frame.columns)] + frame.values.tolist()
assert framed == rows, (framed, rows)
print(json.dumps(rows))
)PY";
}
#endif

// Returns the rows including the header. If Python can't run, times out or fails the script's
// assertion, its error text is logged and the array is empty, which makes the caller's comparison
// fail.
QJsonArray pythonCsv(const QString &path, const QString &encoding, const QString &delimiter, bool skipSpace)
{
    QProcess p;
    p.start("/usr/bin/python3", {"-c", csvReadScript(), path, encoding, delimiter, skipSpace ? "1" : "0"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}
} // namespace

class TestDataExportSettings : public QObject
{
    Q_OBJECT
private slots:
    // The order of the list matters as well as its content: formatChange() picks CSV and xlsx by
    // position.
    void registry()
    {
        const auto &list = HLDataExportFormatPlugin::plugins();
        QStringList ids;
        for (const HLDataExportFormatPlugin *p : list)
            ids << p->typeId();
        QCOMPARE(ids, QStringList({"CSV", "xlsx", "mera", "lvm"}));
        QCOMPARE(list.at(0)->fileFilter(), QString("Text document (*.txt);;CSV file (*.csv);;All files (*.*)"));
        QCOMPARE(list.at(1)->fileFilter(), QString("Excel document (*.xlsx);;All files (*.*)"));
        QCOMPARE(list.at(2)->fileFilter(), QString("Mera (WinPOS) file (*.mera)"));
        QCOMPARE(list.at(3)->fileFilter(), QString("LabVIEW Measurement file (*.lvm)"));
        QCOMPARE(list.at(3)->displayName(), QString("LabVIEW Measurement (.lvm)"));

        AcqError err;
        // Loaded without a parent, so the test owns the configuration and the unique_ptr deletes
        // it.
        std::unique_ptr<HLConfigDataExportFormat> xlsx(
            HLDataExportFormatPlugin::loadFormatConfig({{"TypeKey", "xlsx"}}, nullptr, err));
        QVERIFY(xlsx);
        QCOMPARE(xlsx->typeKey(), QString("xlsx"));
        // Ids are compared with their case: "XLSX" is unknown and gives a null result, not the
        // xlsx format.
        QVERIFY(!HLDataExportFormatPlugin::loadFormatConfig({{"TypeKey", "XLSX"}}, nullptr, err));
        std::unique_ptr<HLConfigDataExportFormat> lvm(
            HLDataExportFormatPlugin::loadFormatConfig({{"TypeKey", "lvm"}}, nullptr, err));
        QVERIFY(lvm->alwaysWritesColumnsHeader());
        QVERIFY(lvm->supportsColumnsHeader());
        std::unique_ptr<HLConfigDataExportFormat> mera(
            HLDataExportFormatPlugin::loadFormatConfig({{"TypeKey", "mera"}}, nullptr, err));
        QVERIFY(mera->exportsToDirectory());
        QVERIFY(!mera->supportsColumnsHeader());

        // Every kind writes: none is left without an exporter.
        StorageFixture f;
        HLConfigDataExport settings(&f.g.cfg);
        for (const HLDataExportFormatPlugin *p : list) {
            // The exporter belongs to the caller, who deletes it here after the check for null.
            std::unique_ptr<HLDataExportFormatExporter> exporter(p->createExporter(&settings));
            QVERIFY2(exporter, qPrintable(p->typeId()));
        }
    }

    // Selecting the type already in use keeps the format object and its settings and emits
    // nothing. Going to xlsx and back emits twice and creates a fresh CSV configuration, so the
    // semicolon chosen earlier is gone and the comma is back.
    void formatChange()
    {
        StorageFixture f;
        HLConfigDataExport settings(&f.g.cfg);
        QCOMPARE(settings.format()->typeKey(), QString("CSV"));
        auto *csv = static_cast<HLDataExportFormatCSVConfig *>(settings.format());
        csv->delimiter()->setDelimiter(HLConfigTextFieldsDelimiters::semicolon());
        QVERIFY(settings.isModified() || csv->isModified());
        QSignalSpy changed(&settings, &HLConfigDataExport::exportFormatChanged);
        settings.setFormatType(HLDataExportFormatPlugin::plugins().at(0));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(&csv->delimiter()->delimiter(), &HLConfigTextFieldsDelimiters::semicolon());
        settings.setFormatType(HLDataExportFormatPlugin::plugins().at(1));
        settings.setFormatType(HLDataExportFormatPlugin::plugins().at(0));
        QCOMPARE(changed.count(), 2);
        // Fetched again, since the earlier pointer belongs to the configuration that was replaced.
        csv = static_cast<HLDataExportFormatCSVConfig *>(settings.format());
        QCOMPARE(&csv->delimiter()->delimiter(), &HLConfigTextFieldsDelimiters::comma());
    }

    void roundTrip()
    {
        StorageFixture f;
        HLConfigDataExport settings(&f.g.cfg);
        const QJsonObject stored{
            {"Interval", QJsonObject{{"Type", "TimeInterval"}}},
            {"Format", QJsonObject{{"TypeKey", "CSV"},
                                   {"DelimiterParams", QJsonObject{{"Delimiter", "semicolon"}, {"SpaceAfterDelim", true}}},
                                   {"EncodingParams", QJsonObject{{"Encoding", "cp1251"}, {"UseBOM", true}}}}},
            {"ColumnsHeader", QJsonObject{{"Enabled", false}, {"TimeText", "t"}}}};
        AcqError err;
        settings.load(stored, err);
        QVERIFY(err.isSuccess());
        QVERIFY(!settings.isColumnsHeaderEnabled());
        QCOMPARE(settings.columnTimeHeaderText(), QString("t"));
        QVERIFY(!settings.interval()->isAll());
        auto *csv = static_cast<HLDataExportFormatCSVConfig *>(settings.format());
        QVERIFY(csv->delimiter()->spaceAfterDelim());
        QCOMPARE(&csv->encoding()->encoding(), &HLConfigTextEncodings::cp1251());
        // The document asks for a byte order mark, but cp1251 has none; the wish is loaded and
        // generateBOM() still says no.
        QVERIFY(!csv->encoding()->generateBOM());
        QJsonObject once;
        settings.save(once);
        HLConfigDataExport again(&f.g.cfg);
        again.load(once, err);
        QJsonObject twice;
        again.save(twice);
        // The second save is compared with the first, not with stored, because a save may write
        // keys that stored leaves out.
        QCOMPARE(twice, once);

        // Unknown ids read as the defaults; an unknown format leaves none.
        settings.load({{"Format", QJsonObject{{"TypeKey", "XLSX"}}}}, err);
        // An unknown format leaves a null format, which callers have to check for; errors()
        // expects -400 from an export in that state.
        QVERIFY(!settings.format());
        // The header was switched off by the previous load. This document doesn't mention it, so
        // it returns to its default instead of keeping the old value.
        QVERIFY(settings.isColumnsHeaderEnabled());
        QCOMPARE(&HLConfigTextEncodings::fromJson("utf-16", HLConfigTextEncodings::utf8()),
                 &HLConfigTextEncodings::utf8());
        QCOMPARE(&HLConfigTextFieldsDelimiters::fromJson("space", HLConfigTextFieldsDelimiters::comma()),
                 &HLConfigTextFieldsDelimiters::comma());
    }

    // Expected limits for a recording of 1000 ms, the fixture's length.
    void resolve_data()
    {
        QTest::addColumn<QJsonObject>("interval");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        auto t = [](qint64 fract) { QJsonObject o; HLRelTime(fract).save(o); return o; };
        // Written as 0LL because a value streamed into a row must have exactly the column's type,
        // here qint64.
        QTest::newRow("all") << QJsonObject{{"Type", "All"}} << 0LL << 1000 * ms;
        // A missing type is taken as an interval with times, not as everything, and missing times
        // read as 0. The result is the empty interval from 0 to 0.
        QTest::newRow("no type, no times") << QJsonObject{} << 0LL << 0LL;
        // From -5 ms to 5000 ms is clipped at both ends to 0 and 1000 ms.
        QTest::newRow("cut to the recording")
            << QJsonObject{{"TimeFrom", t(-5 * ms)}, {"TimeTo", t(5000 * ms)}} << 0LL << 1000 * ms;
        // A type other than "All" is treated as an interval with times.
        QTest::newRow("inside") << QJsonObject{{"Type", "x"}, {"TimeFrom", t(100 * ms)}, {"TimeTo", t(200 * ms)}}
                                << 100 * ms << 200 * ms;
    }
    void resolve()
    {
        QFETCH(QJsonObject, interval);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        HLConfigDataExportInterval cfg(nullptr);
        AcqError err;
        cfg.load(interval, err);
        TestStoredData data;
        HLRelTime f;
        HLRelTime t;
        cfg.resolve(data, f, t);
        QCOMPARE(f.fractCnt(), from);
        QCOMPARE(t.fractCnt(), to);
    }

    void safeFileName()
    {
        // Spaces at the ends are removed, and the slash and the colon each become an underscore.
        QCOMPARE(HLConfigDataExport::safeFileName(" a/b:c "), QString("a_b_c"));
        // Seven forbidden characters give seven underscores, without merging them, while the two
        // spaces shrink to one.
        QCOMPARE(HLConfigDataExport::safeFileName("x<>|\\?*\"  y"), QString("x_______ y"));
    }
};
AXW_TEST_CLASS(TestDataExportSettings)

class TestDataExportJob : public QObject
{
    Q_OBJECT
private slots:
    void rampAtItsRate()
    {
        ExportFixture fx;
        // Samples 0 to 1000 at 1 ms cover the whole second with both its ends. At 1000 Hz that
        // gives 1000 steps and so 1001 rows, plus the header line.
        fx.write(0, ramp(1001), 0, ms);
        fx.manual->setManualFreq(1000);
        ProgressLog progress;
        QCOMPARE(fx.run(&progress).code(), 0);
        const QStringList lines = fx.lines();
        QCOMPARE(lines.size(), 1002);
        QCOMPARE(lines.at(0), QString("Time,d1. A,d1. B"));
        // The line ends in a comma because channel B has no data: its cell is empty, but its
        // column stays.
        QCOMPARE(lines.at(1), QString("0.000,0.000,"));
        QCOMPARE(lines.at(1001), QString("1.000,1000.000,"));
        // Rows are written in blocks of 10000 steps, and the total is the number of blocks plus
        // one. 1000 steps make one block, hence a single report of 1 out of 2.
        QCOMPARE(progress.steps, QStringList{"1/2"});
    }

    void blocks_data()
    {
        QTest::addColumn<qint64>("to");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("progress");
        // Blocks of 10000, 10000 and 5000 steps: three blocks, a total of 4 and a report after
        // each. The 25001st row is the grid point at the end of the interval.
        QTest::newRow("25000 steps") << 25000 * ms << 25001 << QStringList{"1/4", "2/4", "3/4"};
        // 2500.5 steps fit in 2500 whole ones, so the last row lies at 2500 ms and the half step
        // left over gets none.
        QTest::newRow("not whole steps") << 2500 * ms + ms / 2 << 2501 << QStringList{"1/2"};
    }
    void blocks()
    {
        QFETCH(qint64, to);
        QFETCH(int, rows);
        QFETCH(QStringList, progress);
        ExportFixture fx;
        fx.data.total = HLRelTime(to);
        // Ten samples more than rows, so that each grid point has a sample of its own and a value
        // held from before can't pass for the right one.
        fx.write(0, ramp(rows + 10), 0, ms);
        fx.manual->setManualFreq(1000);
        fx.settings.setColumnHeadersEnabled(false);
        ProgressLog log;
        QCOMPARE(fx.run(&log).code(), 0);
        const QStringList lines = fx.lines();
        QCOMPARE(lines.size(), rows);
        // Every grid point k holds sample k: no row lost or doubled at a block border.
        for (int k : {0, 9999, 10000, 19999, 20000, rows - 1}) {
            // The list is fixed for the long case; in the short one the points past the end are
            // passed over.
            if (k < rows)
                QCOMPARE(lines.at(k).section(',', 1, 1), QString::number(k) + ".000");
        }
        QCOMPARE(log.steps, progress);
    }

    // A segment ending on or near the first block's end (10 s) in a longer export: each of its samples shows at
    // its own grid point, once, and the last one is held after it.
    void segmentEndAtBlockBorder_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<QStringList>("values"); // rows 9999, 10000, 10001, 10002 and the last
        // Sample k lies at k ms, so 10000 samples end at 9.999 s, one step before the border at
        // row 10000. One sample more ends on the border, two more just past it.
        QTest::newRow("ends before") << 10000 << QStringList{"9999", "9999", "9999", "9999", "9999"};
        QTest::newRow("ends on it") << 10001 << QStringList{"9999", "10000", "10000", "10000", "10000"};
        QTest::newRow("ends after") << 10002 << QStringList{"9999", "10000", "10001", "10001", "10001"};
    }
    void segmentEndAtBlockBorder()
    {
        QFETCH(int, samples);
        QFETCH(QStringList, values);
        ExportFixture fx;
        fx.data.total = HLRelTime(15000 * ms);
        fx.write(0, ramp(samples), 0, ms);
        // Channel B begins exactly on the border and runs to 15 s. Its last value, 5000, in the
        // last row shows that the second block is read from the right place.
        fx.write(1, ramp(5001), 10000 * ms, ms);
        fx.manual->setManualFreq(1000);
        fx.settings.setColumnHeadersEnabled(false);
        QCOMPARE(fx.run().code(), 0);
        const QStringList lines = fx.lines();
        QCOMPARE(lines.size(), 15001);
        QStringList got;
        for (int k : {9999, 10000, 10001, 10002, 15000})
            got << lines.at(k).section(',', 1, 1).section('.', 0, 0);
        QCOMPARE(got, values);
        QCOMPARE(lines.at(15000).section(',', 2, 2), QString("5000.000"));
    }

    // A 10 Hz channel at 100 Hz: the later sample between samples, held after the last; a channel starting late
    // is missing more than one sample interval before its first sample.
    void hold()
    {
        // Grid points are 10 ms apart, samples 100 ms. Row 0 meets sample 10 exactly, rows 1 to 10
        // take the sample at 100 ms, which is 20, and row 11 already takes 30.
        ExportFixture fx;
        fx.data.total = HLRelTime(500 * ms);
        fx.write(0, {10, 20, 30}, 0, 100 * ms);
        fx.write(1, {7, 8}, 300 * ms, 100 * ms);
        fx.manual->setManualFreq(100);
        fx.settings.setColumnHeadersEnabled(false);
        QCOMPARE(fx.run().code(), 0);
        QStringList a;
        QStringList b;
        for (const QString &l : fx.lines()) {
            a << l.section(',', 1, 1).section('.', 0, 0);
            b << l.section(',', 2, 2).section('.', 0, 0);
        }
        QCOMPARE(a.size(), 51);
        QCOMPARE(a.mid(0, 12), QStringList({"10", "20", "20", "20", "20", "20", "20", "20", "20", "20", "20", "30"}));
        QCOMPARE(a.last(), QString("30"));
        // B starts at 300 ms with an interval of 100 ms. Row 19, at 190 ms, is more than one
        // interval early and stays empty; row 21, at 210 ms, is within it and shows 7.
        QCOMPARE(b.at(19), QString());
        QCOMPARE(b.at(21), QString("7"));
        QCOMPARE(b.at(30), QString("7"));
        // Row 30 is the time of the first sample itself; from row 31 on the next one, 8, applies.
        QCOMPARE(b.at(31), QString("8"));
        QCOMPARE(b.last(), QString("8"));
    }

    // The codes separate the causes: -400 no format, -401 a frequency that can't be used, -402 no
    // channels, -403 an empty interval, -201 a target that can't be opened.
    void errors_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("code");
        QTest::newRow("no format") << "format" << 1000.0 << -400;
        QTest::newRow("freq 0") << "" << 0.0 << -401;
        QTest::newRow("freq NaN") << "" << std::nan("") << -401;
        // Finite and positive, yet refused: at 1e300 and 1e-300 Hz the step between grid points
        // can't be expressed in usable ticks.
        QTest::newRow("freq 1e300") << "" << 1e300 << -401;
        QTest::newRow("freq 1e-300") << "" << 1e-300 << -401;
        QTest::newRow("freq infinite") << "" << std::numeric_limits<double>::infinity() << -401;
        QTest::newRow("no channel") << "channels" << 1000.0 << -402;
        QTest::newRow("empty interval") << "interval" << 1000.0 << -403;
        QTest::newRow("unopenable target") << "target" << 1000.0 << -201;
    }
    void errors()
    {
        QFETCH(QString, what);
        QFETCH(double, freq);
        QFETCH(int, code);
        ExportFixture fx;
        fx.write(0, ramp(10), 0, ms);
        fx.manual->setManualFreq(freq);
        if (what == "format")
            fx.settings.setFormatType(nullptr);
        if (what == "channels")
            fx.settings.input()->setChannelsRef(nullptr);
        if (what == "interval") {
            fx.settings.interval()->setAll(false);
            // Start and end are equal, so the interval has no length although it lies inside the
            // recording.
            fx.settings.interval()->setFromTime(HLRelTime(5 * ms));
            fx.settings.interval()->setToTime(HLRelTime(5 * ms));
        }
        // The parent directory doesn't exist, so opening the file fails.
        if (what == "target")
            fx.file = fx.tmp.filePath("missing/out.csv");
        QCOMPARE(fx.run().code(), code);
        // A refused export must leave nothing behind at the target path.
        QVERIFY(!QFile::exists(fx.file));
    }

    void cancel()
    {
        ExportFixture fx;
        fx.data.total = HLRelTime(30000 * ms);
        fx.write(0, ramp(30001), 0, ms);
        fx.manual->setManualFreq(1000);
        CancelAfter cancel(5000);
        // Cancelling is not an error: the code is 0 and the partly written file is removed. The
        // check on the file also proves that the export asks more than 5000 times, since otherwise
        // it would have run to its end.
        QCOMPARE(fx.run(nullptr, &cancel).code(), 0);
        QVERIFY(!QFile::exists(fx.file));
    }

    // A target on a tmpfs that fills during the rows: -202, and no file left but the Mera header. The test runs
    // itself again in a private mount namespace holding a 64 KiB tmpfs.
    void diskFull_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("csv") << "CSV" << QStringList{};
        QTest::newRow("lvm") << "lvm" << QStringList{};
        QTest::newRow("mera") << "mera" << QStringList{"run/run.mera"};
    }
    void diskFull()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, left);
        // The variable tells the two runs apart. Without it this is the outer run, which prepares
        // the namespace and starts the program again; with it, it names the mounted directory and
        // the export itself is tested.
        const QByteArray dir = qgetenv("AXW_EXPORT_TMPFS");
        if (dir.isEmpty()) {
            QProcess probe;
            // A trial with a command that does nothing shows whether the system allows such a
            // namespace. If it doesn't, the test is skipped rather than failed.
            probe.start("unshare", {"-rm", "true"});
            if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
                QSKIP(qPrintable("no private mount namespace here: " + probe.readAllStandardError().trimmed()));
            QTemporaryDir mountPoint;
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("AXW_EXPORT_TMPFS", mountPoint.path());
            p.setProcessEnvironment(env);
            // Behind the script come $0, the mount point, $1, this program, and $2, the test
            // function with the current data row, so the inner run repeats just this row. The
            // mount lives in the private namespace and goes away with the inner process.
            p.start("unshare", {"-rm", "sh", "-c",
                                "mount -t tmpfs -o size=64k tmpfs \"$0\" && exec \"$1\" --class=TestDataExportJob \"$2\"",
                                mountPoint.path(), QCoreApplication::applicationFilePath(),
                                QStringLiteral("diskFull:") + QTest::currentDataTag()});
            QVERIFY(p.waitForFinished(120000));
            // The inner run's exit code carries its result; its output is passed on because its
            // failures would not be visible otherwise.
            QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput() + p.readAllStandardError());
            return;
        }
        ExportFixture fx;
        fx.data.total = HLRelTime(25000 * ms);
        fx.write(0, ramp(25001), 0, ms);
        fx.manual->setManualFreq(1000);
        fx.setFormat(format);
        const QDir target(QString::fromLocal8Bit(dir));
        // Mera exports into a directory, which has to exist, while the other formats take a file
        // path.
        fx.file = target.filePath(format == "mera" ? "run" : "out");
        if (format == "mera")
            QVERIFY(target.mkdir("run"));
        ProgressLog log;
        QCOMPARE(fx.run(&log).code(), -202);
        // Even the shortest CSV row takes 13 bytes, so the first 10000 rows need at least 130000
        // bytes, twice what the file system holds. The failure falls into the first block, before
        // its progress report.
        QVERIFY(log.steps.isEmpty());
        QStringList found;
        QDirIterator it(target.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << target.relativeFilePath(it.next());
        QCOMPARE(found, left);
    }

    // The task on its own thread: progress, then done; the file is complete.
    void task()
    {
        ExportFixture fx;
        fx.write(0, ramp(1001), 0, ms);
        fx.manual->setManualFreq(1000);
        AcqError err;
        // The job gets its data and settings first and reports trouble with them through err;
        // startTask() then needs just the target and the tracker.
        fx.job.run(&fx.data, fx.table, &fx.settings, err);
        QVERIFY(err.isSuccess());
        RecordingTracker tracker;
        fx.job.startTask(fx.file, &tracker);
        // The macro keeps the event loop running while it waits, so events sent from the task's
        // thread can arrive.
        QTRY_VERIFY_WITH_TIMEOUT(tracker.events().contains("finished 0 done"), 60000);
        QVERIFY(tracker.events().contains("progress 1/2 "));
        QCOMPARE(fx.lines().size(), 1002);
    }
};
AXW_TEST_CLASS(TestDataExportJob)

class TestDataExportCsv : public QObject
{
    Q_OBJECT
private slots:
    // start holds the first bytes of the file, checked directly since a reader would hide the byte
    // order mark and the quoting.
    void readBack_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("space");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<bool>("commaPoint");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("comma") << "comma" << false << "UTF-8" << false << false << "A" << QByteArray("Time,");
        QTest::newRow("semicolon space") << "semicolon" << true << "UTF-8" << false << false << "A"
                                         << QByteArray("Time; A");
        QTest::newRow("tab") << "tab" << false << "UTF-8" << false << false << "A" << QByteArray("Time\tA");
        // The decimal comma is also the delimiter here. The value reads back as one field just if
        // the writer has quoted it.
        QTest::newRow("comma decimal point") << "comma" << false << "UTF-8" << false << true << "A"
                                             << QByteArray("Time,");
        // The escape \xBF ends before the T, which is not a hexadecimal digit, so the three mark
        // bytes are followed by the plain word.
        QTest::newRow("UTF-8 BOM") << "comma" << false << "UTF-8" << true << false << "Ä" << QByteArray("\xEF\xBB\xBFTime,");
        // The mark is asked for but must not appear, as the encoding has none; the title's first
        // letter is the single byte CA.
        QTest::newRow("cp1251 no BOM") << "comma" << false << "cp1251" << true << false
                                       << QString::fromUtf8("Канал") << QByteArray("Time,\xCA");
        // Quotes inside a quoted field are doubled, and the line break stays in the field as it
        // is.
        QTest::newRow("quotes and breaks") << "comma" << false << "UTF-8" << false << false
                                           << "a,b \"q\"\r\nz" << QByteArray("Time,\"a,b \"\"q\"\"\r\nz\"");
        QTest::newRow("quote only") << "semicolon" << false << "UTF-8" << false << false << "say \"hi\""
                                    << QByteArray("Time;\"say \"\"hi\"\"\"");
    }
    void readBack()
    {
        QFETCH(QString, delimiter);
        QFETCH(bool, space);
        QFETCH(QString, encoding);
        QFETCH(bool, bom);
        QFETCH(bool, commaPoint);
        QFETCH(QString, title);
        QFETCH(QByteArray, start);
        ExportFixture fx;
        fx.data.total = HLRelTime(3 * ms);
        fx.write(0, {1.5, -2.25, 3, 4}, 0, ms);
        fx.manual->setManualFreq(1000);
        // The custom name replaces the whole title, device prefix included; B has none and stays
        // "d1. B".
        fx.settings.channels()->findByChannel(fx.f.dev->ch(0))->setCustomName(title);
        auto *csv = fx.format<HLDataExportFormatCSVConfig>();
        csv->delimiter()->setDelimiter(HLConfigTextFieldsDelimiters::fromJson(delimiter, HLConfigTextFieldsDelimiters::comma()));
        csv->delimiter()->setSpaceAfterDelim(space);
        csv->encoding()->setEncoding(HLConfigTextEncodings::fromJson(encoding, HLConfigTextEncodings::utf8()));
        csv->encoding()->setUseBOM(bom);
        if (commaPoint)
            csv->valueFormat()->analogFormat()->setDecPointSym(HLConfigDecimalPointSymbols::comma());
        QCOMPARE(fx.run().code(), 0);
        const QByteArray bytes = AxwTest::readFile(fx.file);
        QVERIFY2(bytes.startsWith(start), bytes.left(40).toHex().constData());

        // utf-8-sig makes Python drop the mark; with plain utf-8 it would become part of the first
        // title.
        const QString pyEncoding = encoding == "cp1251" ? "cp1251" : (bom ? "utf-8-sig" : "utf-8");
        const QString delim = HLConfigTextFieldsDelimiters::fromJson(delimiter, HLConfigTextFieldsDelimiters::comma()).text();
        const QJsonArray rows = pythonCsv(fx.file, pyEncoding, delim, space);
        const QString p = commaPoint ? "," : ".";
        // B has no data: its column is missing throughout.
        const QJsonArray expected{QJsonArray{"Time", title, "d1. B"},
                                  QJsonArray{"0" + p + "000", "1" + p + "500", ""},
                                  QJsonArray{"0" + p + "001", "-2" + p + "250", ""},
                                  QJsonArray{"0" + p + "002", "3" + p + "000", ""},
                                  QJsonArray{"0" + p + "003", "4" + p + "000", ""}};
        QVERIFY2(rows == expected, QJsonDocument(rows).toJson(QJsonDocument::Compact).constData());
    }

    // LibreOffice opens a file with quoted titles and turns it into a spreadsheet.
    void libreOffice()
    {
        ExportFixture fx;
        fx.data.total = HLRelTime(3 * ms);
        fx.write(0, {1.5, -2.25, 3, 4}, 0, ms);
        fx.manual->setManualFreq(1000);
        fx.settings.channels()->findByChannel(fx.f.dev->ch(0))->setCustomName("a,\"b\"\nc");
        QCOMPARE(fx.run().code(), 0);
        QTemporaryDir profile;
        // A temporary profile keeps the run apart from the user's own settings and from an
        // instance already open. If the program isn't installed the test fails; it is not skipped.
        QProcess p;
        p.start("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--infilter=CSV:44,34,76",
                            "--convert-to", "ods", "--outdir", fx.tmp.path(), fx.file});
        QVERIFY(p.waitForFinished(180000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(QFileInfo(fx.tmp.filePath("out.ods")).size() > 0, p.readAllStandardError().constData());
    }
};
AXW_TEST_CLASS(TestDataExportCsv)

// Channels whose values start late, as frame results do (an average is known at the end of its frame), exported
// in every format and read back: the grid times before a channel's first value hold no value, alike in every
// format, and no "inf" or "nan" is written for them.
class TestDataExportNoValue : public QObject
{
    Q_OBJECT
private slots:
    // Mera runs twice, once for each way of storing values, as its gaps have to survive both.
    // meraValues is unused for the other formats.
    void sameInEveryFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("meraValues");
        QTest::newRow("csv") << "csv" << "";
        QTest::newRow("lvm") << "lvm" << "";
        QTest::newRow("xlsx") << "xlsx" << "";
        QTest::newRow("mera R8") << "mera" << "R8";
        QTest::newRow("mera R4") << "mera" << "R4";
    }
    void sameInEveryFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, meraValues);
        ExportFixture fx({"A", "B", "C"});
        // The row's name doubles as the file extension, while the registered id of CSV is in
        // capitals.
        fx.setFormat(format == "csv" ? "CSV" : format);
        fx.data.total = HLRelTime(300 * ms);
        fx.write(0, ramp(301), 0, ms);                  // 1 kHz from the start
        fx.write(1, {2.5, 3.5, 4.5}, 100 * ms, 100 * ms); // one value per 100 ms frame, at the frame's end
        fx.write(2, {-1.25, 7}, 200 * ms, 100 * ms);     // the same, its first frame later
        // 20 Hz gives grid points 50 ms apart, so 0 to 300 ms makes seven rows.
        fx.manual->setManualFreq(20);
        fx.file = fx.tmp.filePath("out." + format);
        if (format == "mera") {
            auto *mera = fx.format<HLDataExportFormatMeraConfig>();
            mera->setValueFormat(
                HLDataExportFormatMeraValueFormats::fromJson(meraValues, HLDataExportFormatMeraValueFormats::r8()));
            QVERIFY(QDir(fx.tmp.path()).mkdir("run"));
            fx.file = fx.tmp.filePath("run");
        }
        QCOMPARE(fx.run().code(), 0);

        // Every format's rows as [A, B, C]: a number, null for no value, or the text found instead.
        const auto cell = [](const QString &text) -> QJsonValue {
            bool ok = false;
            const double v = text.toDouble(&ok);
            return text.isEmpty() ? QJsonValue() : (ok && std::isfinite(v) ? QJsonValue(v) : QJsonValue(text));
        };
        QJsonArray rows;
        if (format == "csv" || format == "lvm") {
            const QString text = QString::fromUtf8(AxwTest::readFile(fx.file));
            QVERIFY2(!text.contains(QRegularExpression("inf|nan", QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(text));
        }
        if (format == "csv") {
            const QJsonArray read = pythonCsv(fx.file, "utf-8", ",", false);
            // Row 0 is the header and column 0 the time; both are left out to get the common form.
            for (int r = 1; r < read.size(); ++r) {
                QJsonArray row;
                for (int c = 1; c < read.at(r).toArray().size(); ++c)
                    row.append(cell(read.at(r).toArray().at(c).toString()));
                rows.append(row);
            }
        } else if (format == "lvm") {
            rows = runReader("lvmread.py", {fx.file, "utf-8"}).object().value("rows").toArray();
        } else if (format == "xlsx") {
            // The raw cell values in the sheet are checked too, since the reader used below may
            // turn an odd number into something harmless.
            for (const QJsonValue &v : runReader("xlsxread.py", {fx.file, "--xml"}).array())
                QVERIFY2(std::isfinite(v.toString().toDouble()), qPrintable(v.toString()));
            const QJsonArray read =
                runReader("xlsxread.py", {fx.file}).array().at(0).toObject().value("rows").toArray();
            for (int r = 1; r < read.size(); ++r) {
                QJsonArray row;
                for (int c = 1; c < read.at(r).toArray().size(); ++c) {
                    const QJsonValue v = read.at(r).toArray().at(c);
                    // A cell that isn't empty arrives as an array whose second element is the
                    // value.
                    row.append(v.isNull() ? v : v.toArray().at(1));
                }
                // Empty cells at the end of a row are not delivered, so the row is filled up with
                // nulls to three columns.
                while (row.size() < 3) // trailing empty cells
                    row.append(QJsonValue());
                rows.append(row);
            }
        } else {
            const QJsonObject data =
                runReader("meraread.py", {fx.tmp.filePath("run/run.mera")}).object().value("data").toObject();
            const QJsonArray a = data.value("d1. A").toArray();
            const QJsonArray b = data.value("d1. B").toArray();
            const QJsonArray c = data.value("d1. C").toArray();
            // Mera keeps one array per channel, so rows are put together by index. A shorter array
            // for B or C yields undefined values, which don't equal null and fail the comparison.
            for (int r = 0; r < a.size(); ++r)
                rows.append(QJsonArray{a.at(r), b.at(r), c.at(r)});
        }
        // A default QJsonValue is null, the common mark for "no value".
        const QJsonValue none;
        // B's first value, 2.5, belongs to 100 ms and shows from 50 ms on; C's, -1.25 at 200 ms,
        // from 150 ms on. A point exactly one interval early, 0 ms for B and 100 ms for C, is
        // still empty. The values need few binary digits, so they compare equal after a narrower
        // number format too.
        const QJsonArray expected{QJsonArray{0.0, none, none},     QJsonArray{50.0, 2.5, none},
                                  QJsonArray{100.0, 2.5, none},    QJsonArray{150.0, 3.5, -1.25},
                                  QJsonArray{200.0, 3.5, -1.25},   QJsonArray{250.0, 4.5, 7.0},
                                  QJsonArray{300.0, 4.5, 7.0}};
        QVERIFY2(rows == expected, QJsonDocument(rows).toJson(QJsonDocument::Compact).constData());
    }
};
AXW_TEST_CLASS(TestDataExportNoValue)

#include "tst_dataexport.moc"
