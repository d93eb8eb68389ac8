#include "app/axwregistration.h"
#include "app/mainwindow.h"
#include "hl/widgets/hlappstyle.h"
#include "platform/singleapp/qtsingleapplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Developer diagnostics stay quiet unless QT_LOGGING_RULES asks for them.
    QLoggingCategory::setFilterRules(QStringLiteral("axw.*.debug=false"));
    QtSingleApplication app(QStringLiteral("3c9e5a72-f1d4-4e8b-a6c0-58b2d7e19f43"), argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("korvel.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvel Axworks"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.8"));

    // A second start builds nothing: it asks the running instance to come forward and ends.
    if (app.isRunning()) {
        app.sendMessage(QStringLiteral("activate"), 5000);
        return -1;
    }

    HLAppStyle::install();
    axwRegisterAll();
    int result = -1;
    bool leftRunning = false;
    {
        MainWindow window;
        QObject::connect(&app, &QtSingleApplication::messageReceived, &window, &MainWindow::processOtherAppMsg);
        window.show();
        // The window is painted before the blocking initialisation starts.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        if (window.init())
            result = app.exec();
        leftRunning = !window.leftRunning().isEmpty();
    }
    if (leftRunning) {
        // A thread the shutdown gave up on would hold up the end (the objects it uses wait for it when they go):
        // end now, the settings are written.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
