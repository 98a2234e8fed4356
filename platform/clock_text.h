// The date and time texts of the platform seam, from a broken-down time.
#pragma once

#include <ctime>
#include <string>

// "mm-dd-yyyy".
std::string dateTextOf(const std::tm& tm);

// "hh:mm:ss".
std::string timeTextOf(const std::tm& tm);
