// Formats dates and times as the program shows them, and reads the local clock.
#include "platform/clock_text.h"

#include <chrono>
#include <cstdio>

// Formats broken-down times as zero-padded text and reads the system clock as local time.
std::string dateTextOf(const std::tm& tm) {
    char text[40];
    // A tm counts months from 0 and years from 1900: tm_mon 2, tm_mday 5 and tm_year 124 give
    // "03-05-2024".
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
    return text;
}

std::string timeTextOf(const std::tm& tm) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

ClockReading localClockNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t whole = std::chrono::system_clock::to_time_t(now);
    ClockReading reading;
    localtime_r(&whole, &reading.time);
    // Taken from the same reading as the whole second, so the two parts belong together.
    reading.fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return reading;
}
