#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/storagefileops.h"
#include "tests/hl/storage/storagetaskrun.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace StorageTest;

namespace {
constexpr qint64 kMs = HLRelTime::fractInMs;

struct ChildRun
{
    bool started = false; // the child stopped under the tracer at its start
    bool killed = false;  // killed at the asked operation
    int operations = 0;   // file operations in the storage directory seen
    int exitCode = -1;    // when it ended by itself
};

#if defined(__x86_64__)
// A NUL-terminated string of the stopped thread at addr.
QByteArray peekString(pid_t tid, unsigned long long addr)
{
    QByteArray out;
    for (unsigned long long at = addr; out.size() < 4096; at += sizeof(long)) {
        errno = 0;
        const long word = ::ptrace(PTRACE_PEEKDATA, tid, reinterpret_cast<void *>(at), nullptr);
        if (errno != 0)
            break;
        char bytes[sizeof(long)];
        std::memcpy(bytes, &word, sizeof word);
        for (char c : bytes) {
            if (c == '\0')
                return out;
            out.append(c);
        }
    }
    return out;
}

QString readLink(const QString &link)
{
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buf, sizeof buf);
    return n > 0 ? QFile::decodeName(QByteArray(buf, int(n))) : QString();
}

// A path argument, made absolute against dirfd (or the working directory).
QString pathAt(pid_t tid, long long dirfd, unsigned long long addr)
{
    const QString path = QFile::decodeName(peekString(tid, addr));
    if (path.startsWith(QLatin1Char('/')))
        return path;
    const QString base = dirfd == AT_FDCWD ? readLink(QString("/proc/%1/cwd").arg(tid))
                                           : readLink(QString("/proc/%1/fd/%2").arg(tid).arg(dirfd));
    return base + QLatin1Char('/') + path;
}

// The files and directories the file-changing call a thread stopped at would touch.
QStringList touchedPaths(pid_t tid)
{
    user_regs_struct r;
    if (::ptrace(PTRACE_GETREGS, tid, nullptr, &r) != 0)
        return {};
    const auto a = [&r](int i) -> long long {
        const unsigned long long args[] = {r.rdi, r.rsi, r.rdx, r.r10, r.r8};
        return static_cast<long long>(args[i]);
    };
    const auto p = [&](long long dirfd, int i) { return pathAt(tid, dirfd, static_cast<unsigned long long>(a(i))); };
    const long long writing = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;
    switch (static_cast<long>(r.orig_rax)) {
    case SYS_open:
        return (a(1) & writing) ? QStringList{p(AT_FDCWD, 0)} : QStringList();
    case SYS_openat:
        return (a(2) & writing) ? QStringList{p(a(0), 1)} : QStringList();
    case SYS_creat:
    case SYS_mkdir:
    case SYS_rmdir:
    case SYS_unlink:
    case SYS_truncate:
    case SYS_chmod:
        return {p(AT_FDCWD, 0)};
    case SYS_mkdirat:
    case SYS_unlinkat:
    case SYS_fchmodat:
        return {p(a(0), 1)};
    case SYS_rename:
    case SYS_link:
        return {p(AT_FDCWD, 0), p(AT_FDCWD, 1)};
    case SYS_symlink:
        return {p(AT_FDCWD, 1)};
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat:
        return {p(a(0), 1), p(a(2), 3)};
    case SYS_symlinkat:
        return {p(a(1), 2)};
    default: // write, ftruncate, fsync, ... on an open file
        return {readLink(QString("/proc/%1/fd/%2").arg(tid).arg(a(0)))};
    }
}

// Runs the child writer on dir under ptrace and SIGKILLs it on entering its killAt-th file operation in dir
// (that operation is not done); killAt 0 lets it run to its end.
ChildRun runChild(const QString &dir, int killAt)
{
    ChildRun run;
    QByteArray program(AXW_STORAGE_WRITER_CHILD);
    QByteArray arg = QFile::encodeName(dir);
    // Our environment, with LeakSanitizer off: it would trace the child itself.
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            env.emplace_back(*e);
    }
    env.push_back("ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char *argv[] = {program.data(), arg.data(), nullptr};

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return run;
    if (!WIFSTOPPED(status)) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    run.started = true;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             PTRACE_O_TRACESECCOMP | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    const QString root = QDir(dir).absolutePath();
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == pid) {
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            continue;
        }
        if (!WIFSTOPPED(status) || run.killed)
            continue; // a killed child's threads stay where they are
        const int sig = WSTOPSIG(status);
        const int event = status >> 16;
        long deliver = 0;
        if (sig == SIGTRAP && event == PTRACE_EVENT_SECCOMP) {
            bool inDir = false;
            for (const QString &path : touchedPaths(tid))
                inDir = inDir || path == root || path.startsWith(root + QLatin1Char('/'));
            if (inDir && ++run.operations == killAt) {
                run.killed = true;
                ::kill(pid, SIGKILL);
                continue;
            }
        } else if (sig != SIGTRAP && sig != SIGSTOP) {
            deliver = sig; // the child's own signals; SIGTRAP events and the stop of a new thread are ours
        }
        ::ptrace(PTRACE_CONT, tid, nullptr, reinterpret_cast<void *>(deliver));
    }
    return run;
}
#endif

