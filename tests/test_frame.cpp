// Tests of what the backends share: the frame they show, the keys they queue, the clock they read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/key_queue.h"
#include "platform/platform.h"
#include "platform/screen_state.h"
#include "tests/support/graphics_fixture.h"

namespace {

struct Rgb8 {
    int r, g, b, a;
    bool operator==(const Rgb8&) const = default;
};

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
            if (y >= top && y < top + image.height) {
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
    for (int colour = 0; colour < 16; ++colour) platformFillRect(colour * 40, 0, colour * 40 + 39, 479, colour);
    platformLine(0, 0, 639, 479, 15);
}

void printCharacters() {
    for (int c = 0; c < 256; ++c) {
        platformTextColour(c % 16, c / 16);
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

        platformEnterText();
        printCharacters();
        frameUpdate(frame);
        EXPECT_EQ(firstDifference(frame, order, imageOfTextScreen(screenState().text), 40), "");
    }
}

TEST(KeyQueue, KeepsAPcsTypeAheadInOrderAndDropsNothingKeys) {
    KeyQueue queue;
    keyQueuePush(queue, "");
    for (int i = 0; i < 20; ++i) keyQueuePush(queue, std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(keyQueueSize(queue), 15u);
    std::string taken;
    while (!keyQueueEmpty(queue)) taken += keyQueueTake(queue);
    EXPECT_EQ(taken, "abcdefghijklmno");
    EXPECT_EQ(keyQueueTake(queue), "");
}

ClockReading lateEvening() {
    ClockReading reading;
    reading.time.tm_year = 99;
    reading.time.tm_mon = 11;
    reading.time.tm_mday = 31;
    reading.time.tm_hour = 23;
    reading.time.tm_min = 59;
    reading.time.tm_sec = 58;
    reading.fraction = 0.25;
    return reading;
}

std::vector<bool> switches;
void noteSwitch(bool toGraphics) { switches.push_back(toGraphics); }

TEST(BackendHooks, TheClockAndTheScreenSwitchComeFromTheBackendOrTheDefaults) {
    backendHooks() = {noteSwitch, lateEvening};
    switches.clear();
    EXPECT_EQ(platformDateText(), "12-31-1999");
    EXPECT_EQ(platformTimeText(), "23:59:58");
    EXPECT_DOUBLE_EQ(platformSecondsOfDay(), 86398.25);
    platformEnterGraphics();
    platformEnterText();
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));

    resetBackendHooks();
    platformEnterGraphics();
    EXPECT_EQ(switches.size(), 2u);
    EXPECT_EQ(platformDateText().size(), 10u);  // the machine's own date
    double seconds = platformSecondsOfDay();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86401.0);
    resetScreenState();
}

}  // namespace
