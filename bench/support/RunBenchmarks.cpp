/*
 * Passes the command line to Google Benchmark, which strips its own flags; leftover arguments end
 * with 1.
 */
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

namespace tvx {

int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tvx
