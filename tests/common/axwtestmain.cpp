#include "tests/common/axwtestmain.h"

#include "tests/common/axwtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

namespace {
struct Entry
{
    const char *name;
    AxwTest::Factory factory;
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

QTemporaryDir *processTempDir = nullptr;

// A test program still running after its limit has stalled: print the stack of every thread (gdb attaches to the
// process) and end it, rather than wait silently for CTest to kill it.
class StallWatchdog
{
public:
    explicit StallWatchdog(int seconds)
    {
        if (seconds <= 0)
            return;
        // A debugger started by this process may attach to it also where ptrace is restricted to ancestors.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        m_thread = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_cv.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
                return;
            dumpAndAbort(seconds);
        });
    }
    ~StallWatchdog()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    static void dumpAndAbort(int seconds)
    {
        const char *function = QTest::currentTestFunction();
        std::fprintf(stderr, "\n=== stalled: still running after %d s (test function %s); stacks of every thread ===\n",
                     seconds, function ? function : "none");
        std::fflush(stderr);
        char command[256];
        std::snprintf(command, sizeof command,
                      "gdb -p %d -batch -nx -ex 'info threads' -ex 'thread apply all bt' </dev/null 1>&2 2>/dev/null",
                      int(::getpid()));
        if (std::system(command) != 0)
            std::fprintf(stderr, "=== gdb could not print the stacks ===\n");
        std::fprintf(stderr, "=== end of stacks ===\n");
        std::fflush(stderr);
        std::abort();
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::thread m_thread;
};
} // namespace

int AxwTest::registerClass(const char *name, Factory factory)
{
    registry().push_back({name, factory});
    return int(registry().size());
}

QString AxwTest::tempDir()
{
    return processTempDir->path();
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Pick out our own option; the rest goes to Qt Test.
    QByteArray only;
    bool list = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--class=", 8) == 0)
            only = argv[i] + 8;
        else if (std::strcmp(argv[i], "--list-classes") == 0)
            list = true;
        else
            args.push_back(argv[i]);
    }

    QTemporaryDir tmp;
    if (!tmp.isValid() || !QDir().mkpath(tmp.filePath(QStringLiteral("home")))) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 2;
    }
    processTempDir = &tmp;
    // Test mode keeps its files below the home directory (~/.qttest): a home of this process's own keeps them from
    // the user's and from the test programs running beside it.
    qputenv("HOME", QFile::encodeName(tmp.filePath(QStringLiteral("home"))));

    QStandardPaths::setTestModeEnabled(true);
    const std::unique_ptr<QCoreApplication> app = AxwTest::createApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("AxworksTest"));
    QCoreApplication::setApplicationName(QStringLiteral("AxworksTest"));
    // Settings never reach the user's real files.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath(QStringLiteral("settings-user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, tmp.filePath(QStringLiteral("settings-system")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.filePath(QStringLiteral("settings-user")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       tmp.filePath(QStringLiteral("settings-system")));

    // The folders' modules and kinds, as in the program; a test adds its own test kinds on top.
    AxwTest::registerFolders();

    if (list) {
        for (const Entry &e : registry())
            std::printf("%s\n", e.name);
        return 0;
    }

    // CTest sets the limit a little below its own time-out; a run by hand has none.
    StallWatchdog watchdog(qEnvironmentVariableIntValue("AXW_TEST_STALL_SECONDS"));
    int failed = 0;
    bool found = false;
    for (const Entry &e : registry()) {
        if (!only.isEmpty() && only != e.name)
            continue;
        found = true;
        std::unique_ptr<QObject> test(e.factory());
        failed += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    processTempDir = nullptr;
    if (!only.isEmpty() && !found) {
        std::fprintf(stderr, "no test class named %s\n", only.constData());
        return 2;
    }
    return failed == 0 ? 0 : 1;
}
