// The PC's key codes of the cursor, function and editing keys alone and with SHIFT, CTRL and ALT, as data.
#include "platform/pc_keys.h"

#include <array>

#include "platform/key_names.h"

namespace {

constexpr int EXTENDED = 0x100;  // marks a scan code: the key code is a zero, then that character

constexpr int ext(int scanCode) { return EXTENDED | scanCode; }

// What a key gives alone, with SHIFT, with CTRL and with ALT, as on a PC.
struct KeyRow {
    PcKey key;
    int plain;
    int shift;
    int ctrl;
    int alt;
};

// One row per key, in the order of PcKey. TAB is a character alone, but
// SHIFT+TAB is an extended key.
constexpr std::array<KeyRow, 25> KEY_TABLE = {{
    {PcKey::UP, ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
    {PcKey::DOWN, ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
    {PcKey::LEFT, ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
    {PcKey::RIGHT, ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
    {PcKey::HOME, ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
    {PcKey::END, ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
    {PcKey::PAGE_UP, ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
    {PcKey::PAGE_DOWN, ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
    {PcKey::INSERT, ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
    {PcKey::DELETE, ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
    {PcKey::F1, ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},
    {PcKey::F2, ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},
    {PcKey::F3, ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
    {PcKey::F4, ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)},
    {PcKey::F5, ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
    {PcKey::F6, ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},
    {PcKey::F7, ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
    {PcKey::F8, ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},
    {PcKey::F9, ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
    {PcKey::F10, ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},
    {PcKey::ENTER, '\r', '\r', '\n', ext(0x1C)},
    {PcKey::KEYPAD_ENTER, '\r', '\r', '\n', ext(0xA6)},
    {PcKey::ESC, 0x1B, 0x1B, 0x1B, ext(0x01)},
    {PcKey::BACKSPACE, '\b', '\b', 0x7F, ext(0x0E)},
    {PcKey::TAB, '\t', ext(0x0F), ext(0x94), ext(0xA5)},
}};

// The PC scan codes of the letter keys "a" to "z".
constexpr std::array<int, 26> LETTER_SCAN_CODES = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};

constexpr bool rowsInKeyOrder() {
    for (std::size_t i = 0; i < KEY_TABLE.size(); ++i) {
        if (static_cast<std::size_t>(KEY_TABLE[i].key) != i) return false;
    }
    return KEY_TABLE.size() == static_cast<std::size_t>(PcKey::TAB) + 1;
}
static_assert(rowsInKeyOrder(), "one row per key, in the order of PcKey");

int codeForModifiers(const KeyRow& row, PcModifiers modifiers) {
    if (modifiers.alt) return row.alt;
    if (modifiers.ctrl) return row.ctrl;
    if (modifiers.shift) return row.shift;
    return row.plain;
}

std::string keyCodeOf(int code) {
    if (code & EXTENDED) return extendedKey(static_cast<char>(code & 0xFF));
    return std::string(1, static_cast<char>(code));
}

}  // namespace

std::string pcKeyCode(PcKey key, PcModifiers modifiers) {
    return keyCodeOf(codeForModifiers(KEY_TABLE[static_cast<std::size_t>(key)], modifiers));
}

std::string pcAltLetterCode(char letter) {
    char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    if (lower < 'a' || lower > 'z') return "";
    return keyCodeOf(ext(LETTER_SCAN_CODES[static_cast<std::size_t>(lower - 'a')]));
}
