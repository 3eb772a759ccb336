#pragma once

#include <benchmark/benchmark.h>

// The part of a bench program's main() after its own set-up (application object, data folder):
// hands the command line to Google Benchmark and runs what it selects.
inline int pxRunBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
