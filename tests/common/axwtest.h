#ifndef AXWTEST_H
#define AXWTEST_H

#include <QObject>
#include <QString>
#include <QtTest>

// Registry of the Qt Test classes of one test executable. Each class registers itself with
// AXW_TEST_CLASS(Name) at the start of a line after its definition; CMake turns every registered
// class into a CTest test of its own, run as `<exe> --class=Name`.
namespace AxwTest {
using Factory = QObject *(*)();
int registerClass(const char *name, Factory factory);

// A directory of this test process, removed when the process ends.
QString tempDir();
} // namespace AxwTest

// AXW_TEST_RESOURCE_LOCK(name); at the start of a line: every test class of the file takes the CTest resource lock
// `name`, so CTest never runs two tests holding it at once (a server-wide lock of the test database server, say).
#define AXW_TEST_RESOURCE_LOCK(name) static_assert(true, #name)

#define AXW_TEST_CLASS(Cls)                                                                                            \
    static const int axwTestRegistered_##Cls = AxwTest::registerClass(#Cls, []() -> QObject * { return new Cls; });

#endif // AXWTEST_H
