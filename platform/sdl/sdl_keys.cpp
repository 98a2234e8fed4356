// The key map: SDL keys to PC key codes (a character, or a zero and a scan code), as data tables.
#include "platform/sdl/sdl_keys.h"

#include <array>

#include "platform/key_names.h"

namespace {

constexpr int EXTENDED = 0x100;  // marks a scan code: the key code is a zero, then that character

constexpr int ext(int scanCode) { return EXTENDED | scanCode; }

// What a key gives alone, with SHIFT, with CTRL and with ALT, as on a PC.
struct KeyRow {
    SDL_Keycode key;
    int plain;
    int shift;
    int ctrl;
    int alt;
};

const std::array<KeyRow, 24> KEY_TABLE = {{
    {SDLK_UP, ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
    {SDLK_DOWN, ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
    {SDLK_LEFT, ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
    {SDLK_RIGHT, ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
    {SDLK_HOME, ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
    {SDLK_END, ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
    {SDLK_PAGEUP, ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
    {SDLK_PAGEDOWN, ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
    {SDLK_INSERT, ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
    {SDLK_DELETE, ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
    {SDLK_F1, ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},
    {SDLK_F2, ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},
    {SDLK_F3, ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
    {SDLK_F4, ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)},
    {SDLK_F5, ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
    {SDLK_F6, ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},
    {SDLK_F7, ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
    {SDLK_F8, ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},
    {SDLK_F9, ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
    {SDLK_F10, ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},
    {SDLK_RETURN, '\r', '\r', '\n', ext(0x1C)},
    {SDLK_KP_ENTER, '\r', '\r', '\n', ext(0xA6)},
    {SDLK_ESCAPE, 0x1B, 0x1B, 0x1B, ext(0x01)},
    {SDLK_BACKSPACE, '\b', '\b', 0x7F, ext(0x0E)},
}};

// TAB is apart only because SHIFT+TAB is an extended key while TAB is a character.
const KeyRow TAB_ROW = {SDLK_TAB, '\t', ext(0x0F), ext(0x94), ext(0xA5)};

// The PC scan codes of the letter keys "a" to "z"; ALT with a letter gives a zero and its scan code.
constexpr std::array<int, 26> LETTER_SCAN_CODES = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};

// With NUM LOCK off the keypad is a second set of cursor keys; with it on it types digits.
struct KeypadRow {
    SDL_Keycode keypad;
    SDL_Keycode cursor;
};

const std::array<KeypadRow, 10> KEYPAD_TABLE = {{
    {SDLK_KP_8, SDLK_UP},     {SDLK_KP_2, SDLK_DOWN},     {SDLK_KP_4, SDLK_LEFT},   {SDLK_KP_6, SDLK_RIGHT},
    {SDLK_KP_7, SDLK_HOME},   {SDLK_KP_1, SDLK_END},      {SDLK_KP_9, SDLK_PAGEUP}, {SDLK_KP_3, SDLK_PAGEDOWN},
    {SDLK_KP_0, SDLK_INSERT}, {SDLK_KP_PERIOD, SDLK_DELETE},
}};

SDL_Keycode cursorKeyOf(SDL_Keycode key, Uint16 mod) {
    if (mod & KMOD_NUM) return key;
    for (const KeypadRow& row : KEYPAD_TABLE) {
        if (row.keypad == key) return row.cursor;
    }
    return key;
}

bool isLetter(SDL_Keycode key) { return key >= SDLK_a && key <= SDLK_z; }

// ALT alone, not as part of ALT GR (which some systems give as CTRL and ALT) typing a character.
bool altAlone(Uint16 mod) { return (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_MODE)); }

const KeyRow* rowOf(SDL_Keycode key) {
    if (key == TAB_ROW.key) return &TAB_ROW;
    for (const KeyRow& row : KEY_TABLE) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

int codeForModifiers(const KeyRow& row, Uint16 mod) {
    if (mod & KMOD_ALT) return row.alt;
    if (mod & KMOD_CTRL) return row.ctrl;
    if (mod & KMOD_SHIFT) return row.shift;
    return row.plain;
}

std::string keyCodeOf(int code) {
    if (code & EXTENDED) return extendedKey(static_cast<char>(code & 0xFF));
    return std::string(1, static_cast<char>(code));
}

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

WindowKey windowKeyOf(SDL_Keycode key, Uint16 mod) {
    if (key == SDLK_F11 || (isEnter(key) && (mod & KMOD_ALT))) return WindowKey::TOGGLE_FULLSCREEN;
    if (key == SDLK_F12) return WindowKey::SCREENSHOT;
    return WindowKey::NONE;
}

std::string keyCodeOfPress(SDL_Keycode key, Uint16 mod) {
    if (pressHidesItsText(key, mod)) return keyCodeOf(ext(LETTER_SCAN_CODES[key - SDLK_a]));
    const KeyRow* row = rowOf(cursorKeyOf(key, mod));
    return row ? keyCodeOf(codeForModifiers(*row, mod)) : "";
}

bool pressHidesItsText(SDL_Keycode key, Uint16 mod) { return isLetter(key) && altAlone(mod); }

std::vector<std::string> keyCodesOfText(const char* utf8) {
    std::vector<std::string> codes;
    for (const char* p = utf8; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 32 && c <= 126) codes.push_back(std::string(1, static_cast<char>(c)));
    }
    return codes;
}
