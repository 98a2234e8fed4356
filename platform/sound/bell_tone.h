// The bell's tone, the same in the window and in the page: a short, quiet 880 Hz square wave.
#pragma once

constexpr double BELL_HERTZ = 880.0;
constexpr int BELL_MILLISECONDS = 150;
constexpr int BELL_FADE_MILLISECONDS = 5;  // soft edges, no clicks
constexpr double BELL_AMPLITUDE = 2400.0;  // of 32767: quiet
