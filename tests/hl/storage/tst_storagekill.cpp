#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "tests/common/axwtest.h"
#include "tests/hl/storage/storagefileops.h"
#include "tests/hl/storage/storagekillrecording.h"
#include "tests/hl/storage/storagetaskrun.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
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
    qint64 writingUs = 0; // from its first file operation in the storage directory to its end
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
// (that operation is not done), or killAfterUs microseconds after its first one (when not negative, wherever
// it is then); killAt 0 and a negative killAfterUs let it run to its end.
ChildRun runChild(const QString &dir, int killAt, qint64 killAfterUs = -1)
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
    // The timed kill goes through a descriptor of the child, which a reaped child's reused id cannot fool.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    std::thread killer;
    QElapsedTimer writing;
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
                run.writingUs = writing.isValid() ? writing.nsecsElapsed() / 1000 : 0;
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
            if (inDir && !writing.isValid()) {
                writing.start();
                if (killAfterUs >= 0 && pidfd >= 0) {
                    killer = std::thread([pidfd, killAfterUs] {
                        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
                        ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
                    });
                }
            }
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
    if (killer.joinable())
        killer.join();
    if (pidfd >= 0)
        ::close(pidfd);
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

// One channel of a tree: the sample indexes each segment holds ("first-last").
struct ChannelTree
{
    QStringList ranges;
    int held = 0; // segments with samples
};

