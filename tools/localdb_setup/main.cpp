/*
 * Creates the application, loads translations, then exits with run()'s result.
 */
#include "tools/localdb_setup/localdbsetup.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LocalDbSetup::installTranslations();
    return LocalDbSetup::run(app.arguments());
}
