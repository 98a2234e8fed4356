// Writes counters and figures as the program shows them.
#include "kit/number_text.h"

#include <charconv>
#include <cmath>

namespace {

std::string plainDigits(double magnitude) {
    char buffer[400];
    std::to_chars_result result = std::floor(magnitude) == magnitude
        ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 0)
        : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string numberText(double value) {
    if (std::isnan(value)) return " 0";
    return (value < 0 ? "-" : " ") + plainDigits(std::fabs(value));
}

std::string numberTextTrimmed(double value) {
    return numberText(value).substr(value < 0 ? 0 : 1);
}
