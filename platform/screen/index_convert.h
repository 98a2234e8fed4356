// Colour indices to 32-bit pixels through a 16-entry palette: a table path and a 16-byte shuffle path.
#pragma once

#include <array>
#include <cstdint>

using FramePalette = std::array<std::uint32_t, 16>;

// The plain path looks each index up in the table; the shuffle path looks up
// 16 at once with a byte shuffle (SSSE3 on x86, SIMD in WebAssembly), where
// the machine has one.
enum class ConvertPath { TABLE, SHUFFLE };

// The shuffle where this machine has it, else the table.
ConvertPath fastestConvertPath();

// Converts a width x height block of colour indices (0 to 15), rows
// `indexPitch` bytes apart, to pixels whose rows are `pixelPitch` pixels apart.
// The shuffle path falls back on the table on a machine without it.
void convertIndicesBy(ConvertPath path, const std::uint8_t* indices, int indexPitch, std::uint32_t* pixels,
                      int pixelPitch, int width, int height, const FramePalette& palette);

// The same by the fastest path.
void convertIndices(const std::uint8_t* indices, int indexPitch, std::uint32_t* pixels, int pixelPitch, int width,
                    int height, const FramePalette& palette);
