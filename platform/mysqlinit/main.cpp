/*
 * Passes Qt's argument list to MysqlInit::main and returns its exit code.
 */
#include "platform/mysqlinit/mysqlinit.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return MysqlInit::main(app.arguments());
}
