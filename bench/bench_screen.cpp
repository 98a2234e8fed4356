// Benchmarks of the screen kit against the physical limit, a memset of the whole surface.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_support.h"
#include "tests/support/graphics_fixture.h"
#include "platform/screen/frame.h"
#include "platform/headless/headless.h"
#include "platform/screen/indexed_surface.h"
#include "platform/platform.h"
#include "platform/pictures/screen_image.h"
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

// The conversion the window used before the shared frame: a table of 16
// words looked up pixel by pixel, rows a pitch in bytes apart. Kept as the
// baseline of the present's figures.
void oldSurfaceToArgb(const IndexedSurface& surface, std::uint32_t* pixels, int pitchBytes) {
    static const FramePalette ARGB = framePaletteOf(PixelOrder::ARGB_WORD);
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitchBytes);
        const std::uint8_t* indices = &surface.pixels[y * SURFACE_WIDTH];
        for (int x = 0; x < SURFACE_WIDTH; ++x) row[x] = ARGB[indices[x] & 15];
    }
}

void BM_PresentSurfaceOldLoop(benchmark::State& state) {
    startGraphics();
    std::vector<std::uint32_t> frame(SURFACE_WIDTH * SURFACE_HEIGHT);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        oldSurfaceToArgb(screenState().surface, frame.data(), SURFACE_WIDTH * 4);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_PresentSurfaceOldLoop);

// A full present: every index of the surface through the palette into the
// window's ARGB frame, by the fastest path of the machine.
void BM_PresentSurface(benchmark::State& state) {
    startGraphics();
    Frame frame = frameOpen(PixelOrder::ARGB_WORD);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        frameInvalidate();
        frameUpdate(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_PresentSurface);

// The same by the table alone, as on a machine without a byte shuffle.
void BM_PresentSurfaceTablePath(benchmark::State& state) {
    startGraphics();
    Frame frame = frameOpen(PixelOrder::ARGB_WORD);
    const IndexedSurface& surface = screenState().surface;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        convertIndicesBy(ConvertPath::TABLE, surface.pixels.data(), SURFACE_WIDTH, frame.pixels.data(), FRAME_WIDTH,
                         FRAME_WIDTH, FRAME_HEIGHT, frame.palette);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_PresentSurfaceTablePath);

}  // namespace

BENCHMARK_MAIN();
