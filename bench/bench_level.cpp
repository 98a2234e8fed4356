// Benchmark of the level check on the pack level with the most states, per level and as a multiple of a surface memset.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "game/level_check.h"
#include "game/level_file.h"

namespace {

std::string packFile(int n) {
    return std::string(KESTRANO_SOURCE_DIR) + "/levels/" + levelFileName(n);
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The pack level whose check holds the most states.
std::string largestPackLevel(int& number, long& states) {
    std::string largest;
    number = 0;
    states = -1;
    for (int n = 1; std::ifstream(packFile(n)).good(); ++n) {
        std::string bytes = bytesOf(packFile(n));
        long held = checkLevel(bytes).search.states;
        if (held > states) {
            states = held;
            number = n;
            largest = bytes;
        }
    }
    return largest;
}

// The whole check of one level: decoding, counting, and the search for the fewest keys.
void BM_CheckLargestPackLevel(benchmark::State& state) {
    int number = 0;
    long states = 0;
    const std::string level = largestPackLevel(number, states);
    memsetSeconds();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        LevelCheck check = checkLevel(level);
        benchmark::DoNotOptimize(check.search.keys.data());
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    reportVsMemset(state, start);
    state.counters["ms_per_level"] = seconds * 1000;
    state.counters["level"] = number;
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_CheckLargestPackLevel)->Unit(benchmark::kMillisecond);

}  // namespace
