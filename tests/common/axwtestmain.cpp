#include "tests/common/axwtest.h"

#include "app/axwregistration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("AxworksTest"));
    QCoreApplication::setApplicationName(QStringLiteral("AxworksTest"));
    // Settings never reach the user's real files.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tmp.filePath(QStringLiteral("settings-user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, tmp.filePath(QStringLiteral("settings-system")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tmp.filePath(QStringLiteral("settings-user")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       tmp.filePath(QStringLiteral("settings-system")));

    // Every folder's modules and kinds, as in the program; a test adds its own test kinds on top.
    axwRegisterAll();

    if (list) {
        for (const Entry &e : registry())
            std::printf("%s\n", e.name);
        return 0;
    }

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
