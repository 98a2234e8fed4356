// The PC's keys that type no character, one table for every backend and the program: script word and codes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Keys typed ahead are kept up to this many, as in a PC's keyboard buffer; keys past it are lost.
constexpr std::size_t PC_TYPE_AHEAD_KEYS = 15;

// The keys of the table; each backend names its own keys as these.
// clang-format off
enum class PcKey {
    UP, DOWN, LEFT, RIGHT, HOME, END, PAGE_UP, PAGE_DOWN, INSERT, DELETE,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    ENTER, KEYPAD_ENTER, ESC, BACKSPACE, TAB,
};
// clang-format on

constexpr int PC_EXTENDED = 0x100;  // marks a scan code: the key code is a zero, then that character

// An extended key of that scan code.
constexpr int pcExt(int scanCode) {
    return PC_EXTENDED | scanCode;
}

// The key code of an extended key: a zero character and its scan-code character.
std::string extendedKey(char scanCode);

// The window's and the page's own key: full screen on and off. The game has no use for it.
constexpr PcKey FULL_SCREEN_KEY = PcKey::F11;
// The window's own key: a picture of the screen into the pictures' folder. The game has no use for it.
constexpr PcKey PICTURE_KEY = PcKey::F12;

// One key: its word in scripts and traces, and what it gives alone, with SHIFT,
// with CTRL and with ALT, as on a PC.
struct PcKeyRow {
    PcKey key;
    const char* word;  // nullptr: the key is named by another key of the same code
    int plain, shift, ctrl, alt;
};

// One row per key, in the order of PcKey. TAB is a character alone, but
// SHIFT+TAB is an extended key.
inline constexpr std::array<PcKeyRow, 27> PC_KEYS = {{
    {PcKey::UP, "UP", pcExt(0x48), pcExt(0x48), pcExt(0x8D), pcExt(0x98)},
    {PcKey::DOWN, "DOWN", pcExt(0x50), pcExt(0x50), pcExt(0x91), pcExt(0xA0)},
    {PcKey::LEFT, "LEFT", pcExt(0x4B), pcExt(0x4B), pcExt(0x73), pcExt(0x9B)},
    {PcKey::RIGHT, "RIGHT", pcExt(0x4D), pcExt(0x4D), pcExt(0x74), pcExt(0x9D)},
    {PcKey::HOME, "HOME", pcExt(0x47), pcExt(0x47), pcExt(0x77), pcExt(0x97)},
    {PcKey::END, "END", pcExt(0x4F), pcExt(0x4F), pcExt(0x75), pcExt(0x9F)},
    {PcKey::PAGE_UP, "PGUP", pcExt(0x49), pcExt(0x49), pcExt(0x84), pcExt(0x99)},
    {PcKey::PAGE_DOWN, "PGDN", pcExt(0x51), pcExt(0x51), pcExt(0x76), pcExt(0xA1)},
    {PcKey::INSERT, "INS", pcExt(0x52), pcExt(0x52), pcExt(0x92), pcExt(0xA2)},
    {PcKey::DELETE, "DEL", pcExt(0x53), pcExt(0x53), pcExt(0x93), pcExt(0xA3)},
    {PcKey::F1, "F1", pcExt(0x3B), pcExt(0x54), pcExt(0x5E), pcExt(0x68)},
    {PcKey::F2, "F2", pcExt(0x3C), pcExt(0x55), pcExt(0x5F), pcExt(0x69)},
    {PcKey::F3, "F3", pcExt(0x3D), pcExt(0x56), pcExt(0x60), pcExt(0x6A)},
    {PcKey::F4, "F4", pcExt(0x3E), pcExt(0x57), pcExt(0x61), pcExt(0x6B)},
    {PcKey::F5, "F5", pcExt(0x3F), pcExt(0x58), pcExt(0x62), pcExt(0x6C)},
    {PcKey::F6, "F6", pcExt(0x40), pcExt(0x59), pcExt(0x63), pcExt(0x6D)},
    {PcKey::F7, "F7", pcExt(0x41), pcExt(0x5A), pcExt(0x64), pcExt(0x6E)},
    {PcKey::F8, "F8", pcExt(0x42), pcExt(0x5B), pcExt(0x65), pcExt(0x6F)},
    {PcKey::F9, "F9", pcExt(0x43), pcExt(0x5C), pcExt(0x66), pcExt(0x70)},
    {PcKey::F10, "F10", pcExt(0x44), pcExt(0x5D), pcExt(0x67), pcExt(0x71)},
    {PcKey::F11, "F11", pcExt(0x85), pcExt(0x87), pcExt(0x89), pcExt(0x8B)},
    {PcKey::F12, "F12", pcExt(0x86), pcExt(0x88), pcExt(0x8A), pcExt(0x8C)},
    {PcKey::ENTER, "ENTER", '\r', '\r', '\n', pcExt(0x1C)},
    {PcKey::KEYPAD_ENTER, nullptr, '\r', '\r', '\n', pcExt(0xA6)},
    {PcKey::ESC, "ESC", 0x1B, 0x1B, 0x1B, pcExt(0x01)},
    {PcKey::BACKSPACE, "BKSP", '\b', '\b', 0x7F, pcExt(0x0E)},
    {PcKey::TAB, "TAB", '\t', pcExt(0x0F), pcExt(0x94), pcExt(0xA5)},
}};

constexpr bool rowsInKeyOrder() {
    for (std::size_t i = 0; i < PC_KEYS.size(); ++i) {
        if (static_cast<std::size_t>(PC_KEYS[i].key) != i) return false;
    }
    return PC_KEYS.size() == static_cast<std::size_t>(PcKey::TAB) + 1;
}
static_assert(rowsInKeyOrder(), "one row per key, in the order of PcKey");

constexpr const PcKeyRow& pcKeyRow(PcKey key) {
    return PC_KEYS[static_cast<std::size_t>(key)];
}

struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The key code of the key with the modifiers held, as a PC's keyboard gives
// it: ALT counts before CTRL, CTRL before SHIFT.
std::string pcKeyCode(PcKey key, PcModifiers modifiers);

// The key code of the key alone.
std::string pcKeyCode(PcKey key);

// The key whose code alone is `code`, the first in the table; nothing for another code.
std::optional<PcKey> pcKeyOfCode(const std::string& code);

// The key of a script word ("UP", "PGDN", "F1"); nothing for another word.
std::optional<PcKey> pcKeyOfWord(std::string_view word);

// The key code of ALT with a letter key, "a" to "z" in either case: a zero and
// the letter key's scan code; "" for any other character.
std::string pcAltLetterCode(char letter);
