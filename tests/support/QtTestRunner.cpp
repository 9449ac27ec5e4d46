/*
 * Keeps a table of test classes by name and runs the one that the first argument picks, or lists
 * the names and returns 2.
 */
#include "support/QtTestGroup.h"

#include <cstdio>
#include <map>
#include <string>

namespace tvx::test {

namespace {

std::map<std::string, QtTestRun> &registered()
{
    // Local to the function, so the table exists by the first registration, whichever file's
    // static initialiser runs first.
    static std::map<std::string, QtTestRun> tests;
    return tests;
}

} // namespace

int registerQtTest(const char *name, QtTestRun run)
{
    registered()[name] = run;
    return 0;
}

} // namespace tvx::test

// The first argument names the test (tst_<name>); the others are Qt Test's.
int main(int argc, char *argv[])
{
    const auto &tests = tvx::test::registered();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test options]; the tests:\n", argv[0]);
        for (const auto &[name, run] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The program name moves into the test name's slot: `prog tst_x -v2` reaches the test as `prog
    // -v2`, with argc 2.
    argv[1] = argv[0];
    return test->second(argc - 1, argv + 1);
}
