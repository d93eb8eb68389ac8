#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrorindication.h"
#include "hl/edit/hlerrormsgboxindicator.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/export/hldataexportmera.h"
#include "hl/storageui/export/hldataexportconfigwidget.h"
#include "hl/storageui/export/hldataexportdialog.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtesttranslation.h"
#include "tests/hl/storage/exportfixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QJsonDocument>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace StorageTest;

namespace {
const QString group = QStringLiteral("HLDataExportDialog");

QVariant uiState(const QString &key)
{
    return HLUiStateWidgetSettings(group).value(key);
}

// Python's csv module reads the file; the rows as JSON.
QJsonArray pythonCsvRows(const QString &path)
{
    QProcess p;
    p.start("/usr/bin/python3",
            {"-c", "import csv, json, sys\nwith open(sys.argv[1], newline='') as f:\n    print(json.dumps(list(csv.reader(f))))",
             path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

QStringList csvFilters()
{
    return HLPluginFamily<HLDataExportFormatPlugin>::instance()
        .find(HLDataExportFormatPlugin::csvId())
        ->fileFilter()
        .split(";;");
}

// Picks filter n in the file dialog's type list with the keyboard, as a user does.
void chooseFilter(QFileDialog *f, int n)
{
    auto *combo = f->findChild<QComboBox *>("fileTypeCombo");
    QVERIFY(combo);
    while (combo->currentIndex() < n)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > n)
        QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(f->selectedNameFilter(), f->nameFilters().at(n));
}

// An earlier file at path holding "keep".
bool writeKeep(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("keep") == 4;
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The export dialog over two recorded channels at 1 kHz, one second long.
class TestDataExportDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ExportFixture> m_fx;
    std::unique_ptr<QTemporaryDir> m_outDir;
    QString m_out;
    // Error messages as boxes, as the program shows them.
    HLErrorMsgBoxIndicator m_boxes{{HLErrorIndication::msgBoxIndication()}};

    // The stored export settings the next dialog starts from: both channels at 1 kHz, in format typeId.
    void storeSettings(const QString &typeId)
    {
        m_fx->setFormat(typeId);
        m_fx->manual->setManualFreq(1000);
        QJsonObject json;
        m_fx->settings.saveConfig(json);
        // All channels, as the user's choice is stored.
        json.insert("Input", QJsonObject{{"Ref", QJsonObject{{"TypeKey", HLConfigChannelsRefPlugins::allId()}}}});
        HLUiStateWidgetSettings(group).setValue("ExportConfig",
                                                QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    }
    // Mera with the channel files beside the header, not in a directory of its own.
    void storeMeraFileSettings()
    {
        m_fx->setFormat(HLDataExportFormatPlugin::meraId());
        m_fx->format<HLDataExportFormatMeraConfig>()->setCreateDir(false);
        storeSettings(HLDataExportFormatPlugin::meraId());
    }
    std::unique_ptr<HLDataExportDialog> dialog()
    {
        auto d = std::make_unique<HLDataExportDialog>(nullptr, &m_fx->f.g.cfg, &m_fx->data, m_fx->table);
        // The channel lists settle as the event loop runs, before a user could press OK.
        m_fx->f.g.flush();
        return d;
    }

private slots:
    void init()
    {
        HLUiStateSettings::instance().remove(QString());
        m_outDir = std::make_unique<QTemporaryDir>();
        m_out = QDir(m_outDir->path()).absolutePath();
        m_fx = std::make_unique<ExportFixture>();
        QVector<double> ramp;
        for (int i = 0; i <= 1000; ++i)
            ramp << i;
        m_fx->write(0, ramp, 0, ms);
        m_fx->write(1, ramp, 0, ms);
        HLOpProgressIndication::instance()->setShowDelays(0, 0);
    }
    void cleanup()
    {
        HLOpProgressIndication::instance()->setEnabled(false);
        HLOpProgressIndication::instance()->setShowDelays(HLOpProgressIndication::defaultShowDelayMs,
                                                          HLOpProgressIndication::defaultUnblockedShowDelayMs);
        m_fx.reset();
        m_outDir.reset();
    }

    void form()
    {
        auto d = dialog();
        QCOMPARE(d->objectName(), QStringLiteral("HLDataExportDialog"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Data Export"));
        QCOMPARE(d->size(), QSize(1000, 800));
        QVERIFY(d->findChild<HLDataExportConfigWidget *>("config"));
        QVERIFY(d->findChild<QDialogButtonBox *>("buttonBox"));
    }

    // The typed name gets the chosen filter's extension unless it has one or the filter takes any; the file is
    // CSV as Python reads it; the directory, format and filter are offered again next time.
    void csvTargetAndLastChoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("csv filter") << "run" << 1 << "run.csv";
        QTest::newRow("text filter") << "run" << 0 << "run.txt";
        QTest::newRow("own extension") << "run.dat" << 1 << "run.dat";
        QTest::newRow("all files") << "run" << 2 << "run";
    }
    void csvTargetAndLastChoice()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        storeSettings(HLDataExportFormatPlugin::csvId());
        const QString dir = m_out + "/new/sub";
        const QStringList filters = csvFilters();
        {
            auto d = dialog();
            MessageBoxAnswerer ok;
            ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Choice of file to export"));
                QCOMPARE(f->nameFilters(), filters);
                chooseFilter(f, filter);
                // Typed into the name field: a path below the directory shown.
                f->setDirectory(m_out);
                f->selectFile("new/sub/" + typed);
                static_cast<QDialog *>(f)->accept();
            });
            d->accept();
            QCOMPARE(files.seen, 1);
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QCOMPARE(ok.boxes.size(), 1);
            QCOMPARE(ok.boxes.at(0).title, QStringLiteral("Data export"));
            QCOMPARE(ok.boxes.at(0).text, QStringLiteral("Data export done successfully"));
        }
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{written});
        const QJsonArray rows = pythonCsvRows(dir + "/" + written);
        QCOMPARE(rows.size(), 1002);
        QCOMPARE(rows.at(0).toArray().at(1).toString(), QStringLiteral("d1. A"));
        QCOMPARE(rows.at(1001).toArray().at(2).toString(), QStringLiteral("1000.000"));
        QCOMPARE(uiState("LastFile").toString(), dir);
        QCOMPARE(uiState("LastFileFilterNum").toInt(), filter);
        QCOMPARE(uiState("LastExportFormat").toString(), HLDataExportFormatPlugin::csvId());

        // Next time: the same directory and filter; another format would not take the filter.
        auto d = dialog();
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            QCOMPARE(QDir::cleanPath(f->directory().absolutePath()), dir);
            QCOMPARE(f->selectedNameFilter(), filters.at(filter));
            f->reject();
        });
        d->accept();
        QCOMPARE(files.seen, 1);
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // The settings edited come back in the next dialog, also after a cancel; so does its size.
    void settingsComeBackAfterCancel()
    {
        storeSettings(HLDataExportFormatPlugin::csvId());
        {
            auto d = dialog();
            d->exportConfig()->setColumnTimeHeaderText("Seconds");
            d->exportConfig()->setFormatType(
                HLPluginFamily<HLDataExportFormatPlugin>::instance().find(HLDataExportFormatPlugin::lvmId()));
            d->resize(700, 500);
            d->reject();
        }
        auto d = dialog();
        QCOMPARE(d->exportConfig()->columnTimeHeaderText(), QStringLiteral("Seconds"));
        QVERIFY(d->exportConfig()->format());
        QCOMPARE(d->exportConfig()->format()->plugin()->typeId(), HLDataExportFormatPlugin::lvmId());
        QCOMPARE(d->size(), QSize(700, 500));
    }

