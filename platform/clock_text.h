// The date and time texts of the platform seam, and the machine's local clock, the backends' default clock.
#pragma once

#include <ctime>
#include <string>

// A reading of a clock: the time of day broken down, and how far into its second.
struct ClockReading {
    std::tm time{};
    double fraction = 0;
};

// "mm-dd-yyyy".
std::string dateTextOf(const std::tm& tm);

// "hh:mm:ss".
std::string timeTextOf(const std::tm& tm);

// The local time now, with the fraction of its second.
ClockReading localClockNow();
