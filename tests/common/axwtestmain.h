#ifndef AXWTESTMAIN_H
#define AXWTESTMAIN_H

#include <QCoreApplication>

#include <memory>

// What sets the two test mains apart; axwtestmain.cpp holds the rest. The widgets main (axwtestwidgetsmain.cpp, in
// axw_testmain) makes a QApplication and registers every folder; the engine main (axw_testmain_engine, generated from
// axwtestenginemain.cpp.in) makes a QCoreApplication and registers only the folders before hl/edit.
namespace AxwTest {
std::unique_ptr<QCoreApplication> createApplication(int &argc, char **argv);
// Once, in the main thread, before any test runs.
void registerFolders();
} // namespace AxwTest

#endif // AXWTESTMAIN_H