    // The channel choice of every selection kind comes back in the next dialog.
    void channelChoiceComesBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("all") << HLConfigChannelsRefPlugins::allId() << QList<int>{0, 1};
        QTest::newRow("one") << HLConfigChannelsRefPlugins::manualSingleId() << QList<int>{1};
        QTest::newRow("several") << HLConfigChannelsRefPlugins::manualMultipleId() << QList<int>{1, 0};
    }
    void channelChoiceComesBack()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, chosen);
        QList<HLConfigChannel *> expected;
        for (int i : chosen)
            expected << m_fx->f.dev->ch(i);
        {
            auto d = dialog();
            HLConfigInput *input = d->exportConfig()->input();
            HLConfigChannelsRef *ref = HLConfigChannelsRefPlugins::plugin(kind)->createConfig(input->candidatesRef());
            QVERIFY(ref);
            if (auto *single = qobject_cast<HLChannelsRefManualSingleConfig *>(ref))
                single->setChannel(m_fx->f.dev->ch(1));
            if (auto *multiple = qobject_cast<HLChannelsRefManualMultipleConfig *>(ref))
                multiple->addChannels(0, expected);
            input->setChannelsRef(ref);
            m_fx->f.g.flush();
            QCOMPARE(input->channels(), expected);
            d->reject();
        }
        auto d = dialog();
        QCOMPARE(d->exportConfig()->input()->channels(), expected);
    }

    // What stops the export before it runs is reported and the dialog stays.
    void refusedExportsStayOpen_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no format") << "format" << "Data export error" << "Data export format is not defined";
        QTest::newRow("directory not creatable")
            << "directory" << "Data export directory creation" << "Cannot create directory: %1";
    }
    void refusedExportsStayOpen()
    {
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QFETCH(QString, cause);
        storeSettings(HLDataExportFormatPlugin::csvId());
        // A file where the target's parent directory would be.
        QFile blocker(m_out + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString dir = m_out + "/blocker/sub";
        auto d = dialog();
        if (fault == "format")
            d->exportConfig()->setFormatType(nullptr);
        MessageBoxAnswerer ok;
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            f->setDirectory(m_out);
            f->selectFile("blocker/sub/run.csv");
            static_cast<QDialog *>(f)->accept();
        });
        d->accept();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(files.seen, fault == "format" ? 0 : 1);
        QCOMPARE(ok.boxes.size(), 1);
        QVERIFY2(ok.boxes.at(0).text.startsWith(title), qPrintable(ok.boxes.at(0).text));
        QVERIFY2(ok.boxes.at(0).text.contains(fault == "format" ? cause : cause.arg(dir)), qPrintable(ok.boxes.at(0).text));
        QVERIFY(!QFileInfo::exists(dir));
    }

    // A directory export into an existing directory: No keeps it as it was, Yes replaces its content.
    void existingDirectoryIsReplacedOnlyOnYes()
    {
        storeSettings(HLDataExportFormatPlugin::meraId());
        const QString target = m_out + "/mera";
        QVERIFY(QDir().mkpath(target));
        QFile old(target + "/old.txt");
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("keep") == 4);
        old.close();
        auto d = dialog();
        QVERIFY(d->exportConfig()->format()->exportsToDirectory());
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Choice of directory to export"));
            QCOMPARE(f->nameFilters(), QStringList{"Directories (-)"});
            f->setDirectory(m_out);
            f->selectFile("mera");
            // Taken as it stands: Qt's own dialog would open an existing directory instead, a native one need not.
            static_cast<QDialog *>(f)->done(QDialog::Accepted);
        });
        {
            MessageBoxAnswerer no(QMessageBox::No);
            d->accept();
            QCOMPARE(no.boxes.size(), 1);
            QCOMPARE(no.boxes.at(0).title, QStringLiteral("Existing directory"));
            QCOMPARE(no.boxes.at(0).text,
                     QStringLiteral("Specified directory (%1) exists!\n All previos content will be lost. Proceed?")
                         .arg(target));
        }
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList{"old.txt"});
        {
            MessageBoxAnswerer yes(QMessageBox::Yes);
            d->accept();
            QCOMPARE(yes.boxes.size(), 2);
            QCOMPARE(yes.boxes.at(1).text, QStringLiteral("Data export done successfully"));
        }
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const QStringList now = QDir(target).entryList(QDir::Files);
        QVERIFY(!now.contains("old.txt"));
        QVERIFY(!now.isEmpty());
        QCOMPARE(uiState("LastFile").toString(), m_out);
    }

    // Yes to replacing an existing directory whose content cannot all be removed (a read-only subdirectory with a
    // file; as root, where that does not stop removal, an immutable file): the user is told and nothing is written
    // among the leftovers.
    void directoryNotRemovedIsNotExportedInto()
    {
        storeSettings(HLDataExportFormatPlugin::meraId());
        const QString target = m_out + "/mera";
        const QString sub = target + "/old";
        QVERIFY(QDir().mkpath(sub));
        const QString old = sub + "/old.txt";
        QVERIFY(writeKeep(old));
        QVERIFY(QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther));
        const QByteArray oldPath = QFile::encodeName(old);
        const auto setImmutable = [&](bool on) {
            const int fd = ::open(oldPath.constData(), O_RDONLY);
            int flags = 0;
            bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            if (fd >= 0)
                ::close(fd);
            return done;
        };
        const bool root = ::geteuid() == 0;
        const auto restore = qScopeGuard([&] {
            if (root)
                setImmutable(false);
            QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (root && !setImmutable(true))
            QSKIP("Running as root on a file system without immutable files: removal cannot be made to fail");
        auto d = dialog();
        QVERIFY(d->exportConfig()->format()->exportsToDirectory());
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            f->setDirectory(m_out);
            f->selectFile("mera");
            static_cast<QDialog *>(f)->done(QDialog::Accepted);
        });
        MessageBoxAnswerer yes(QMessageBox::Yes);
        d->accept();
        QCOMPARE(yes.boxes.size(), 2);
        QCOMPARE(yes.boxes.at(0).title, QStringLiteral("Existing directory"));
        QVERIFY2(yes.boxes.at(1).text.startsWith("Data export error"), qPrintable(yes.boxes.at(1).text));
        QVERIFY2(yes.boxes.at(1).text.contains(QStringLiteral("Cannot remove directory: %1").arg(target)),
                 qPrintable(yes.boxes.at(1).text));
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"old"});
        QCOMPARE(fileContent(old), QByteArray("keep"));
    }

    // Mera's filter has parentheses of its own before its pattern ("Mera (WinPOS) file (*.mera)", in Russian too):
    // a name typed without the extension is still asked about as the file that will be written, and No keeps it.
    void existingMeraFileTypedWithoutExtensionIsAskedAbout_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("english") << QString();
        QTest::newRow("russian") << QStringLiteral("Файл Mera (WinPOS)");
    }
    void existingMeraFileTypedWithoutExtensionIsAskedAbout()
    {
        QFETCH(QString, translation);
        QTemporaryDir qmDir;
        QTranslator translator;
        if (!translation.isEmpty()) {
            QVERIFY(AxwTest::makeTranslation(qmDir.path(), "mera", "ru", "HLDataExportFormatPlugin",
                                             "Mera (WinPOS) file", translation));
            QVERIFY(translator.load(qmDir.filePath("mera_ru.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        const auto untranslate = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        storeMeraFileSettings();
        const QString target = m_out + "/run.mera";
        QVERIFY(writeKeep(target));
        auto d = dialog();
        QVERIFY(!d->exportConfig()->format()->exportsToDirectory());
        MessageBoxAnswerer no(QMessageBox::No);
        QPointer<QFileDialog> fileDialog;
        // Back in the file dialog after its No, the user gives up.
        no.onShown = [&](QMessageBox *) {
            if (fileDialog)
                QTimer::singleShot(0, fileDialog, [&] { fileDialog->reject(); });
        };
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            if (fileDialog == f)
                return;
            fileDialog = f;
            QCOMPARE(f->selectedNameFilter(),
                     QStringLiteral("%1 (*.mera)").arg(translation.isEmpty() ? "Mera (WinPOS) file" : translation));
            f->setDirectory(m_out);
            f->selectFile("run");
            static_cast<QDialog *>(f)->accept();
        });
        d->accept();
        QVERIFY(files.seen >= 1);
        QCOMPARE(no.boxes.size(), 1);
        QCOMPARE(no.boxes.at(0).title, QStringLiteral("Choice of file to export"));
        QVERIFY2(no.boxes.at(0).text.startsWith("run.mera"), qPrintable(no.boxes.at(0).text));
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"run.mera"});
        QCOMPARE(fileContent(target), QByteArray("keep"));
    }

    // An existing file of the typed name with the filter's extension is replaced only on Yes; No leaves it as it
    // was and the dialog open. The file dialog asks when it adds the extension; when it left that to the export
    // (it started on "All files" and the filter changed without its knowing), the export asks.
    void existingFileIsReplacedOnlyOnYes_data()
    {
        QTest::addColumn<bool>("dialogAdds");
        QTest::addColumn<bool>("yes");
        QTest::newRow("file dialog asks, no") << true << false;
        QTest::newRow("file dialog asks, yes") << true << true;
        QTest::newRow("export asks, no") << false << false;
        QTest::newRow("export asks, yes") << false << true;
    }
    void existingFileIsReplacedOnlyOnYes()
    {
        QFETCH(bool, dialogAdds);
        QFETCH(bool, yes);
        storeSettings(HLDataExportFormatPlugin::csvId());
        if (!dialogAdds) {
            HLUiStateWidgetSettings(group).setValue("LastExportFormat", HLDataExportFormatPlugin::csvId());
            HLUiStateWidgetSettings(group).setValue("LastFileFilterNum", 2);
        }
        const QString target = m_out + "/run.csv";
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("keep") == 4);
        old.close();
        auto d = dialog();
        MessageBoxAnswerer answer(yes ? QMessageBox::Yes : QMessageBox::No);
        QPointer<QFileDialog> fileDialog;
        // Back in the file dialog after its No, the user gives up.
        answer.onShown = [&](QMessageBox *) {
            if (!yes && dialogAdds && fileDialog)
                QTimer::singleShot(0, fileDialog, [&] { fileDialog->reject(); });
        };
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            if (fileDialog == f)
                return;
            fileDialog = f;
            if (dialogAdds) {
                chooseFilter(f, 1);
            } else {
                QCOMPARE(f->selectedNameFilter(), csvFilters().at(2));
                f->selectNameFilter(csvFilters().at(1));
            }
            f->setDirectory(m_out);
            f->selectFile("run");
            static_cast<QDialog *>(f)->accept();
        });
        d->accept();
        QVERIFY(files.seen >= 1);
        QCOMPARE(answer.boxes.size(), yes ? 2 : 1);
        if (dialogAdds) {
            QCOMPARE(answer.boxes.at(0).title, QStringLiteral("Choice of file to export"));
            QVERIFY2(answer.boxes.at(0).text.startsWith("run.csv"), qPrintable(answer.boxes.at(0).text));
        } else {
            QCOMPARE(answer.boxes.at(0).title, QStringLiteral("Existing file"));
            QCOMPARE(answer.boxes.at(0).text,
                     QStringLiteral("Specified file (%1) exists!\n All previous content will be lost. Proceed?")
                         .arg(target));
        }
        if (yes) {
            QCOMPARE(answer.boxes.at(1).text, QStringLiteral("Data export done successfully"));
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QCOMPARE(pythonCsvRows(target).size(), 1002);
        } else {
            QCOMPARE(d->result(), int(QDialog::Rejected));
            QCOMPARE(fileContent(target), QByteArray("keep"));
        }
        QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"run.csv"});
    }

    // Mera without its own directory writes the channel files beside the header: channel files left there by an
    // earlier export are replaced only on Yes; No leaves them as they were and the dialog open.
    void existingChannelFilesAreReplacedOnlyOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void existingChannelFilesAreReplacedOnlyOnYes()
    {
        QFETCH(bool, yes);
        storeMeraFileSettings();
        const QString old = m_out + "/d1. B.dat";
        QVERIFY(writeKeep(old));
        auto d = dialog();
        QVERIFY(!d->exportConfig()->format()->exportsToDirectory());
        MessageBoxAnswerer answer(yes ? QMessageBox::Yes : QMessageBox::No);
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            f->setDirectory(m_out);
            f->selectFile("run.mera");
            static_cast<QDialog *>(f)->accept();
        });
        d->accept();
        QCOMPARE(files.seen, 1);
        QCOMPARE(answer.boxes.size(), yes ? 2 : 1);
        QCOMPARE(answer.boxes.at(0).title, QStringLiteral("Existing file"));
        QCOMPARE(
            answer.boxes.at(0).text,
            QStringLiteral("Channel files (%1) exist!\n All previous content will be lost. Proceed?").arg("d1. B.dat"));
        if (yes) {
            QCOMPARE(answer.boxes.at(1).text, QStringLiteral("Data export done successfully"));
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList({"d1. A.dat", "d1. B.dat", "run.mera"}));
            QCOMPARE(QFileInfo(old).size(), 1001 * 8);
        } else {
            QCOMPARE(d->result(), int(QDialog::Rejected));
            QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{"d1. B.dat"});
            QCOMPARE(fileContent(old), QByteArray("keep"));
        }
    }

    // Cancel in the progress window: the export stops, the user is told, the dialog stays.
    void cancelInTheProgressKeepsTheDialog()
    {
        storeSettings(HLDataExportFormatPlugin::csvId());
        // Held samples over an hour at 1 kHz: long enough to be cancelled while it runs.
        m_fx->data.total = HLRelTime::fromSecs(3600.0);
        HLOpProgressIndication::instance()->setEnabled(true);
        auto d = dialog();
        MessageBoxAnswerer ok;
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            f->setDirectory(m_out);
            f->selectFile("long.csv");
            static_cast<QDialog *>(f)->accept();
        });
        ModalAnswerer<QProgressDialog> progress([](QProgressDialog *p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Data export"));
            p->findChild<QPushButton *>()->click();
        });
        d->accept();
        QCOMPARE(progress.seen, 1);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(ok.boxes.size(), 1);
        QCOMPARE(ok.boxes.at(0).title, QStringLiteral("Data export"));
        QCOMPARE(ok.boxes.at(0).text, QStringLiteral("Data export operation is canceled"));
    }

    // Cancel pressed while the export already finishes its file: the target is a pipe that takes the file's last
    // write only when the test reads it, so the press lands after the export's last look at Cancel. A file written
    // whole is reported done; one whose last write fails (the reader gone) is reported as the error it is.
    void cancelWhileFinishingReportsTheOutcome_data()
    {
        QTest::addColumn<bool>("readerStays");
        QTest::newRow("file written") << true;
        QTest::newRow("write fails") << false;
    }
    void cancelWhileFinishingReportsTheOutcome()
    {
        QFETCH(bool, readerStays);
        storeSettings(HLDataExportFormatPlugin::csvId());
        // 301 rows: more than the pipe holds, less than the writer's buffers, so that all of it goes at the end.
        m_fx->data.total = HLRelTime::fromSecs(0.3);
        HLOpProgressIndication::instance()->setEnabled(true);
        const QString target = m_out + "/pipe.csv";
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        const int reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QVERIFY(::fcntl(reader, F_SETPIPE_SZ, 4096) == 4096);
        // The write to a pipe without a reader fails instead of ending the test.
        void (*oldPipe)(int) = std::signal(SIGPIPE, SIG_IGN);
        QByteArray written;
        bool closed = false;
        auto d = dialog();
        MessageBoxAnswerer ok;
        ModalAnswerer<QFileDialog> files([&](QFileDialog *f) {
            f->setDirectory(m_out);
            f->selectFile("pipe.csv");
            // Taken as it stands: the pipe is no file to be asked about.
            static_cast<QDialog *>(f)->done(QDialog::Accepted);
        });
        ModalAnswerer<QProgressDialog> progress([&](QProgressDialog *p) {
            int held = 0;
            for (int i = 0; i < 6000 && held < 4096; ++i) {
                QTest::qSleep(10);
                QVERIFY(::ioctl(reader, FIONREAD, &held) == 0);
            }
            QCOMPARE(held, 4096);
            p->findChild<QPushButton *>()->click();
            if (!readerStays) {
                ::close(reader);
                closed = true;
                return;
            }
            for (int i = 0; i < 6000; ++i) {
                char buf[4096];
                const ssize_t n = ::read(reader, buf, sizeof buf);
                if (n == 0)
                    break;
                if (n > 0)
                    written.append(buf, int(n));
                else
                    QTest::qSleep(10);
            }
        });
        d->accept();
        std::signal(SIGPIPE, oldPipe);
        if (!closed)
            ::close(reader);
        QCOMPARE(progress.seen, 1);
        QCOMPARE(ok.boxes.size(), 1);
        if (readerStays) {
            QCOMPARE(ok.boxes.at(0).text, QStringLiteral("Data export done successfully"));
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QCOMPARE(written.count("\r\n"), 302);
            QVERIFY2(written.endsWith("0.300,300.000,300.000\r\n"), written.right(40).constData());
        } else {
            QVERIFY2(ok.boxes.at(0).text.startsWith("Data export error"), qPrintable(ok.boxes.at(0).text));
            QVERIFY2(ok.boxes.at(0).text.contains(target), qPrintable(ok.boxes.at(0).text));
            QCOMPARE(d->result(), int(QDialog::Rejected));
        }
    }
};

AXW_TEST_CLASS(TestDataExportDialog)

#include "tst_dataexportdialog.moc"
