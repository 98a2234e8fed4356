// Writes counters and figures as the program shows them.
#include "kit/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MOST_DECIMALS = 1074;  // the smallest double's: enough for any value

std::string fixedDigits(double magnitude, int decimals) {
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, magnitude);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, magnitude);
    return text;
}

// The fewest decimals that read back as the same value, in fixed notation.
// (Written with printf rather than to_chars, which the browser build's C++
// library lacks for floating-point numbers.)
std::string plainDigits(double magnitude) {
    for (int decimals = 0;; ++decimals) {
        std::string text = fixedDigits(magnitude, decimals);
        if (std::strtod(text.c_str(), nullptr) == magnitude || decimals >= MOST_DECIMALS) return text;
    }
}

}  // namespace

std::string numberText(double value) {
    if (std::isnan(value)) return " 0";
    return (value < 0 ? "-" : " ") + plainDigits(std::fabs(value));
}

std::string numberTextTrimmed(double value) {
    return numberText(value).substr(value < 0 ? 0 : 1);
}
