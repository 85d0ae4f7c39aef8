#pragma once
// Wall time ("Time") and the CPU time of the whole process ("CPU") side by side: a flush to
// disk shows in the one, the work of other threads in the other.
#include <benchmark/benchmark.h>

inline void BothClocks(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}
