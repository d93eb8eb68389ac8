// The child writer of the kill test (tests/hl/storage/tst_storagekill.cpp): the short recording of
// storagekillrecording.h into the storage directory given as the argument. Before the writer starts, every
// file-changing system call is handed to the tracing parent (seccomp), which counts those in the storage
// directory and kills this program at the N-th, or at a random moment.

#include "hl/config/hlconfigregistration.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstorageregistration.h"
#include "hl/storage/hlstoragewritetask.h"
#include "tests/hl/storage/storagefileops.h"
#include "tests/hl/storage/storagekillrecording.h"
#include "tests/hl/storage/storagetestconfig.h"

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

    namespace R = StorageTest::KillRecording;
    const QVector<StorageTest::ChannelSpec> specs = R::channels();
    StorageTest::StorageFixture f(specs);
    HLExecSessionInfo session;
    session.setStorageDir(QString::fromLocal8Bit(argv[1]));
    session.setStorageEnable(true);
    auto *task = new HLStorageWriteTask();
    QVector<int> chs;
    for (int i = 0; i < specs.size(); ++i)
        chs << task->addChannel(f.of(i));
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
    // Blocks of up to 20 samples, from sample first up to before end.
    const auto feed = [&](qint64 first, qint64 end) {
        for (qint64 t = first; t < end; t += 20) {
            for (int i = 0; i < specs.size(); ++i)
                task->processData(HLMapIndex(chs[i]), R::block(specs[i], t, int(qMin<qint64>(20, end - t))));
        }
    };
    call("startWrite", 0);
    feed(0, 44);
    for (int ch : chs)
        task->processSegmentBreak(HLMapIndex(ch));
    feed(44, 60);
    call("stopWrite", R::firstStopMs * ms);
    call("startWrite", R::secondStartMs * ms);
    feed(60, 100);
    emit task->finishRequested(HLRelTime(97 * ms), 3000);
    app.exec();
    // Everything is on disk; the launcher's teardown has no file work to watch.
    std::fflush(nullptr);
    ::_exit(0);
}
