// Numbers shown as text: a leading blank for 0 and more, a minus sign below.
#pragma once

#include <string>

// " 10", " 0", "-1": the plain whole number, never in exponent form.
std::string numberText(double value);

// The number text without its leading blank: "10", "0", "-1".
std::string numberTextTrimmed(double value);
