// The frame the window and the page show: the surface or the text screen, updated where it changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_file.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "platform/screen/frame.h"
#include "platform/pictures/screen_image.h"
#include "platform/platform.h"
#include "platform/screen/screen_state.h"
#include "shell/program.h"
#include "tests/support/game_test_support.h"
#include "tests/support/graphics_fixture.h"

namespace {

// A colour free of the pixel order, so both orders are compared with one expected value. Alpha
// takes part in the comparison.
struct Rgb8 {
    int r, g, b, a;
    bool operator==(const Rgb8&) const = default;
};

// ARGB_WORD is read by shifts and so by value: 0xFF102030 gives 16, 32, 48 and alpha 255. The
// other order is defined by the bytes in memory, so it is read through a byte pointer, whatever
// the byte order of the machine.
Rgb8 colourOf(std::uint32_t pixel, PixelOrder order) {
    if (order == PixelOrder::ARGB_WORD) {
        return {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255), int(pixel >> 24)};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixel);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// The first pixel at which the frame differs from the image placed `top` rows down, black around it.
std::string firstDifference(const Frame& frame, PixelOrder order, const RgbImage& image, int top) {
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            Rgb8 want{0, 0, 0, 255};
            // Rows outside the image must be opaque black. Columns are not tested, so the image
            // has to be as wide as the frame.
            if (y >= top && y < top + image.height) {
                // Three bytes a pixel: with top 40 and a width of 640, the pixel (2, 41) starts at
                // (1 * 640 + 2) * 3 = 1926.
                const std::uint8_t* p = &image.rgb[(static_cast<size_t>(y - top) * image.width + x) * 3];
                want = {p[0], p[1], p[2], 255};
            }
            if (!(colourOf(frame.pixels[y * FRAME_WIDTH + x], order) == want)) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

// Something of every colour on the surface, and a text screen of every character.
void drawColours() {
    // Sixteen bars of 40 columns fill the width of 640; the last covers 600 to 639.
    for (int colour = 0; colour < 16; ++colour) platformFillRect(colour * 40, 0, colour * 40 + 39, 479, colour);
    platformLine(0, 0, 639, 479, 15);
}

void printCharacters() {
    for (int c = 0; c < 256; ++c) {
        platformTextColour(c % 16, c / 16);
        // Built with a length, so that character 0 is printed too instead of ending the string.
        platformTextPrint(std::string(1, static_cast<char>(c)));
    }
    platformTextLocate(25, 75);
    platformTextPrint("last row");
}

TEST(Frame, ShowsTheSurfaceWholeAndTheTextScreenCentredInEitherPixelOrder) {
    for (PixelOrder order : {PixelOrder::ARGB_WORD, PixelOrder::RGBA_BYTES}) {
        Frame frame = frameOpen(order);
        startGraphics();
        drawColours();
        frameUpdate(frame);
        EXPECT_EQ(firstDifference(frame, order, imageOfSurface(screenState().surface), 0), "");

        // The same frame goes on from graphics to text, so the update must notice the change of
        // screen by itself.
        platformEnterText();
        printCharacters();
        frameUpdate(frame);
        EXPECT_EQ(firstDifference(frame, order, imageOfTextScreen(screenState().text), 40), "");
    }
}

// The first pixel at which the frame does not show the surface through its palette.
std::string firstStale(const Frame& frame) {
    const IndexedSurface& surface = screenState().surface;
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i) {
        // Compared through the frame's own palette, so this works in either pixel order.
        if (frame.pixels[i] != frame.palette[surface.pixels[i]]) {
            return "(" + std::to_string(i % FRAME_WIDTH) + ", " + std::to_string(i / FRAME_WIDTH) + ")";
        }
    }
    return "";
}

// The first pixel that differs between two surfaces and lies in none of the rectangles.
std::string firstChangeMissed(const IndexedSurface& before, const PixelRects& changes) {
    const IndexedSurface& after = screenState().surface;
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
        for (int x = 0; x < SURFACE_WIDTH; ++x) {
            if (before.pixels[y * SURFACE_WIDTH + x] == after.pixels[y * SURFACE_WIDTH + x]) continue;
            bool held = false;
            for (int i = 0; i < changes.count; ++i) {
                const PixelRect& r = changes.rects[i];
                // The right and bottom edges are exclusive: left 10 and width 5 hold the columns
                // 10 to 14.
                held |= x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
            }
            if (!held) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

long areaOf(const PixelRects& changes) {
    long area = 0;
    // Overlapping rectangles count twice, so the sum measures the work done, not the area covered.
    for (int i = 0; i < changes.count; ++i) area += static_cast<long>(changes.rects[i].width) * changes.rects[i].height;
    return area;
}

struct DrawCase {
    const char* what;
    void (*draw)();
    long mostPixels;  // the most pixels the update may convert
};

const std::uint8_t BLOCK[6] = {1, 2, 3, 4, 5, 6};

TEST(Frame, AnUpdateConvertsWhatTheDrawingChangedAndLittleElse) {
    const std::vector<DrawCase> cases = {
        {"a pixel", [] { platformSetPixel(5, 7, 12); }, 1},
        {"pixels in a row",
         [] {
             for (int x = 100; x < 164; ++x) platformSetPixel(x, 50, x % 16);
         },
         64},
        {"pixels far apart",
         [] {
             for (int k = 0; k < 30; ++k) platformSetPixel(k * 21, k * 16, 9);
         },
         640 * 480 / 8},
        {"a slanted line", [] { platformLine(10, 400, 60, 300, 14); }, 51 * 101},
        {"a rectangle partly off the surface", [] { platformFillRect(600, 460, 700, 500, 3); }, 40 * 20},
        {"a large outline", [] { platformRectOutline(20, 20, 619, 459, 13); }, 2 * 600 + 2 * 440},
        {"a block partly off the surface", [] { platformBlit(-1, 478, 3, 2, BLOCK); }, 4},
        {"a row of blocks partly off the surface",
         [] {
             const std::uint8_t* blocks[] = {BLOCK, BLOCK, BLOCK};
             platformBlitRow(-2, 479, 3, 2, blocks, 3);
         },
         7},
        {"many small squares",
         [] {
             for (int k = 0; k < 40; ++k)
                 platformFillRect(k * 16, (k * 37) % 470, k * 16 + 7, (k * 37) % 470 + 7, k % 16);
         },
         640 * 480 * 4 / 10},
        {"a cleared surface", [] { platformClearGraphics(); }, 640 * 480},
    };
    startGraphics();
    Frame frame = frameOpen(PixelOrder::ARGB_WORD);
    frameUpdate(frame);
    for (const DrawCase& c : cases) {
        fillScreen(7);
        frameInvalidate();
        frameUpdate(frame);
        IndexedSurface before = screenState().surface;
        c.draw();
        PixelRects changes = frameUpdate(frame);
        EXPECT_EQ(firstChangeMissed(before, changes), "") << c.what;
        EXPECT_EQ(firstStale(frame), "") << c.what;
        EXPECT_LE(areaOf(changes), c.mostPixels) << c.what;
        EXPECT_EQ(frameUpdate(frame).count, 0) << c.what << ": nothing changed since";
    }
}

TEST(Frame, AMovePresentsTwoSquaresAndTheStatusRowOnly) {
    startGraphics();
    Program program;
    placePlayer(program.board, program.game, decodeLevel(levelOf({"213"}), program.board));
    showLevel(program.board, program.game);
    Frame frame = frameOpen(PixelOrder::RGBA_BYTES);
    // Takes in the drawing of the whole level, so that the update after the move holds the move
    // alone.
    frameUpdate(frame);
    IndexedSurface before = screenState().surface;
    tryMove(program.board, program.game, Direction::RIGHT);
    // Shows that the move took place and changed the money; without that the limit below would
    // prove nothing.
    ASSERT_EQ(program.game.money, 10);
    PixelRects changes = frameUpdate(frame);
    EXPECT_EQ(firstChangeMissed(before, changes), "");
    EXPECT_EQ(firstStale(frame), "");
    // At most 2,048 pixels for the squares and 11,520 for the row, out of 307,200.
    EXPECT_LE(areaOf(changes), 2 * 32 * 32 + 640 * 18) << "two squares and the status row at the most";
}

}  // namespace
