// The table of named keys shared by the script runner, the trace and the window's key map.
#include "platform/key_names.h"

#include <array>

namespace {

// Translates between key words and key codes in both directions by scanning one table from the
// top, with codeOf building each row's code for the comparison or the result. Codes outside the
// table get a printable spelling instead of a word.
struct NamedKey {
    const char* name;
    bool extended;   // a zero character, then `code` as the scan-code character
    char code;
};

const std::array<NamedKey, 26> NAMED_KEYS = {{
    {"UP", true, 'H'},      {"DOWN", true, 'P'},    {"LEFT", true, 'K'},     {"RIGHT", true, 'M'},
    {"HOME", true, 'G'},    {"END", true, 'O'},     {"PGUP", true, 'I'},     {"PGDN", true, 'Q'},
    {"INS", true, 'R'},     {"DEL", true, 'S'},     {"F1", true, ';'},       {"F2", true, '<'},
    {"F3", true, '='},      {"F4", true, '>'},      {"F5", true, '?'},       {"F6", true, '@'},
    {"F7", true, 'A'},      {"F8", true, 'B'},      {"F9", true, 'C'},       {"F10", true, 'D'},
    {"F11", true, '\x85'},  {"F12", true, '\x86'},  {"ENTER", false, '\r'},  {"ESC", false, '\x1b'},
    {"BKSP", false, '\b'},  {"TAB", false, '\t'},
}};

std::string codeOf(const NamedKey& key) {
    return key.extended ? extendedKey(key.code) : std::string(1, key.code);
}

}  // namespace

// The zero needs the count-and-character constructor: a "\0" literal would convert to an empty
// string and drop the prefix.
std::string extendedKey(char scanCode) {
    return std::string(1, '\0') + scanCode;
}

std::string keyCodeForName(std::string_view name) {
    for (const NamedKey& key : NAMED_KEYS) {
        // The match is exact, case included, so "up" falls through to the empty result.
        if (name == key.name) return codeOf(key);
    }
    return "";
}

std::string keyNameForCode(const std::string& code) {
    for (const NamedKey& key : NAMED_KEYS) {
        // Named keys are tried first, so '\r' gives ENTER and not CHR(13).
        if (code == codeOf(key)) return key.name;
    }
    if (code.size() == 1) {
        // Unsigned keeps codes above 127 positive: byte 0xE9 gives CHR(233).
        unsigned char c = static_cast<unsigned char>(code[0]);
        if (c == '"' || c == '\\') return std::string("\"\\") + code + "\"";
        if (c >= 32 && c <= 126) return "\"" + code + "\"";
        return "CHR(" + std::to_string(c) + ")";
    }
    if (code.size() == 2) return "CHR(0) CHR(" + std::to_string(static_cast<unsigned char>(code[1])) + ")";
    // Reached by an empty code or one longer than two characters.
    return "?";
}
