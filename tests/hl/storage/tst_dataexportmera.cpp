/*
 * Checks the MERA export, which writes one text header and a binary sample file per channel. Tests
 * fill a MeraFixture, choose the target and value format, call run(), then compare the list of
 * files on disk and what a Python reader finds through the header. The reader's JSON has three
 * parts the tests rely on: "sections" in file order, "keys" per section and "data" per section.
 * Section names and sample file names must agree, so much of the checking is about how channel
 * titles become names. With CreateDir on, the target is a folder that has to exist before run();
 * with it off, the target is the header's path without its suffix.
 */
#include "hl/storage/export/hldataexportmera.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/exportfixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace StorageTest;

namespace {
struct MeraFixture : ExportFixture
{
    // No target is set here, because it means a folder or a file name depending on CreateDir; each
    // test sets file before run().
    explicit MeraFixture(const QStringList &ids = {"A", "B"})
        : ExportFixture(ids)
    {
        setFormat("mera");
    }
    HLDataExportFormatMeraConfig *mera() const { return format<HLDataExportFormatMeraConfig>(); }
    QJsonObject parse(const QString &header) const { return runReader("meraread.py", {header}).object(); }
    // Lists what the export left behind, as paths relative to the temporary folder. QDirIterator
    // promises no order, so the list is sorted, by character code: capitals come before small
    // letters and Cyrillic after both. Expected lists must follow that order.
    QStringList files() const
    {
        QStringList out;
        QDirIterator it(tmp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.startsWith(tmp.filePath("chs/"))) // the recording itself
                out << QDir(tmp.path()).relativeFilePath(path);
        }
        out.sort();
        return out;
    }
};

// Undoes the reader's encoding of values that JSON numbers cannot hold: null becomes NaN and the
// string "inf" infinity. Any other string, "-inf" included, gives NaN.
double number(const QJsonValue &v)
{
    if (v.isNull())
        return std::nan("");
    return v.isString() ? (v.toString() == "inf" ? std::numeric_limits<double>::infinity() : std::nan(""))
                        : v.toDouble();
}
} // namespace

class TestDataExportMera : public QObject
{
    Q_OBJECT
private slots:
    void settings()
    {
        StorageFixture f;
        HLConfigDataExport settings(&f.g.cfg);
        AcqError err;
        // "F8" is not among the ids checked at the end of this test, yet loading it must end in
        // R8.
        settings.load({{"Format", QJsonObject{{"TypeKey", "mera"}, {"ValueFormat", "F8"}}}}, err);
        auto *mera = static_cast<HLDataExportFormatMeraConfig *>(settings.format());
        // Addresses are compared: a value format is a shared object, and its identity is what
        // counts.
        QCOMPARE(&mera->valueFormat(), &HLDataExportFormatMeraValueFormats::r8());
        QVERIFY(mera->createDir() && mera->exportsToDirectory());
        QSignalSpy modified(mera, &HLStoredObject::modified);
        // Both setters repeat the current values, so no signal is due. The four calls after them
        // each change something, hence 4.
        mera->setValueFormat(HLDataExportFormatMeraValueFormats::r8());
        mera->setCreateDir(true);
        QCOMPARE(modified.count(), 0);
        mera->setExperimentName("E");
        mera->setProductName("P");
        mera->setValueFormat(HLDataExportFormatMeraValueFormats::ui2());
        mera->setCreateDir(false);
        QCOMPARE(modified.count(), 4);
        QVERIFY(!mera->exportsToDirectory());
        QJsonObject saved;
        mera->save(saved);
        QCOMPARE(saved, QJsonObject({{"TypeKey", "mera"}, {"ExperimentName", "E"}, {"ProductName", "P"},
                                     {"ValueFormat", "UI2"}, {"CreateDir", false}}));
        QStringList names;
        for (const HLDataExportFormatMeraValueFormat *v : HLDataExportFormatMeraValueFormats::all())
            names << v->id() + "=" + v->displayName();
        QCOMPARE(names, QStringList({"R8=Double precision floating point", "R4=Single precision floating point",
                                     "UI2=16-bit unsigned integer"}));
    }

