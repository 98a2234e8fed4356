// The names Windows cannot keep a plain file under: the devices' names and the characters it refuses.
#include "platform/files/windows_names.h"

#include <algorithm>
#include <string>

namespace {

// The characters no name of a file may hold on Windows, besides the bytes below 32.
constexpr std::string_view REFUSED_CHARACTERS = "<>:\"/\\|?*";

// The devices every folder has, in capitals; a digit follows COM and LPT (or ¹, ² or ³ in UTF-8).
constexpr std::string_view DEVICES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr std::string_view NUMBERED_DEVICES[] = {"COM", "LPT"};
constexpr std::string_view SUPERSCRIPT_DIGITS[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

std::string inCapitals(std::string_view text) {
    std::string capitals(text);
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return capitals;
}

bool isNumberedDevice(const std::string& stem) {
    for (std::string_view device : NUMBERED_DEVICES) {
        if (stem.size() <= device.size() || stem.compare(0, device.size(), device) != 0) continue;
        std::string_view number = std::string_view(stem).substr(device.size());
        if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
        if (std::find(std::begin(SUPERSCRIPT_DIGITS), std::end(SUPERSCRIPT_DIGITS), number) !=
            std::end(SUPERSCRIPT_DIGITS)) {
            return true;
        }
    }
    return false;
}

// The name up to its first dot, without the blanks before that dot, is a device's.
bool isDeviceName(std::string_view fileName) {
    std::string stem = inCapitals(fileName.substr(0, fileName.find('.')));
    stem.erase(stem.find_last_not_of(' ') + 1);
    return std::find(std::begin(DEVICES), std::end(DEVICES), stem) != std::end(DEVICES) || isNumberedDevice(stem);
}

bool holdsRefusedCharacter(std::string_view fileName) {
    return std::any_of(fileName.begin(), fileName.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || REFUSED_CHARACTERS.find(c) != std::string_view::npos;
    });
}

}  // namespace

bool windowsHoldsFileName(std::string_view fileName) {
    if (fileName.empty() || fileName.back() == '.' || fileName.back() == ' ') return false;
    return !holdsRefusedCharacter(fileName) && !isDeviceName(fileName);
}
