// Converts rows of colour indices to 32-bit pixels: 16 at a time by byte shuffles where there are any, else by table.
#include "platform/screen/index_convert.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Turns blocks of palette indices into 32-bit pixels, row by row. Where there is a byte shuffle,
// the palette is first cut into four byte tables, shuffleRow converts the whole groups of sixteen
// and says how many pixels it did, and tableRow finishes the row; elsewhere tableRow does all of
// it. The build picks one of three versions of shuffleRow and machineShuffles. Both paths cut
// indices to four bits, so they give the same pixels.
#define KESTRANO_SHUFFLE_SSSE3 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define KESTRANO_SHUFFLE_WASM 1
#endif

namespace {

constexpr int LANES = 16;

void tableRow(const std::uint8_t* from, std::uint32_t* to, int width, const FramePalette& palette) {
    for (int x = 0; x < width; ++x) to[x] = palette[from[x] & 15];
}

// The palette cut into four tables of 16 bytes: byte k (in memory) of each colour's pixel.
struct ByteTables {
    // _mm_load_si128 needs this alignment; it may fault on an address that is not a multiple of
    // 16.
    alignas(16) std::uint8_t bytes[4][LANES];
};

ByteTables byteTablesOf(const FramePalette& palette) {
    ByteTables tables{};
    for (int colour = 0; colour < LANES; ++colour) {
        std::uint8_t pixel[4];
        std::memcpy(pixel, &palette[colour], sizeof pixel);
        // If the pixel of colour 3 lies in memory as 56 34 12 FF, bytes[0][3] is 0x56 and
        // bytes[1][3] is 0x34.
        for (int k = 0; k < 4; ++k) tables.bytes[k][colour] = pixel[k];
    }
    return tables;
}

#if KESTRANO_SHUFFLE_SSSE3

// Sixteen indices give each byte of their pixels by one shuffle of a table,
// and the four byte vectors interleave into sixteen pixels. Converts whole
// groups of sixteen and gives how many pixels that was.
[[gnu::target("ssse3")]] int shuffleRow(const std::uint8_t* from, std::uint32_t* to, int width,
                                        const ByteTables& tables) {
    const __m128i low = _mm_set1_epi8(15);
    __m128i t[4];
    for (int k = 0; k < 4; ++k) t[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.bytes[k]));
    int x = 0;
    for (; x + LANES <= width; x += LANES) {
        // The shuffle gives 0 for an index byte whose top bit is set, so without the mask it could
        // differ from the table path. The load is an unaligned one because a rectangle's row may
        // start at any pixel.
        __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), low);
        __m128i b0 = _mm_shuffle_epi8(t[0], index), b1 = _mm_shuffle_epi8(t[1], index);
        __m128i b2 = _mm_shuffle_epi8(t[2], index), b3 = _mm_shuffle_epi8(t[3], index);
        // Pairs bytes 0 and 1 of each pixel, pixels 0 to 7 in the low half and 8 to 15 in the
        // high; the 16-bit interleaves below add bytes 2 and 3, giving four pixels to a vector.
        __m128i low01 = _mm_unpacklo_epi8(b0, b1), high01 = _mm_unpackhi_epi8(b0, b1);
        __m128i low23 = _mm_unpacklo_epi8(b2, b3), high23 = _mm_unpackhi_epi8(b2, b3);
        auto* out = reinterpret_cast<__m128i*>(to + x);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(low01, low23));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low01, low23));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high01, high23));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high01, high23));
    }
    // A width of 37 gives 32 and leaves 5 pixels to tableRow.
    return x;
}

bool machineShuffles() {
    // Asked once and kept. shuffleRow is compiled for SSSE3 whatever the rest of the build
    // targets, so it must run only after a yes from here.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3;
}

#elif KESTRANO_SHUFFLE_WASM

int shuffleRow(const std::uint8_t* from, std::uint32_t* to, int width, const ByteTables& tables) {
    const v128_t low = wasm_i8x16_splat(15);
    v128_t t[4];
    for (int k = 0; k < 4; ++k) t[k] = wasm_v128_load(tables.bytes[k]);
    int x = 0;
    for (; x + LANES <= width; x += LANES) {
        // The swizzle gives 0 for an index above 15, hence the mask.
        v128_t index = wasm_v128_and(wasm_v128_load(from + x), low);
        v128_t b0 = wasm_i8x16_swizzle(t[0], index), b1 = wasm_i8x16_swizzle(t[1], index);
        v128_t b2 = wasm_i8x16_swizzle(t[2], index), b3 = wasm_i8x16_swizzle(t[3], index);
        v128_t low01 = wasm_i8x16_shuffle(b0, b1, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        v128_t high01 = wasm_i8x16_shuffle(b0, b1, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        v128_t low23 = wasm_i8x16_shuffle(b2, b3, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        v128_t high23 = wasm_i8x16_shuffle(b2, b3, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        wasm_v128_store(to + x, wasm_i16x8_shuffle(low01, low23, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(to + x + 4, wasm_i16x8_shuffle(low01, low23, 4, 12, 5, 13, 6, 14, 7, 15));
        wasm_v128_store(to + x + 8, wasm_i16x8_shuffle(high01, high23, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(to + x + 12, wasm_i16x8_shuffle(high01, high23, 4, 12, 5, 13, 6, 14, 7, 15));
    }
    return x;
}

bool machineShuffles() {
    // Settled by the build: a module holding SIMD instructions does not load in an engine that
    // lacks them.
    return true;
}

#else

int shuffleRow(const std::uint8_t*, std::uint32_t*, int, const ByteTables&) {
    return 0;
}

bool machineShuffles() {
    return false;
}

#endif

}  // namespace

ConvertPath fastestConvertPath() {
    return machineShuffles() ? ConvertPath::SHUFFLE : ConvertPath::TABLE;
}

void convertIndicesBy(ConvertPath path, const std::uint8_t* indices, int indexPitch, std::uint32_t* pixels,
                      int pixelPitch, int width, int height, const FramePalette& palette) {
    // Asked again because a caller may name SHUFFLE on a machine without it.
    bool shuffle = path == ConvertPath::SHUFFLE && machineShuffles();
    ByteTables tables = shuffle ? byteTablesOf(palette) : ByteTables{};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = indices + static_cast<std::ptrdiff_t>(y) * indexPitch;
        std::uint32_t* to = pixels + static_cast<std::ptrdiff_t>(y) * pixelPitch;
        int done = shuffle ? shuffleRow(from, to, width, tables) : 0;
        tableRow(from + done, to + done, width - done, palette);
    }
}

void convertIndices(const std::uint8_t* indices, int indexPitch, std::uint32_t* pixels, int pixelPitch, int width,
                    int height, const FramePalette& palette) {
    convertIndicesBy(fastestConvertPath(), indices, indexPitch, pixels, pixelPitch, width, height, palette);
}
