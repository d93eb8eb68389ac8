#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwdirectory.h"
#include "app/axwstderrors.h"
#include "hl/core/hlbgtasklauncher.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestbgtask.h"
#include "tests/common/axwtestdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <linux/capability.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

using namespace DbTest;

namespace {
const QString controlDb = QStringLiteral("axwtapp_control");

void touch(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
// Takes from the calling thread a root's right to write where permissions forbid it: a read-only directory then
// keeps its files, as it does for a lab user.
bool dropPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Counts the timer events of the thread's objects but one.
class TimerCount final : public QObject
{
public:
    explicit TimerCount(QObject *except)
        : m_except(except)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && obj != m_except)
            ++others;
        return false;
    }

    int others = 0;

private:
    QObject *m_except;
};
} // namespace

// The facade with its database task on a worker thread, against the test server.
class TestAXWDbControl : public QObject
{
    Q_OBJECT
    QSqlDatabase m_admin;
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<AXWDbControl> m_control;
    QStringList m_signals;

    QVariant admin(const QString &sql) { return adminValue(m_admin, sql); }

    void startControl()
    {
        AcqError err;
        m_control = AppTest::openControl(m_launcher.get(), controlDb, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbControl *c = m_control.get();
        connect(c, &AXWDbControl::scriptAppend, this, [this](AXWDbExperimentScript *s, int pos) {
            m_signals << QStringLiteral("scriptAppend %1 %2").arg(s->name()).arg(pos);
        });
        connect(c, &AXWDbControl::experimentAppend, this, [this](AXWDbExperimentScript *, AXWDbExperiment *e, int pos) {
            m_signals << QStringLiteral("experimentAppend %1 %2").arg(e->number()).arg(pos);
        });
        connect(c, &AXWDbControl::scriptAboutToRemove, this,
                [this](AXWDbExperimentScript *s) { m_signals << QStringLiteral("scriptAboutToRemove ") + s->name(); });
        connect(c, &AXWDbControl::scriptRemoved, this, [this](AXWDbExperimentScript *s, int pos) {
            m_signals << QStringLiteral("scriptRemoved %1 %2").arg(s->name()).arg(pos);
        });
        connect(c, &AXWDbControl::experimentAboutToRemove, this, [this](AXWDbExperimentScript *, AXWDbExperiment *e) {
            m_signals << QStringLiteral("experimentAboutToRemove %1").arg(e->number());
        });
        connect(c, &AXWDbControl::experimentRemoved, this, [this](AXWDbExperimentScript *, AXWDbExperiment *e, int pos) {
            m_signals << QStringLiteral("experimentRemoved %1 %2").arg(e->number()).arg(pos);
        });
    }

    void stopControl()
    {
        AppTest::closeControl(m_control);
        m_launcher->stopAll();
        m_launcher->waitAll();
    }

    AXWDbExperimentScript *newScript(const QString &name, AcqError &err)
    {
        return AppTest::newScript(m_control.get(), name, err);
    }

    // Stored experiments 1..count of the script, each with a recording's data directory under root (a session file
    // and a channel directory with data); their directories, fewer when one could not be made.
    QStringList addRecordings(AXWDbExperimentScript *s, const QString &root, int count, AcqError &err)
    {
        QStringList dirs;
        for (int n = 1; n <= count; ++n) {
            AXWDbExperiment *e = m_control->addExperiment(s);
            e->setName(QString::number(n));
            const QString dir = root + QStringLiteral("/%1").arg(n);
            if (!QDir().mkpath(dir + QStringLiteral("/ch1")))
                break;
            touch(dir + QStringLiteral("/storesession.hlinfo"), "{}");
            touch(dir + QStringLiteral("/ch1/data.raw"), "0123");
            e->setDataDir(dir);
            dirs << dir;
            m_control->saveExperiment(e, err);
        }
        return dirs;
    }

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        m_admin = adminDb(QStringLiteral("admin.control"));
        QVERIFY2(m_admin.isOpen(), qPrintable(m_admin.lastError().text()));
    }
    void cleanupTestCase()
    {
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(controlDb));
        dropAdminDb(m_admin);
    }
    void init()
    {
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(controlDb));
        m_launcher.reset(new HLBgTaskLauncher);
        m_signals.clear();
        startControl();
    }
    void cleanup()
    {
        stopControl();
        m_launcher.reset();
    }

    // What the tables cannot hold is refused by the name check with a clear error, before anything is written: a
    // database the program creates stores every character, one made with 3-byte utf8 keeps working for the rest.
    void namesTheTablesCannotHold_data()
    {
        QTest::addColumn<QString>("charset"); // the database's own, empty: created by the program
        QTest::addColumn<QString>("scriptName");
        QTest::addColumn<QString>("experimentName");
        QTest::addColumn<int>("scriptCode");
        QTest::addColumn<int>("experimentCode");
        const QString emoji = QString::fromUtf8("Run \xF0\x9F\x98\x80");
        QTest::newRow("utf8mb4 stores emoji") << QString() << emoji << emoji << 0 << 0;
        QTest::newRow("utf8 refuses emoji") << "utf8" << emoji << "E" << -10 << 0;
        QTest::newRow("utf8 refuses emoji in experiments") << "utf8"
                                                           << "S" << emoji << 0 << -10;
        QTest::newRow("utf8 keeps other names") << "utf8" << QStringLiteral("Измерение") << "E" << 0 << 0;
        QTest::newRow("names as long as the column")
            << QString() << QString(512, QLatin1Char('s')) << QString(512, QLatin1Char('e')) << 0 << 0;
        QTest::newRow("names too long") << QString() << QString(513, QLatin1Char('s')) << QString(600, QLatin1Char('e'))
                                        << -9 << -9;
    }
    void namesTheTablesCannotHold()
    {
        QFETCH(QString, charset);
        QFETCH(QString, scriptName);
        QFETCH(QString, experimentName);
        QFETCH(int, scriptCode);
        QFETCH(int, experimentCode);
        if (!charset.isEmpty()) {
            stopControl();
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(controlDb));
            m_admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET %2").arg(controlDb, charset));
            m_launcher.reset(new HLBgTaskLauncher);
            startControl();
        }
        const QString columnCharset =
            admin(QStringLiteral("SELECT CHARACTER_SET_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = '%1' "
                                 "AND TABLE_NAME = 'AXW_Experiments' AND COLUMN_NAME = 'Name'")
                      .arg(controlDb))
                .toString();
        QCOMPARE(columnCharset, charset.isEmpty() ? QStringLiteral("utf8mb4") : QStringLiteral("utf8mb3"));

        AcqError err;
        AXWDbExperimentScript *s = m_control->addScript(scriptName);
        s->generateGuid();
        s->setDescription(scriptName);
        m_control->saveScript(s, err);
        QCOMPARE(err.code(), scriptCode);
        if (scriptCode != 0) {
            QCOMPARE(err.domain(), AXWStdErrors::domain());
            QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 0);
            return;
        }
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperiment *e = m_control->addExperiment(s);
        e->setName(experimentName);
        m_control->saveExperiment(e, err);
        QCOMPARE(err.code(), experimentCode);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(controlDb)).toInt(),
                 experimentCode == 0 ? 1 : 0);

        // What was stored comes back as it was written.
        stopControl();
        m_launcher.reset(new HLBgTaskLauncher);
        startControl();
        QCOMPARE(m_control->scriptNames(), QStringList{scriptName});
        AXWDbExperimentScript *loaded = m_control->scripts().first();
        QCOMPARE(loaded->description(), scriptName);
        if (experimentCode == 0)
            QCOMPARE(m_control->experiments(loaded).first()->name(), experimentName);
    }

    // At shutdown the close waits no longer than its limit for a database task that does not answer.
    void closeGivesUpOnABusyWorker()
    {
        QSemaphore started;
        QSemaphore release;
        // Holds the shared worker the database task runs on.
        m_launcher->startTask(new FnTask([&started, &release](FnTask *, AcqError &) {
                                  started.release();
                                  release.tryAcquire(1, 60000);
                              }),
                              false);
        QVERIFY(started.tryAcquire(1, 30000));
        AcqError err;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("still running after 300 ms, not waited for"));
        QVERIFY(!m_control->close(err, 300));
        QCOMPARE(err.code(), -11);
        QCOMPARE(err.domain(), AXWStdErrors::domain());
        release.release();
        // The facade answers again; the late completion of the close is ignored.
        err = AcqError();
        QVERIFY(m_control->close(err, 30000));
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    void scriptsStoredAndLoaded()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("Измерение"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(m_control->scripts(), QList<AXWDbExperimentScript *>{s});
        const QByteArray config = QStringLiteral("{\"Name\":\"Датчик давления\"}").toUtf8();
        s->setConfig(config);
        m_control->saveScript(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(m_control->scripts().size(), 1);
        const QString guid = s->guid();

        AXWDbExperimentScript *other = m_control->addScript(QStringLiteral("измерение"));
        other->generateGuid();
        m_control->saveScript(other, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text())); // another letter case is another name

        struct Refused
        {
            QString name;
            QString guid;
            int code;
            QString text;
        };
        const QList<Refused> refused{
            {QStringLiteral("Измерение"), QString(), -2, QStringLiteral("Script with name 'Измерение' already exist!")},
            {QStringLiteral("  "), QString(), -1, QStringLiteral("Script name cannot be empty!")},
            {QStringLiteral("Imported"), QStringLiteral("' OR 1=1 -- x"), -7, QString()}};
        for (const Refused &r : refused) {
            AXWDbExperimentScript *t = m_control->addScript(r.name);
            if (r.guid.isEmpty())
                t->generateGuid();
            else
                t->setGuid(r.guid);
            AcqError refusedErr;
            m_control->saveScript(t, refusedErr);
            QCOMPARE(refusedErr.code(), r.code);
            QCOMPARE(refusedErr.domain(), QStringLiteral("axw"));
            if (!r.text.isEmpty())
                QCOMPARE(refusedErr.text(), r.text);
        }
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 2);

        // A new facade loads what was stored, configuration text unchanged.
        stopControl();
        startControl();
        AXWDbExperimentScript *loaded = m_control->scriptByGuid(guid);
        QVERIFY(loaded);
        QCOMPARE(loaded->name(), QStringLiteral("Измерение"));
        QCOMPARE(loaded->config(), config);
        QCOMPARE(m_control->scriptByName(QStringLiteral("измерение"))->name(), QStringLiteral("измерение"));
    }

    void experimentsNumberedAndNamed()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        QVERIFY(m_control->experiments(nullptr).isEmpty());
        QVERIFY(!m_control->addExperiment(nullptr));
        for (int n = 1; n <= 3; ++n) {
            AXWDbExperiment *e = m_control->addExperiment(s);
            QVERIFY(e);
            QCOMPARE(e->number(), qint64(n));
            e->setName(QStringLiteral("Experiment %1").arg(n));
            m_control->saveExperiment(e, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        AXWDbExperiment *dup = m_control->addExperiment(s);
        dup->setName(QStringLiteral("Experiment 2"));
        m_control->saveExperiment(dup, err);
        QCOMPARE(err.code(), -3);
        QCOMPARE(err.text(), QStringLiteral("Script S already has experiment with name 'Experiment 2'!"));

        // Loaded again by a new facade: numbering goes on after the last stored number.
        stopControl();
        startControl();
        AXWDbExperimentScript *loaded = m_control->scriptByName(QStringLiteral("S"));
        QCOMPARE(m_control->experiments(loaded).size(), 3);
        QCOMPARE(m_control->addExperiment(loaded)->number(), qint64(4));
    }

    void removeScriptAnnouncesAndDeletes()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("Gone"), err);
        AXWDbExperimentScript *kept = newScript(QStringLiteral("Kept"), err);
        QTemporaryDir tmp;
        const QStringList dirs = addRecordings(s, tmp.path(), 3, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(dirs.size(), 3);
        // Saving a script made by addScript lists it once.
        QCOMPARE(m_signals, QStringList({"scriptAppend Gone 0", "scriptAppend Kept 1", "experimentAppend 1 0",
                                         "experimentAppend 2 1", "experimentAppend 3 2"}));
        m_signals.clear();
        m_control->removeScript(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(m_signals, QStringList({"scriptAboutToRemove Gone", "experimentAboutToRemove 1",
                                         "experimentAboutToRemove 2", "experimentAboutToRemove 3", "scriptRemoved Gone 0",
                                         "experimentRemoved 1 0", "experimentRemoved 2 1", "experimentRemoved 3 2"}));
        QCOMPARE(m_control->scripts(), QList<AXWDbExperimentScript *>{kept});
        for (const QString &dir : qAsConst(dirs))
            QVERIFY(!QFileInfo::exists(dir));
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(controlDb)).toInt(), 0);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 1);
    }

    // Experiments removed before one of them failed are gone with their data and rows: they leave the script's
    // list, the one that failed stays with the script, and a second removal takes what is left.
    void removeScriptFailingPartWay()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        QTemporaryDir tmp;
        const QStringList dirs = addRecordings(s, tmp.path(), 2, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(dirs.size(), 2);
        // The second one's channel directory is read-only: its file cannot be deleted.
        const QString locked = dirs.at(1) + QStringLiteral("/ch1");
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        struct Unlock
        {
            QString dir;
            ~Unlock() { QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
        } unlock{locked};
        if (::geteuid() == 0) {
            bool dropped = false;
            QSemaphore done;
            QThread *worker = m_launcher->startTask(new FnTask([&](FnTask *, AcqError &) {
                                                        dropped = dropPermissionOverride();
                                                        done.release();
                                                    }),
                                                    false);
            QVERIFY(done.tryAcquire(1, 30000));
            QVERIFY(dropped);
            QCOMPARE(worker, s->thread()); // the thread the database task removes the data on
        }
        const QList<AXWDbExperiment *> experiments = m_control->experiments(s);
        m_signals.clear();
        m_control->removeScript(s, err);
        QCOMPARE(err.code(), -4);
        QCOMPARE(err.text(), QStringLiteral("Cannot remove experiment data directory!"));
        QCOMPARE(m_signals, QStringList({"scriptAboutToRemove S", "experimentAboutToRemove 1",
                                         "experimentAboutToRemove 2", "experimentRemoved 1 0"}));
        QCOMPARE(m_control->scripts(), QList<AXWDbExperimentScript *>{s});
        QCOMPARE(m_control->experiments(s), QList<AXWDbExperiment *>{experiments.at(1)});
        QVERIFY(!QFileInfo::exists(dirs.at(0)));
        QVERIFY(QFileInfo::exists(locked + QStringLiteral("/data.raw")));
        QCOMPARE(admin(QStringLiteral("SELECT Number FROM %1.AXW_Experiments").arg(controlDb)).toInt(), 2);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(controlDb)).toInt(), 1);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 1);

        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_signals.clear();
        err = AcqError();
        m_control->removeScript(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(m_signals, QStringList({"scriptAboutToRemove S", "experimentAboutToRemove 2", "scriptRemoved S 0",
                                         "experimentRemoved 2 0"}));
        QVERIFY(m_control->scripts().isEmpty());
        QVERIFY(!QFileInfo::exists(dirs.at(1))); // still a recording's directory after the failure
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments").arg(controlDb)).toInt(), 0);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 0);
    }

    // A script whose experiments cannot be loaded is not removed: deleting its row would take every experiment row
    // with it and leave their recordings on disk, unreferenced. Once they load, the removal takes them all.
    void removeScriptWithExperimentsNotLoaded()
    {
        QTemporaryDir tmp;
        AcqError err;
        const QStringList dirs = addRecordings(newScript(QStringLiteral("Unloaded"), err), tmp.path(), 2, err);
        QVERIFY2(err.isSuccess() && dirs.size() == 2, qPrintable(err.text()));
        // Opened afresh: the script's experiments are not loaded yet.
        stopControl();
        startControl();
        QCOMPARE(m_control->scripts().size(), 1);
        AXWDbExperimentScript *s = m_control->scripts().first();
        const QString table = QStringLiteral("%1.AXW_Experiments").arg(controlDb);
        const QString away = QStringLiteral("%1.AXW_ExperimentsAway").arg(controlDb);
        QVERIFY(m_admin.exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(table, away)).lastError().type() ==
                QSqlError::NoError);
        m_signals.clear();
        m_control->removeScript(s, err);
        QVERIFY(m_admin.exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(away, table)).lastError().type() ==
                QSqlError::NoError);
        QVERIFY(!err.isSuccess());
        QVERIFY(m_signals.isEmpty());
        QCOMPARE(m_control->scripts(), QList<AXWDbExperimentScript *>{s});
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 2);
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 1);
        for (const QString &dir : qAsConst(dirs))
            QVERIFY(QFileInfo::exists(dir + QStringLiteral("/ch1/data.raw")));

        err = AcqError();
        m_control->removeScript(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(m_control->scripts().isEmpty());
        for (const QString &dir : qAsConst(dirs))
            QVERIFY(!QFileInfo::exists(dir));
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    }

    // A close asked for while a script removal is waited for releases the scripts and is itself refused; the
    // removal, when it ends, finds its script gone and announces nothing more.
    void closeWhileScriptRemovalWaits()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        AXWDbExperiment *e = m_control->addExperiment(s);
        e->setName(QStringLiteral("1"));
        m_control->saveExperiment(e, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The removal waits for the experiments' table held by the test.
        QSqlQuery lock(m_admin);
        QVERIFY2(lock.exec(QStringLiteral("LOCK TABLES %1.AXW_Experiments WRITE").arg(controlDb)),
                 qPrintable(lock.lastError().text()));
        AcqError closeErr;
        int heldDuringClose = -1;
        bool released = false;
        QTimer::singleShot(300, this, [&] {
            m_control->close(closeErr);
            heldDuringClose = m_control->scripts().size();
            QVERIFY(lock.exec(QStringLiteral("UNLOCK TABLES")));
            released = true;
        });
        m_signals.clear();
        m_control->removeScript(s, err);
        QVERIFY(released);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(closeErr.code(), -8);
        QCOMPARE(heldDuringClose, 0);
        QCOMPARE(m_signals, QStringList({"scriptAboutToRemove S", "experimentAboutToRemove 1"}));
        QVERIFY(m_control->scripts().isEmpty());
        // The removal itself went through.
        QCOMPARE(admin(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts").arg(controlDb)).toInt(), 0);
    }

    // Two workstations on one database and one storage root: each choosing the next experiment's directory before
    // either has saved or started gets its own, so neither storage empties the other's recording.
    void sharedDatabaseDataDirClaimed()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        std::unique_ptr<AXWDbControl> other = AppTest::openControl(m_launcher.get(), controlDb, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(other->scripts().size(), 1);
        AXWDbExperimentScript *otherS = other->scripts().constFirst();
        QTemporaryDir root;
        const QString candidate = root.path() + QStringLiteral("/share/0000000001");

        // The instances try the same candidates in the same order, the first one and then its "-2" form.
        const auto choose = [&candidate](AXWDbControl *db) {
            for (const QString &dir : {candidate, candidate + QStringLiteral("-2")}) {
                AcqError check;
                db->checkExperimentDataDir(dir, check);
                if (check.isSuccess())
                    return dir;
                if (check.code() != AXWStdErrors::dataDirInUse().code())
                    return QStringLiteral("error ") + check.text();
            }
            return QString();
        };
        AXWDbExperiment *a = m_control->addExperiment(s, err);
        QVERIFY(a);
        AXWDbExperiment *b = other->addExperiment(otherS, err);
        QVERIFY(b);
        const QString dirA = choose(m_control.get());
        const QString dirB = choose(other.get());
        QCOMPARE(dirA, candidate);
        QCOMPARE(dirB, candidate + QStringLiteral("-2"));
        QVERIFY(QFileInfo(dirA).isDir());
        QVERIFY(QFileInfo(dirB).isDir());

        // A base where no directory can be made is not in use: the storage reports it when the run starts.
        touch(root.path() + QStringLiteral("/file"), "x");
        m_control->checkExperimentDataDir(root.path() + QStringLiteral("/file/0000000001"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        // The claimed directory of a record dropped before its run started goes with it.
        a->setDataDir(dirA);
        m_control->saveExperiment(a, err = AcqError());
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        m_control->removeExperiment(a, true, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(!QFileInfo::exists(dirA));
        AppTest::closeControl(other);
    }

    // An instance that loaded the script's experiments before another one stored more numbers its next after
    // theirs, so the numbers and the names made of them stay the script's own.
    void sharedDatabaseNumbersFollowStored()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperiment *first = m_control->addExperiment(s, err);
        QVERIFY(first);
        first->setName(QStringLiteral("Experiment 1"));
        m_control->saveExperiment(first, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(m_control->experiments(s).size(), 1);

        std::unique_ptr<AXWDbControl> other = AppTest::openControl(m_launcher.get(), controlDb, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperimentScript *otherS = other->scripts().constFirst();
        for (qint64 n : {2, 3}) {
            AXWDbExperiment *e = other->addExperiment(otherS, err);
            QVERIFY(e);
            QCOMPARE(e->number(), n);
            e->setName(QStringLiteral("Experiment %1").arg(n));
            other->saveExperiment(e, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        AXWDbExperiment *next = m_control->addExperiment(s, err);
        QVERIFY2(next, qPrintable(err.text()));
        QCOMPARE(next->number(), qint64(4));
        // A number taken here and not yet stored still counts for the next one.
        AXWDbExperiment *after = m_control->addExperiment(s, err);
        QVERIFY(after);
        QCOMPARE(after->number(), qint64(5));
        AppTest::closeControl(other);
    }

    // A request made from a handler that runs while another request is waited for is refused, not run.
    void nestedRequestRefused()
    {
        AcqError nestedErr;
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            ran = true;
            m_control->checkExperimentDataDir(QStringLiteral("/nonexistent/axw"), nestedErr);
        });
        AcqError err;
        m_control->loadScripts(err);
        QVERIFY(err.isSuccess());
        QVERIFY(ran);
        QCOMPARE(nestedErr.code(), -8);
        QCOMPARE(nestedErr.domain(), QStringLiteral("axw"));
    }

    // A request waits for its operation and no longer: the scripts are loaded while the test holds their table,
    // the GUI thread meanwhile wakes for no timer but the test's own, whose handler gets the busy answer and then
    // lets the table go.
    void waitEndsWithTheOperation()
    {
        AcqError err;
        newScript(QStringLiteral("S"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QSqlQuery lock(m_admin);
        QVERIFY2(lock.exec(QStringLiteral("LOCK TABLES %1.AXW_Scripts WRITE").arg(controlDb)),
                 qPrintable(lock.lastError().text()));

        QTimer release;
        release.setSingleShot(true);
        AcqError nestedErr;
        bool released = false;
        connect(&release, &QTimer::timeout, this, [&] {
            m_control->checkExperimentDataDir(QStringLiteral("/nonexistent/axw"), nestedErr);
            QVERIFY(lock.exec(QStringLiteral("UNLOCK TABLES")));
            released = true;
        });
        TimerCount timers(&release);
        release.start(300);
        m_control->loadScripts(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(released);
        QCOMPARE(m_control->scriptNames(), QStringList{QStringLiteral("S")});
        QCOMPARE(nestedErr.code(), -8);
        QCOMPARE(timers.others, 0);
    }

    void moveExperimentData()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        AXWDbExperiment *e = m_control->addExperiment(s);
        QTemporaryDir tmp;
        const QString src = tmp.path() + QStringLiteral("/src");
        QVERIFY(QDir().mkpath(src + QStringLiteral("/ch1")));
        touch(src + QStringLiteral("/storesession.hlinfo"), "{}");
        touch(src + QStringLiteral("/.hidden"), "h");
        touch(src + QStringLiteral("/ch1/data.raw"), "0123456789");
        e->setDataDir(src);
        m_control->saveExperiment(e, err);
        const QString dest = tmp.path() + QStringLiteral("/dest");
        QVERIFY(QDir().mkpath(dest));
        QStringList moved;
        connect(m_control.get(), &AXWDbControl::experimentDataMoved, this,
                [&](AXWDbExperiment *, const QString &d) { moved << d; });
        m_control->moveExperimentData(e, dest, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(moved, QStringList{dest});
        QVERIFY(!QFileInfo::exists(src));
        QVERIFY(QFileInfo::exists(dest + QStringLiteral("/.hidden")));
        QCOMPARE(QFileInfo(dest + QStringLiteral("/ch1/data.raw")).size(), qint64(10));
        QCOMPARE(e->dataDir(), dest);
        QCOMPARE(admin(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments").arg(controlDb)).toString(), dest);
    }

    // A move that cannot happen says so after its announcement, and not that it moved: the data stays.
    void moveExperimentDataFailure()
    {
        AcqError err;
        AXWDbExperimentScript *s = newScript(QStringLiteral("S"), err);
        AXWDbExperiment *e = m_control->addExperiment(s);
        QTemporaryDir tmp;
        const QString src = tmp.path() + QStringLiteral("/src");
        QVERIFY(QDir().mkpath(src));
        touch(src + QStringLiteral("/storesession.hlinfo"), "{}");
        e->setDataDir(src);
        m_control->saveExperiment(e, err);
        // A tree cannot go inside itself.
        const QString dest = src + QStringLiteral("/inner");
        QStringList heard;
        QObject guard;
        connect(m_control.get(), &AXWDbControl::experimentDataAboutToMove, &guard,
                [&](AXWDbExperiment *, const QString &d) { heard << QStringLiteral("about ") + d; });
        connect(m_control.get(), &AXWDbControl::experimentDataMoved, &guard,
                [&](AXWDbExperiment *, const QString &d) { heard << QStringLiteral("moved ") + d; });
        connect(m_control.get(), &AXWDbControl::experimentDataMoveFailed, &guard,
                [&](AXWDbExperiment *, const QString &d) { heard << QStringLiteral("failed ") + d; });
        m_control->moveExperimentData(e, dest, err);
        QVERIFY(!err.isSuccess());
        QCOMPARE(heard, QStringList({QStringLiteral("about ") + dest, QStringLiteral("failed ") + dest}));
        QCOMPARE(e->dataDir(), src);
        QVERIFY(QFileInfo::exists(src + QStringLiteral("/storesession.hlinfo")));
    }

    // Where no rename can do it, the tree is copied and then the source removed; a failed copy is rolled back and
    // leaves the source whole.
    void moveDirectoryByCopy()
    {
        QTemporaryDir tmp;
        const QString src = tmp.path() + QStringLiteral("/src");
        QVERIFY(QDir().mkpath(src + QStringLiteral("/a")));
        touch(src + QStringLiteral("/a/f"), "data");
        touch(src + QStringLiteral("/.h"), "hidden");
        // A destination that holds a clashing file: the copy fails part-way.
        const QString clash = tmp.path() + QStringLiteral("/clash");
        QVERIFY(QDir().mkpath(clash + QStringLiteral("/a")));
        touch(clash + QStringLiteral("/a/f"), "other");
        AcqError err = AXWDirectory::move(src, clash);
        QCOMPARE(err.code(), -204);
        QVERIFY(QFileInfo::exists(src + QStringLiteral("/a/f")));
        QVERIFY(QFileInfo::exists(src + QStringLiteral("/.h")));
        QVERIFY(!QFileInfo::exists(clash + QStringLiteral("/.h")));

        // Another file system, when there is one: everything arrives, the source goes.
        QTemporaryDir other(QStringLiteral("/dev/shm/axwtmove-XXXXXX"));
        if (!other.isValid())
            return;
        const QString dest = other.path() + QStringLiteral("/dest");
        err = AXWDirectory::move(src, dest);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(!QFileInfo::exists(src));
        QCOMPARE(QFileInfo(dest + QStringLiteral("/a/f")).size(), qint64(4));
        QVERIFY(QFileInfo::exists(dest + QStringLiteral("/.h")));
    }
};
// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestAXWDbControl)

#include "tst_axwdbcontrol.moc"
