// The key codes a PC gives for the keys that type no character and for ALT with a letter: one table for every backend.
#pragma once

#include <cstddef>
#include <string>

// Keys typed ahead are kept up to this many, as in a PC's keyboard buffer; keys past it are lost.
constexpr std::size_t PC_TYPE_AHEAD_KEYS = 15;

// The keys of the table; each backend names its own keys as these.
enum class PcKey {
    UP, DOWN, LEFT, RIGHT, HOME, END, PAGE_UP, PAGE_DOWN, INSERT, DELETE,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    ENTER, KEYPAD_ENTER, ESC, BACKSPACE, TAB,
};

struct PcModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The key code of the key with the modifiers held, as a PC's keyboard gives
// it: ALT counts before CTRL, CTRL before SHIFT.
std::string pcKeyCode(PcKey key, PcModifiers modifiers);

// The key code of ALT with a letter key, "a" to "z" in either case: a zero and
// the letter key's scan code; "" for any other character.
std::string pcAltLetterCode(char letter);
