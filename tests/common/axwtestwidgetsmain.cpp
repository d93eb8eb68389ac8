#include "tests/common/axwtestmain.h"

#include "app/axwregistration.h"

#include <QApplication>

std::unique_ptr<QCoreApplication> AxwTest::createApplication(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

void AxwTest::registerFolders()
{
    // Every folder's modules and kinds, as in the program.
    axwRegisterAll();
}