// The session as a resumed experiment finds it: the stored session file (one is only ever replaced whole), or a
// new session when the writer never saved one.
void loadStoredSession(const QString &dir, TaskRun &run)
{
    const QString file = QDir(dir).filePath(HLExecSessionInfo::fileName());
    if (QFileInfo::exists(file)) {
        HLExecSessionInfo stored;
        AcqError err;
        stored.loadFile(file, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        run.session.setWriteIntervals(stored.timeResolver());
    }
    run.task->setSession(&run.session);
}

// Every channel loads and reads without an error; each segment holds consecutive samples. Returns the
// segments' first and last values per channel.
QList<QStringList> readTree(TaskRun &run)
{
    QList<QStringList> out;
    for (int c = 0; c < 2; ++c) {
        HLStorageChannelReader reader(run.f.of(c));
        AcqError err;
        reader.setSession(run.session, err);
        reader.loadSegments(err);
        if (!err.isSuccess()) {
            QTest::qFail(qPrintable("channel " + QString::number(c) + ": " + err.text()), __FILE__, __LINE__);
            return {};
        }
        QStringList segments;
        for (int s = 0; s < reader.segmentCount(); ++s) {
            const QVector<Sample> samples = readSegment("AnalogDouble", reader.segment(s).dir(), err);
            if (!err.isSuccess()) {
                QTest::qFail(qPrintable(reader.segment(s).dir() + ": " + err.text()), __FILE__, __LINE__);
                return {};
            }
            for (int i = 1; i < samples.size(); ++i) {
                if (samples[i].value != samples[i - 1].value + 1) {
                    QTest::qFail(qPrintable(reader.segment(s).dir() + ": samples out of order"), __FILE__, __LINE__);
                    return {};
                }
            }
            segments << (samples.isEmpty() ? QString("-")
                                           : QString("%1-%2").arg(samples.first().value).arg(samples.last().value));
        }
        out << segments;
    }
    return out;
}

// Nothing but the session file and the channels, every segment with its information and its samples.
QStringList staleEntries(const QString &dir, TaskRun &run)
{
    QStringList stale;
    for (const QString &name : QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name != HLExecSessionInfo::fileName() && name != "chs")
            stale << name;
    }
    for (int c = 0; c < 2; ++c) {
        HLStorageChannelReader reader(run.f.of(c));
        AcqError err;
        reader.setSession(run.session, err);
        const QDir segments(reader.segmentsDir());
        for (const QString &name : segments.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QStringList files =
                QDir(segments.filePath(name)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            if (files != QStringList({"segdata.dat", "seginfo.hlinfo"}))
                stale << segments.filePath(name) + ": " + files.join(' ');
        }
    }
    return stale;
}
} // namespace

// A writer killed at any of its file operations leaves a tree that reads without an error and that a resumed
// session writes on cleanly.
class TestStorageKill : public QObject
{
    Q_OBJECT
private slots:
    void killAtEveryFileOperation()
    {
#if !defined(__x86_64__)
        QSKIP("the child writer is traced with x86-64 system call numbers");
#else
        QTemporaryDir tmp;
        const ChildRun whole = runChild(tmp.filePath("whole"), 0);
        if (!whole.started)
            QSKIP("no ptrace for a child process here");
        QCOMPARE(whole.exitCode, 0);
        QVERIFY2(whole.operations > 20, qPrintable(QString::number(whole.operations)));
        {
            TaskRun run(tmp.filePath("whole"));
            loadStoredSession(tmp.filePath("whole"), run);
            QCOMPARE(readTree(run), (QList<QStringList>{{"0-39", "40-50", "80-95"}, {"0-50", "80-95"}}));
        }

        for (int n = 1; n <= whole.operations; ++n) {
            const QString dir = tmp.filePath(QString::number(n));
            const QByteArray at = "after a kill at file operation " + QByteArray::number(n);
            const ChildRun killed = runChild(dir, n);
            QVERIFY2(killed.killed, at.constData());

            TaskRun run(dir);
            loadStoredSession(dir, run);
            readTree(run);
            if (QTest::currentTestFailed())
                QFAIL(at.constData());

            // The resumed session writes on: no error, nothing stale, the new samples in the last segment.
            run.start();
            run.call("startWrite", HLRelTime::fromMs(200));
            run.feed(run.chA, rampBlock(200, 20, kMs));
            run.feed(run.chB, rampBlock(200, 20, kMs));
            emit run.task->finishRequested(HLRelTime::fromMs(219), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(run.finished->count(), 1, TaskRun::finishWaitMs);
            run.stop();
            QVERIFY2(run.errors.error().isSuccess(), qPrintable(at + ": " + run.errors.error().text()));
            QVERIFY2(staleEntries(dir, run).isEmpty(), qPrintable(at + ": " + staleEntries(dir, run).join(", ")));
            const QList<QStringList> tree = readTree(run);
            if (QTest::currentTestFailed())
                QFAIL(at.constData());
            for (const QStringList &segments : tree)
                QVERIFY2(!segments.isEmpty() && segments.last() == "200-219",
                         qPrintable(at + ": " + segments.join(' ')));
            QDir(dir).removeRecursively();
        }
#endif
    }
};

AXW_TEST_CLASS(TestStorageKill)
#include "tst_storagekill.moc"
