// The child writer of the kill test (tests/hl/storage/tst_storagekill.cpp): a short recording of two channels
// into the storage directory given as the argument, with a segment break, a stop in the past and a start ahead
// of the data. Before the writer starts, every file-changing system call is handed to the tracing parent
// (seccomp), which counts those in the storage directory and kills this program at the N-th.

#include "hl/config/hlconfigregistration.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstorageregistration.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/hl/storage/storagefileops.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QCoreApplication>
#include <QThread>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {
// From here on the tracer sees every file-changing call of every thread.
bool traceFileOperations()
{
    std::vector<sock_filter> prog;
    prog.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    prog.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
    prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    prog.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (long nr : StorageTest::fileChangingSyscalls()) {
        prog.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(nr), 0, 1));
        prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    prog.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog fprog{static_cast<unsigned short>(prog.size()), prog.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &fprog) == 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <storage directory>\n", argv[0]);
        return 2;
    }
    hlConfigRegister();
    hlExecRegister();
    hlStorageRegister();

    StorageTest::StorageFixture f;
    HLExecSessionInfo session;
    session.setStorageDir(QString::fromLocal8Bit(argv[1]));
    session.setStorageEnable(true);
    auto *task = new HLStorageWriteTask();
    const int chA = task->addChannel(f.of(0));
    const int chB = task->addChannel(f.of(1));
    task->setSession(&session);
    QObject::connect(task, &HLStorageWriteTask::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    if (!traceFileOperations()) {
        std::perror("seccomp");
        return 3;
    }
    HLBgTaskLauncher::instance()->startTask(task, true, QStringLiteral("axw-storage"));

    const qint64 ms = HLRelTime::fractInMs;
    const auto call = [task](const char *slot, qint64 t) {
        QMetaObject::invokeMethod(task, slot, Qt::QueuedConnection, Q_ARG(HLRelTime, HLRelTime(t)));
    };
    const auto feed = [&](qint64 fromMs, qint64 toMs) {
        for (qint64 t = fromMs; t < toMs; t += 20) {
            task->processData(HLMapIndex(chA), StorageTest::rampBlock(t, 20, ms));
            task->processData(HLMapIndex(chB), StorageTest::rampBlock(t, 20, ms));
        }
    };
    call("startWrite", 0);
    feed(0, 40);
    task->processSegmentBreak(HLMapIndex(chA));
    feed(40, 60);
    call("stopWrite", 50 * ms); // in the past: the samples after it are cut
    call("startWrite", 80 * ms); // ahead of the newest data
    feed(60, 100);
    emit task->finishRequested(HLRelTime(95 * ms), 3000);
    app.exec();
    // Everything is on disk; the launcher's teardown has no file work to watch.
    std::fflush(nullptr);
    ::_exit(0);
}
