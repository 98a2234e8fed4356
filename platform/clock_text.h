// The date and time texts of the platform seam, and the machine's local clock for the backends that use it.
#pragma once

#include <ctime>
#include <string>

// "mm-dd-yyyy".
std::string dateTextOf(const std::tm& tm);

// "hh:mm:ss".
std::string timeTextOf(const std::tm& tm);

// The local time now, and the seconds since local midnight with their fraction
// (for the window and the page; the headless platform keeps a clock of its own).
std::tm localTimeNow();
double localSecondsOfDay();
