// The date and time texts of the platform seam, and the machine's local clock, the backends' default clock.
#pragma once

#include <ctime>
#include <string>

#include "platform/backend.h"

// "mm-dd-yyyy".
std::string dateTextOf(const std::tm& tm);

// "hh:mm:ss".
std::string timeTextOf(const std::tm& tm);

// The local time now, with the fraction of its second.
ClockReading localClockNow();
