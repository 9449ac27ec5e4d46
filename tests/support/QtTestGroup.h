#pragma once

// Included ahead of each Qt Test file of a folder's program (-include): QTEST_MAIN and its kin
// register the test class under the file's name (TVX_QTEST_NAME) in place of defining main().
// The runner's main() runs the one class that its first argument names, so every class still
// runs in a process and an application object of its own.

#include <QtTest/qtest.h>

namespace tvx::test {

using QtTestRun = int (*)(int argc, char *argv[]);
int registerQtTest(const char *name, QtTestRun run);

} // namespace tvx::test

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                \
    static const int tvxQtTestRegistered = ::tvx::test::registerQtTest(TVX_QTEST_NAME, [](int argc, char *argv[]) { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                 \
        __VA_ARGS__                                                                                         \
        TestObject tc;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                          \
        return QTest::qExec(&tc, argc, argv);                                                               \
    });
