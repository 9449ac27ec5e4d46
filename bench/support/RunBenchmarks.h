#pragma once

namespace tvx {

// Runs the benchmarks the command line selects and returns the program's exit code; the
// caller makes the Qt application the benchmarks need first, as Qt takes its own arguments.
int runBenchmarks(int &argc, char **argv);

} // namespace tvx