    // CreateDir into run1: the header run1/run1.mera and one sample file per channel, read back with configparser
    // and numpy. A is analog -10..10, B a discrete channel that starts late, C an event-like channel without a
    // sample interval, titled in Cyrillic.
    void createDir_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("R8") << "R8";
        QTest::newRow("R4") << "R4";
        QTest::newRow("UI2") << "UI2";
    }
    void createDir()
    {
        QFETCH(QString, format);
        MeraFixture fx({"A", "B", "C"});
        fx.data.total = HLRelTime(20 * ms);
        fx.manual->setManualFreq(500);
        // Eleven values 2 ms apart span 0 to 20 ms, one for each row at 500 Hz. They include both
        // ends of the range and its middle, which the UI2 checks below use.
        const QVector<double> a{-10, 0, 10, 2.5, -7.25, 9.999, 1e-3, -10, 10, 0, 5};
        fx.write(0, a, 0, 2 * ms);
        fx.f.dev->ch(1)->descr.type = &HLChannelDataTypes::discrete();
        fx.writeBlock(1, "DiscretePackedBits", *bitsBlock(3, 10, ms));
        fx.write(2, {1.5, 2.5}, 0, 10 * ms);
        // With a step of -1 the channel has no sample interval, so its section must lack Step and
        // Freq. Its file still gets one value per row, 11 in all.
        fx.f.dev->ch(2)->descr.step = -1;
        fx.setTitle(0, "U1");
        fx.setTitle(1, "Temp 2");
        const QString cyrillic = QString::fromUtf8("Давление");
        fx.setTitle(2, cyrillic);
        fx.mera()->setExperimentName(QString::fromUtf8("Опыт"));
        fx.mera()->setProductName("P-1");
        fx.mera()->setValueFormat(HLDataExportFormatMeraValueFormats::fromJson(format, HLDataExportFormatMeraValueFormats::r8()));
        // The exporter does not make this folder; failures() shows the -200 that a missing one
        // gives. The header takes the folder's name.
        QVERIFY(QDir(fx.tmp.path()).mkdir("run1"));
        fx.file = fx.tmp.filePath("run1");
        QCOMPARE(fx.run().code(), 0);
        QCOMPARE(fx.files(), QStringList({"run1/Temp 2.dat", "run1/U1.dat", "run1/run1.mera",
                                          QString::fromUtf8("run1/Давление.dat")}));
        const QByteArray header = AxwTest::readFile(fx.tmp.filePath("run1/run1.mera"));
        // One byte per letter: the eight bytes are the title set for channel C. In UTF-8 they
        // would be sixteen.
        QVERIFY(header.contains(QByteArray("[\xC4\xE0\xE2\xEB\xE5\xED\xE8\xE5]\n"))); // Windows-1251

        const QJsonObject mera = fx.parse(fx.tmp.filePath("run1/run1.mera"));
        QCOMPARE(mera.value("sections").toArray(), QJsonArray({"MERA", "U1", "Temp 2", cyrillic}));
        const QJsonObject keys = mera.value("keys").toObject();
        // The whole object is compared, so an additional key in this section fails the test too.
        QCOMPARE(keys.value("MERA").toObject(), QJsonObject({{"Test", QString::fromUtf8("Опыт")}, {"Prod", "P-1"},
                                                             {"Date", "05.03.24"}, {"Time", "14:07:09.250"}}));
        const QJsonObject u1 = keys.value("U1").toObject();
        QCOMPARE(u1.value("YUnits").toString(), QString("V"));
        QCOMPARE(u1.value("maxY").toString(), QString("10"));
        QCOMPARE(u1.value("minY").toString(), QString("-10"));
        QCOMPARE(u1.value("YFormat").toString(), format);
        // Each file holds one value per export row: step and rate are the export's.
        QCOMPARE(u1.value("Step").toString(), QString("0.002"));
        QCOMPARE(u1.value("Freq").toString(), QString("500"));
        QVERIFY(!keys.value(cyrillic).toObject().contains("Step"));
        QVERIFY(!keys.value(cyrillic).toObject().contains("Freq"));
        // The discrete channel is stored unscaled in all three formats, UI2 included.
        const QJsonObject temp = keys.value("Temp 2").toObject();
        QCOMPARE(temp.value("k0").toString(), QString("0"));
        QCOMPARE(temp.value("k1").toString(), QString("1"));

        const QJsonObject data = mera.value("data").toObject();
        const QJsonArray u = data.value("U1").toArray();
        const QJsonArray t = data.value("Temp 2").toArray();
        QCOMPARE(u.size(), 11);
        QCOMPARE(t.size(), 11);
        QCOMPARE(data.value(cyrillic).toArray().size(), 11);
        if (format == "UI2") {
            // UI2 spreads the range over 0 to 65535: k1 = (10 - -10) / 65535 and k0 = 10 / k1 =
            // 32767.5. A value is stored as value / k1 + k0, rounded: -10 gives 0, 0 gives 32767.5
            // and so 32768, 10 gives 65535.
            const double k1 = 20.0 / 65535;
            QCOMPARE(u1.value("k1").toString(), QString::number(k1, 'g', 15));
            QCOMPARE(u1.value("k1").toString(), QString("0.000305180437933928"));
            QCOMPARE(u1.value("k0").toString(), QString("32767.5"));
            QCOMPARE(u.at(0).toDouble(), 0.0);     // -10
            QCOMPARE(u.at(1).toDouble(), 32768.0); // 0
            QCOMPARE(u.at(2).toDouble(), 65535.0); // 10
            // Rounding costs up to half a raw step, so one whole step is allowed. For 0 the reader
            // gets (32768 - 32767.5) * k1, about 0.00015.
            for (int i = 0; i < a.size(); ++i)
                QVERIFY2(std::abs((u.at(i).toDouble() - 32767.5) * k1 - a.at(i)) <= k1, qPrintable(QString::number(i)));
            // An integer cannot be NaN, so a missing value is stored as 65535; the floating-point
            // formats below come back as null instead.
            QCOMPARE(t.at(0).toDouble(), 65535.0); // missing
            QCOMPARE(t.at(2).toDouble(), 1.0);
        } else {
            QCOMPARE(u1.value("k0").toString(), QString("0"));
            QCOMPARE(u1.value("k1").toString(), QString("1"));
            // R4 keeps only single precision, so 9.999 returns as its nearest float; the expected
            // value takes the same detour through float.
            for (int i = 0; i < a.size(); ++i)
                QCOMPARE(number(u.at(i)), format == "R4" ? double(float(a.at(i))) : a.at(i));
            QVERIFY(t.at(0).isNull()); // missing: no value
            QCOMPARE(number(t.at(2)), 1.0);
        }
    }

    // Titles that give one file name get "_2", "_3": no file is opened twice. Without CreateDir the header is
    // the chosen name with ".mera" beside the channel files.
    void sameNames()
    {
        MeraFixture fx({"A", "B", "C"});
        fx.data.total = HLRelTime(3 * ms);
        fx.manual->setManualFreq(1000);
        fx.write(0, {1, 2, 3, 4}, 0, ms);
        fx.write(1, {5, 6, 7, 8}, 0, ms);
        fx.write(2, {9, 9, 9, 9}, 0, ms);
        fx.setTitle(0, "a/b");
        fx.setTitle(1, "a:b");
        // The slash and the colon of the first two titles become underscores, so both give a_b.
        // This one differs from them only in case and still counts as taken, as on a file system
        // that ignores case. Since a_b and a_b_2 are in use, it becomes A_B_3, keeping its
        // capitals.
        fx.setTitle(2, "A_B");
        fx.mera()->setCreateDir(false);
        fx.file = fx.tmp.filePath("data");
        QCOMPARE(fx.run().code(), 0);
        QCOMPARE(fx.files(), QStringList({"A_B_3.dat", "a_b.dat", "a_b_2.dat", "data.mera"}));
        const QJsonObject mera = fx.parse(fx.tmp.filePath("data.mera"));
        QCOMPARE(mera.value("sections").toArray(), QJsonArray({"MERA", "a_b", "a_b_2", "A_B_3"}));
        const QJsonObject data = mera.value("data").toObject();
        QCOMPARE(data.value("a_b").toArray(), QJsonArray({1, 2, 3, 4}));
        QCOMPARE(data.value("a_b_2").toArray(), QJsonArray({5, 6, 7, 8}));
    }

    // Section names are the file names as the header's Windows-1251 holds them: a character it has not is an
    // underscore in both, so a reader finds each section's file and no two sections are alike, nor like the
    // experiment section.
    void sectionNames_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("sections");
        // "α1" and "β1" both turn into _1, so the second gets _1_2. The degree sign exists in
        // Windows-1251 and stays.
        QTest::newRow("outside Windows-1251")
            << QStringList{QString::fromUtf8("Δp"), QString::fromUtf8("Ω"),  QString::fromUtf8("m²"),
                           QString::fromUtf8("α1"), QString::fromUtf8("β1"), QString::fromUtf8("°C")}
            << QStringList{"_p", "_", "m_", "_1", "_1_2", QString::fromUtf8("°C")};
        // MERA is reserved from the start, so the first title becomes MERA_2. For "mera" the
        // suffix _2 is then taken, case aside, which leaves mera_3. "Mera_2" collides with MERA_2
        // and gets a suffix of its own.
        QTest::newRow("experiment section's name")
            << QStringList{"MERA", "mera", "Mera_2"} << QStringList{"MERA_2", "mera_3", "Mera_2_2"};
    }
    void sectionNames()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, sections);
        QStringList ids;
        for (int i = 0; i < titles.size(); ++i)
            ids << QString("C%1").arg(i);
        MeraFixture fx(ids);
        fx.data.total = HLRelTime(2 * ms);
        fx.manual->setManualFreq(1000);
        // Each channel is filled with its own index, so a section that leads to another channel's
        // file shows up in the last check.
        for (int i = 0; i < titles.size(); ++i) {
            fx.write(i, {double(i), double(i), double(i)}, 0, ms);
            fx.setTitle(i, titles.at(i));
        }
        fx.mera()->setCreateDir(false);
        fx.file = fx.tmp.filePath("data");
        QCOMPARE(fx.run().code(), 0);
        // The expected files are sorted like those from files(), while the sections are compared
        // in channel order.
        QStringList files{"data.mera"};
        for (const QString &s : sections)
            files << s + ".dat";
        files.sort();
        QCOMPARE(fx.files(), files);
        const QJsonObject mera = fx.parse(fx.tmp.filePath("data.mera"));
        QCOMPARE(mera.value("sections").toArray(), QJsonArray::fromStringList(QStringList{"MERA"} + sections));
        const QJsonObject data = mera.value("data").toObject();
        for (int i = 0; i < sections.size(); ++i)
            QCOMPARE(data.value(sections.at(i)).toArray(), QJsonArray({i, i, i}));
    }

    // UI2 of an analog channel without a range (minimum = maximum): the values go out unscaled and the header
    // says so (k0=0, k1=1), so value = (raw - k0) * k1 reads them back.
    void ui2WithoutRange()
    {
        MeraFixture fx({"A"});
        fx.data.total = HLRelTime(3 * ms);
        fx.manual->setManualFreq(1000);
        // Scaling would have nothing to work with here: k1 would be 0 / 65535 = 0, and k0 a
        // division by it.
        fx.f.dev->ch(0)->descr.setRange(0, 0);
        fx.write(0, {0, 1.4, 2.6, 300}, 0, ms);
        fx.setTitle(0, "U1");
        fx.mera()->setValueFormat(HLDataExportFormatMeraValueFormats::ui2());
        // CreateDir is not set, so the default, on, applies and the header is run/run.mera.
        QVERIFY(QDir(fx.tmp.path()).mkdir("run"));
        fx.file = fx.tmp.filePath("run");
        QCOMPARE(fx.run().code(), 0);
        const QJsonObject mera = fx.parse(fx.tmp.filePath("run/run.mera"));
        const QJsonObject u1 = mera.value("keys").toObject().value("U1").toObject();
        QCOMPARE(u1.value("maxY").toString(), QString("0"));
        QCOMPARE(u1.value("minY").toString(), QString("0"));
        QCOMPARE(u1.value("k0").toString(), QString("0"));
        QCOMPARE(u1.value("k1").toString(), QString("1"));
        // Values are rounded to the nearest integer, 1.4 to 1 and 2.6 to 3. 300 lies above the
        // channel's maximum of 0 and is still not cut to it.
        QCOMPARE(mera.value("data").toObject().value("U1").toArray(), QJsonArray({0, 1, 3, 300}));
    }

    // A header that cannot be opened: -200 and nothing written. A cancel removes the channel files, the header
    // stays.
    void failures()
    {
        {
            MeraFixture fx;
            fx.write(0, ramp(10), 0, ms);
            fx.manual->setManualFreq(1000);
            fx.file = fx.tmp.filePath("missing");
            QCOMPARE(fx.run().code(), -200);
            // Checks that no channel file was created before the header failed to open.
            QVERIFY(fx.files().isEmpty());
        }
        MeraFixture fx;
        fx.data.total = HLRelTime(30000 * ms);
        fx.write(0, ramp(30001), 0, ms);
        fx.manual->setManualFreq(1000);
        QVERIFY(QDir(fx.tmp.path()).mkdir("run"));
        fx.file = fx.tmp.filePath("run");
        struct : HLCancelIndicator
        {
            // Answers false 5000 times and true from then on, so the export is stopped with part
            // of its 30001 rows done.
            bool isCanceled() const override { return --left < 0; }
            mutable int left = 5000;
        } cancel;
        // A cancel returns 0 like a full export; only the list of files tells them apart.
        QCOMPARE(fx.run(nullptr, &cancel).code(), 0);
        QCOMPARE(fx.files(), QStringList{"run/run.mera"});
    }
};
AXW_TEST_CLASS(TestDataExportMera)

#include "tst_dataexportmera.moc"
