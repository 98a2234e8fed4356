// Shared by the benchmarks: the time of one surface memset, the physical limit, and ratios to it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/screen/indexed_surface.h"

using Clock = std::chrono::steady_clock;

// Seconds of one memset of the 640 x 480 surface, the best of a few batches.
inline double memsetSeconds() {
    static const double seconds = [] {
        static IndexedSurface surface;
        double best = 1e9;
        for (int batch = 0; batch < 20; ++batch) {
            constexpr int COUNT = 1000;
            Clock::time_point start = Clock::now();
            for (int k = 0; k < COUNT; ++k) {
                std::memset(surface.pixels.data(), k & 15, surface.pixels.size());
                benchmark::DoNotOptimize(surface.pixels.data());
                benchmark::ClobberMemory();
            }
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / COUNT);
        }
        return best;
    }();
    return seconds;
}

// Reports the time per iteration as a multiple of one surface memset.
inline void reportVsMemset(benchmark::State& state, Clock::time_point start) {
    double perIteration = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    state.counters["x_memset"] = perIteration / memsetSeconds();
}

