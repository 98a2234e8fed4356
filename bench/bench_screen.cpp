// Benchmarks of the screen kit against the physical limit, a memset of the whole surface.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/graphics_fixture.h"
#include "platform/headless/headless.h"
#include "platform/indexed_surface.h"
#include "platform/platform.h"
#include "platform/screen_image.h"
#include "screen/font_text.h"
#include "screen/graphics.h"

namespace {

// The physical limit: every pixel of the surface written once.
void BM_MemsetSurface(benchmark::State& state) {
    IndexedSurface surface;
    for (auto _ : state) {
        std::memset(surface.pixels.data(), state.iterations() & 15, surface.pixels.size());
        benchmark::DoNotOptimize(surface.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetSurface);

void BM_FontTextFullRow(benchmark::State& state) {
    startGraphics();
    const std::string row(80, 'W');
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        drawFontText(row, 30, 1, 15, 11, 3);
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_FontTextFullRow);

void BM_BevelBoxFullScreen(benchmark::State& state) {
    startGraphics();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        drawBevelBox(0, 0, 639, 479, 7, 15, 8);
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_BevelBoxFullScreen);

void BM_Banner(benchmark::State& state) {
    startGraphics();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        drawBanner("KESTRANO", 1.13f, 1.13f);
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_Banner);

// A full present converts every index through the palette to the window's ARGB frame.
void BM_PresentSurface(benchmark::State& state) {
    startGraphics();
    std::vector<std::uint32_t> frame(SURFACE_WIDTH * SURFACE_HEIGHT);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        surfaceToArgb(screenState().surface, frame.data(), SURFACE_WIDTH * 4);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_PresentSurface);

}  // namespace

BENCHMARK_MAIN();
