// Reading the PC key table: key codes alone and with SHIFT, CTRL and ALT, keys by code and by word.
#include "platform/keys/pc_keys.h"

#include <array>

namespace {

// The PC scan codes of the letter keys "a" to "z".
constexpr std::array<int, 26> LETTER_SCAN_CODES = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};

int codeForModifiers(const PcKeyRow& row, PcModifiers modifiers) {
    if (modifiers.alt) return row.alt;
    if (modifiers.ctrl) return row.ctrl;
    if (modifiers.shift) return row.shift;
    return row.plain;
}

std::string keyCodeOf(int code) {
    if (code & PC_EXTENDED) return extendedKey(static_cast<char>(code & 0xFF));
    return std::string(1, static_cast<char>(code));
}

}  // namespace

std::string extendedKey(char scanCode) {
    return std::string(1, '\0') + scanCode;
}

std::string pcKeyCode(PcKey key, PcModifiers modifiers) {
    return keyCodeOf(codeForModifiers(pcKeyRow(key), modifiers));
}

std::string pcKeyCode(PcKey key) {
    return keyCodeOf(pcKeyRow(key).plain);
}

std::optional<PcKey> pcKeyOfCode(const std::string& code) {
    for (const PcKeyRow& row : PC_KEYS) {
        if (keyCodeOf(row.plain) == code) return row.key;
    }
    return std::nullopt;
}

std::optional<PcKey> pcKeyOfWord(std::string_view word) {
    for (const PcKeyRow& row : PC_KEYS) {
        if (row.word && word == row.word) return row.key;
    }
    return std::nullopt;
}

std::string pcAltLetterCode(char letter) {
    char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    if (lower < 'a' || lower > 'z') return "";
    return keyCodeOf(pcExt(LETTER_SCAN_CODES[static_cast<std::size_t>(lower - 'a')]));
}
