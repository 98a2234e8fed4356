// Turns the shown screen into 32-bit ARGB pixels for the window's frame texture.
#pragma once

#include <cstdint>

constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 480;

// Fills a 640 x 480 ARGB8888 frame whose rows are `pitchBytes` apart; the text
// screen's 640 x 400 image sits in the middle between black bars.
void fillFrame(std::uint32_t* pixels, int pitchBytes);
