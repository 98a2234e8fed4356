// The page's key map: the browser's key names as the keys of the PC's key table, ALT with a letter, typed characters.
#include "platform/web/web_keys.h"

#include <array>
#include <cstring>

#include "platform/characters/code_page_437.h"
#include "platform/keys/pc_keys.h"

namespace {

// The browser's names of the keys of the PC's key table (platform/keys/pc_keys.h);
// the keypad's ENTER is told apart by its place on the keyboard.
struct WebKeyRow {
    const char* name;
    PcKey key;
};

const std::array<WebKeyRow, 24> WEB_KEYS = {{
    {"ArrowUp", PcKey::UP},        {"ArrowDown", PcKey::DOWN},       {"ArrowLeft", PcKey::LEFT},
    {"ArrowRight", PcKey::RIGHT},  {"Home", PcKey::HOME},            {"End", PcKey::END},
    {"PageUp", PcKey::PAGE_UP},    {"PageDown", PcKey::PAGE_DOWN},   {"Insert", PcKey::INSERT},
    {"Delete", PcKey::DELETE},     {"F1", PcKey::F1},                {"F2", PcKey::F2},
    {"F3", PcKey::F3},             {"F4", PcKey::F4},                {"F5", PcKey::F5},
    {"F6", PcKey::F6},             {"F7", PcKey::F7},                {"F8", PcKey::F8},
    {"F9", PcKey::F9},             {"F10", PcKey::F10},              {"Enter", PcKey::ENTER},
    {"Escape", PcKey::ESC},        {"Backspace", PcKey::BACKSPACE},  {"Tab", PcKey::TAB},
}};

const WebKeyRow* rowOf(const char* name) {
    for (const WebKeyRow& row : WEB_KEYS) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}

PcKey keypadAware(const EmscriptenKeyboardEvent& press, PcKey key) {
    bool keypad = press.location == DOM_KEY_LOCATION_NUMPAD;
    return key == PcKey::ENTER && keypad ? PcKey::KEYPAD_ENTER : key;
}

// ALT alone, not as part of ALT GR (which some systems give as CTRL and ALT).
bool altAlone(const EmscriptenKeyboardEvent& press) { return press.altKey && !press.ctrlKey && !press.metaKey; }

// A key that types one character code page 437 has among its printable ones,
// as that character's code, as the window takes typed text (ë is 137); ALT
// with a letter gives the letter key's own code, as in the window, and CTRL
// with a character gives nothing.
std::string typedCharacter(const EmscriptenKeyboardEvent& press) {
    int code = cp437OfTypedCharacter(press.key);
    if (code < 0) return "";
    char c = static_cast<char>(code);
    if (altAlone(press) && !pcAltLetterCode(c).empty()) return pcAltLetterCode(c);
    if (press.ctrlKey || press.metaKey) return "";
    return std::string(1, c);
}

}  // namespace

std::string webKeyCodeOf(const EmscriptenKeyboardEvent& press) {
    const WebKeyRow* row = rowOf(press.key);
    if (!row) return typedCharacter(press);
    PcModifiers modifiers{press.shiftKey != 0, press.ctrlKey != 0, press.altKey != 0};
    return pcKeyCode(keypadAware(press, row->key), modifiers);
}