// Reads every channel of the recording. Each segment must hold exactly the samples acquired at its indexes,
// one after another, and start no earlier than the segment before it ends. The indexes follow from the
// storage times: the child's second write interval starts at index 80, and a segment after those with
// samples in old (the resumed session's) at index 200.
QList<ChannelTree> readTree(TaskRun &run, const QList<ChannelTree> &old = {})
{
    namespace R = KillRecording;
    const QVector<ChannelSpec> specs = R::channels();
    QList<ChannelTree> out;
    for (int c = 0; c < specs.size(); ++c) {
        const auto fail = [&](const QString &what) {
            QTest::qFail(qPrintable("channel " + specs[c].id + ": " + what), __FILE__, __LINE__);
            return QList<ChannelTree>();
        };
        HLStorageChannelReader reader(run.f.of(c));
        AcqError err;
        reader.setSession(run.session, err);
        reader.loadSegments(err);
        if (!err.isSuccess())
            return fail(err.text());
        ChannelTree tree;
        HLRelTime prevEnd = HLRelTime::invalid();
        for (int s = 0; s < reader.segmentCount(); ++s) {
            const HLStorageSegment &seg = reader.segment(s);
            const QString name = QFileInfo(seg.dir()).fileName();
            const QVector<Sample> samples = readSegment(specs[c].encoding, seg.dir(), err);
            if (!err.isSuccess())
                return fail(name + ": " + err.text());
            if (prevEnd.isValid() && seg.startTime() < prevEnd)
                return fail(QString("%1 starts at %2 ms, before the segment before it ends (%3 ms)")
                                .arg(name)
                                .arg(seg.startTime().fractCnt() / double(R::dt))
                                .arg(prevEnd.fractCnt() / double(R::dt)));
            prevEnd = seg.endTime();
            const qint64 start = seg.startTime().fractCnt();
            const bool resumed = c < old.size() && tree.held >= old[c].held;
            const qint64 first = resumed ? 200
                                 : start < R::secondStoreStartMs * R::dt
                                     ? start / R::dt
                                     : start / R::dt + R::secondStartMs - R::secondStoreStartMs;
            for (int i = 0; i < samples.size(); ++i) {
                const double want = R::value(specs[c], first + i);
                if (samples[i].time != start + i * R::dt || samples[i].value != want)
                    return fail(QString("%1: sample %2 (index %3) is %4 at %5 ms, acquired %6")
                                    .arg(name)
                                    .arg(i)
                                    .arg(first + i)
                                    .arg(samples[i].value)
                                    .arg(samples[i].time / double(R::dt))
                                    .arg(want));
            }
            tree.held += samples.isEmpty() ? 0 : 1;
            tree.ranges << (samples.isEmpty() ? QString("-")
                                              : QString("%1-%2").arg(first).arg(first + samples.size() - 1));
        }
        out << tree;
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
    for (int c = 0; c < run.chs.size(); ++c) {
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

// The tree a killed child left reads as an exact prefix of the recording; a resumed session writes on
// without an error, leaves nothing stale, and its samples follow the old ones.
void checkKilledTree(const QString &dir, const QByteArray &at)
{
    QList<ChannelTree> before;
    {
        TaskRun run(dir, KillRecording::channels());
        loadStoredSession(dir, run);
        before = readTree(run);
        if (QTest::currentTestFailed())
            QFAIL(at.constData());
    }
    TaskRun run(dir, KillRecording::channels());
    loadStoredSession(dir, run);
    run.start();
    run.call("startWrite", HLRelTime::fromMs(200));
    for (int c = 0; c < run.chs.size(); ++c)
        run.feed(run.chs[c], KillRecording::block(KillRecording::channels()[c], 200, 20));
    emit run.task->finishRequested(HLRelTime::fromMs(219), 3000);
    if (run.finished->isEmpty())
        run.finished->wait(TaskRun::finishWaitMs);
    QCOMPARE(run.finished->count(), 1);
    run.stop();
    QVERIFY2(run.errors.error().isSuccess(), qPrintable(at + ": " + run.errors.error().text()));
    QVERIFY2(staleEntries(dir, run).isEmpty(), qPrintable(at + ": " + staleEntries(dir, run).join(", ")));
    const QList<ChannelTree> after = readTree(run, before);
    if (QTest::currentTestFailed())
        QFAIL(at.constData());
    for (const ChannelTree &tree : after)
        QVERIFY2(!tree.ranges.isEmpty() && tree.ranges.last() == "200-219",
                 qPrintable(at + ": " + tree.ranges.join(' ')));
}
} // namespace

// A writer killed at any of its file operations, or at any moment, leaves a tree that reads as an exact
// prefix of what was acquired and that a resumed session writes on cleanly.
class TestStorageKill : public QObject
{
    Q_OBJECT
private slots:
    void killAtEveryFileOperationAndRandomMoments()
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
            TaskRun run(tmp.filePath("whole"), KillRecording::channels());
            loadStoredSession(tmp.filePath("whole"), run);
            const QList<ChannelTree> tree = readTree(run);
            QCOMPARE(tree.size(), KillRecording::channels().size());
            for (const ChannelTree &ch : tree)
                QCOMPARE(ch.ranges, KillRecording::wholeSegments());
        }

        for (int n = 1; n <= whole.operations; ++n) {
            const QString dir = tmp.filePath(QString::number(n));
            const QByteArray at = "after a kill at file operation " + QByteArray::number(n);
            const ChildRun killed = runChild(dir, n);
            QVERIFY2(killed.killed, at.constData());
            checkKilledTree(dir, at);
            if (QTest::currentTestFailed())
                return;
            QDir(dir).removeRecursively();
        }

        // Moments between and inside the operations: up to the whole run's time from its first operation.
        const int spanUs = int(qBound<qint64>(1, whole.writingUs, 1 << 30));
        int stopped = 0; // runs the kill ended before their end
        for (int k = 0; k < 40; ++k) {
            const QString dir = tmp.filePath("random" + QString::number(k));
            const int delayUs = QRandomGenerator::global()->bounded(spanUs + 1);
            const QByteArray at = "after a kill " + QByteArray::number(delayUs) + " us after the first operation";
            const ChildRun killed = runChild(dir, 0, delayUs);
            QVERIFY2(killed.started, at.constData());
            stopped += killed.exitCode == 0 ? 0 : 1;
            checkKilledTree(dir, at);
            if (QTest::currentTestFailed())
                return;
            QDir(dir).removeRecursively();
        }
        QVERIFY2(stopped > 0, "no timed kill landed (pidfd_open: Linux 5.3 or later)");
#endif
    }
};

AXW_TEST_CLASS(TestStorageKill)
#include "tst_storagekill.moc"
