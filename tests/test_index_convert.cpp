// The conversion of colour indices to 32-bit pixels: the byte shuffle gives what the table gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "platform/screen/frame.h"
#include "platform/screen/index_convert.h"

namespace {

// Runs both paths over the same three rows of 64 and compares whole buffers, so a pixel written
// outside the asked width fails as surely as a wrong one. The largest offset and width add up to
// 63, so a row stays inside its stride.
TEST(IndexConvert, TheShuffleGivesTheTablesPixelsAtEveryWidthAndOffset) {
    std::mt19937 random(14);
    std::vector<std::uint8_t> indices(64 * 3);
    for (std::uint8_t& index : indices) index = static_cast<std::uint8_t>(random() % 16);
    // The first sixteen indices are 0 to 15 in order, so the later check at indices[offset] meets
    // a different palette entry at each offset.
    for (int i = 0; i < 16; ++i) indices[i] = static_cast<std::uint8_t>(i);
    for (PixelOrder order : {PixelOrder::ARGB_WORD, PixelOrder::RGBA_BYTES}) {
        FramePalette palette = framePaletteOf(order);
        for (int offset = 0; offset < 16; ++offset) {
            for (int width = 0; width <= 48; ++width) {
                // Both buffers start as 1, which makes untouched pixels equal.
                std::vector<std::uint32_t> table(64 * 3, 1), shuffle(64 * 3, 1);
                convertIndicesBy(ConvertPath::TABLE, &indices[offset], 64, &table[offset], 64, width, 3, palette);
                convertIndicesBy(ConvertPath::SHUFFLE, &indices[offset], 64, &shuffle[offset], 64, width, 3, palette);
                ASSERT_EQ(table, shuffle) << "offset " << offset << ", width " << width;
                if (width > 0) {
                    ASSERT_EQ(table[offset], palette[indices[offset]]);
                }
            }
        }
    }
    std::printf("the fastest path here: %s\n", fastestConvertPath() == ConvertPath::SHUFFLE ? "shuffle" : "table");
}

}  // namespace
