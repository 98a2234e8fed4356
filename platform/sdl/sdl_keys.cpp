// The window's key map: SDL keys as the keys of the PC's key table, ALT with a letter, and typed text.
#include "platform/sdl/sdl_keys.h"

#include <array>

#include "platform/characters/code_page_437.h"
#include "platform/keys/pc_keys.h"

namespace {

// The window's keys as the keys of the PC's key table (platform/keys/pc_keys.h).
struct SdlKeyRow {
    SDL_Keycode sdl;
    PcKey key;
};

// clang-format off
const std::array<SdlKeyRow, 27> SDL_KEYS = {{
    {SDLK_UP, PcKey::UP},                 {SDLK_DOWN, PcKey::DOWN},          {SDLK_LEFT, PcKey::LEFT},
    {SDLK_RIGHT, PcKey::RIGHT},           {SDLK_HOME, PcKey::HOME},          {SDLK_END, PcKey::END},
    {SDLK_PAGEUP, PcKey::PAGE_UP},        {SDLK_PAGEDOWN, PcKey::PAGE_DOWN}, {SDLK_INSERT, PcKey::INSERT},
    {SDLK_DELETE, PcKey::DELETE},         {SDLK_F1, PcKey::F1},              {SDLK_F2, PcKey::F2},
    {SDLK_F3, PcKey::F3},                 {SDLK_F4, PcKey::F4},              {SDLK_F5, PcKey::F5},
    {SDLK_F6, PcKey::F6},                 {SDLK_F7, PcKey::F7},              {SDLK_F8, PcKey::F8},
    {SDLK_F9, PcKey::F9},                 {SDLK_F10, PcKey::F10},            {SDLK_F11, PcKey::F11},
    {SDLK_F12, PcKey::F12},               {SDLK_RETURN, PcKey::ENTER},       {SDLK_KP_ENTER, PcKey::KEYPAD_ENTER},
    {SDLK_ESCAPE, PcKey::ESC},            {SDLK_BACKSPACE, PcKey::BACKSPACE}, {SDLK_TAB, PcKey::TAB},
}};
// clang-format on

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

const SdlKeyRow* rowOf(SDL_Keycode key) {
    for (const SdlKeyRow& row : SDL_KEYS) {
        if (row.sdl == key) return &row;
    }
    return nullptr;
}

PcModifiers modifiersOf(Uint16 mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

WindowKey windowKeyOf(SDL_Keycode key, Uint16 mod) {
    const SdlKeyRow* row = rowOf(key);
    if ((row && row->key == FULL_SCREEN_KEY) || (isEnter(key) && (mod & KMOD_ALT))) return WindowKey::TOGGLE_FULLSCREEN;
    if (row && row->key == PICTURE_KEY) return WindowKey::SCREENSHOT;
    return WindowKey::NONE;
}

std::string keyCodeOfPress(SDL_Keycode key, Uint16 mod) {
    if (pressHidesItsText(key, mod)) return pcAltLetterCode(static_cast<char>(key));
    const SdlKeyRow* row = rowOf(cursorKeyOf(key, mod));
    return row ? pcKeyCode(row->key, modifiersOf(mod)) : "";
}

bool pressHidesItsText(SDL_Keycode key, Uint16 mod) { return isLetter(key) && altAlone(mod); }

std::vector<std::string> keyCodesOfText(const char* utf8) {
    std::vector<std::string> codes;
    for (char c : cp437OfTypedText(utf8)) codes.push_back(std::string(1, c));
    return codes;
}
