// Tests of the window's key translation, SDL key and modifiers to key code, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"

namespace {

// The key code is two bytes, a zero and then the scan code, so ext(0x48) is 00 48. The zero is
// built with a count because a "\0" literal would convert to an empty string and be lost.
std::string ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    // Empty when the press itself gives no key code, as for a plain letter, which arrives as text.
    std::string code;
    // Set in the rows where Alt with a letter already gives a code, so that the same press does
    // not also type its letter.
    bool hidesText;
};

TEST(SdlKeys, KeyAndModifiersGiveThePcKeyCode) {
    const std::vector<KeyCase> cases = {
        {SDLK_UP, KMOD_NONE, ext(0x48), false},
        {SDLK_UP, KMOD_LSHIFT, ext(0x48), false},
        {SDLK_UP, KMOD_LCTRL, ext(0x8D), false},
        {SDLK_UP, KMOD_LALT, ext(0x98), false},
        {SDLK_KP_8, KMOD_NONE, ext(0x48), false},  // NUM LOCK off: a cursor key
        {SDLK_KP_8, KMOD_NUM, "", false},          // NUM LOCK on: the digit comes as text
        {SDLK_F1, KMOD_NONE, ext(0x3B), false},
        {SDLK_F1, KMOD_RSHIFT, ext(0x54), false},
        {SDLK_RETURN, KMOD_NONE, "\r", false},
        {SDLK_RETURN, KMOD_LCTRL, "\n", false},
        {SDLK_KP_ENTER, KMOD_NONE, "\r", false},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b", false},
        {SDLK_BACKSPACE, KMOD_NONE, "\b", false},
        {SDLK_TAB, KMOD_NONE, "\t", false},
        {SDLK_TAB, KMOD_LSHIFT, ext(0x0F), false},
        {SDLK_q, KMOD_NONE, "", false},  // a letter comes as text
        {SDLK_q, KMOD_LALT, ext(16), true},
        {SDLK_a, KMOD_LALT, ext(30), true},
        {SDLK_z, KMOD_LALT, ext(44), true},
        {SDLK_m, KMOD_RALT, ext(50), true},
        {SDLK_p, KMOD_LALT | KMOD_LSHIFT, ext(25), true},
        {SDLK_l, KMOD_LALT | KMOD_NUM | KMOD_CAPS, ext(38), true},
        {SDLK_q, KMOD_LALT | KMOD_LCTRL, "", false},  // ALT GR on some systems: its text is the key
        {SDLK_q, KMOD_MODE, "", false},
        {SDLK_1, KMOD_LALT, "", false},
        {SDLK_F13, KMOD_NONE, "", false},
    };
    for (const KeyCase& c : cases) {
        // Names the failing row, for example "Q with modifiers 256" for Q with left Alt.
        std::string where = std::string(SDL_GetKeyName(c.key)) + " with modifiers " + std::to_string(c.mod);
        EXPECT_EQ(keyCodeOfPress(c.key, c.mod), c.code) << where;
        // Checked apart from the code, since an empty code does not mean hidden text: Q with Alt
        // and Ctrl gives no code, yet its text must come through.
        EXPECT_EQ(pressHidesItsText(c.key, c.mod), c.hidesText) << where;
    }
}

// Enter is the window's only together with Alt; alone it must stay NONE, because the table above
// expects "\r" from it. Alt+Q likewise belongs to the program, as ext(16).
TEST(SdlKeys, TheWindowKeepsItsOwnKeys) {
    EXPECT_EQ(windowKeyOf(SDLK_F11, KMOD_NONE), WindowKey::TOGGLE_FULLSCREEN);
    EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_LALT), WindowKey::TOGGLE_FULLSCREEN);
    EXPECT_EQ(windowKeyOf(SDLK_KP_ENTER, KMOD_RALT), WindowKey::TOGGLE_FULLSCREEN);
    EXPECT_EQ(windowKeyOf(SDLK_F12, KMOD_NONE), WindowKey::SCREENSHOT);
    EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_NONE), WindowKey::NONE);
    EXPECT_EQ(windowKeyOf(SDLK_q, KMOD_LALT), WindowKey::NONE);
}

TEST(SdlKeys, TextGivesOneKeyPerPrintableCharacterOfCodePage437) {
    using Codes = std::vector<std::string>;
    struct TextCase {
        const char* what;
        const char* utf8;
        Codes codes;
    };
    // Bad bytes must not take their neighbours with them: in the cut sequence C3 is dropped but
    // the x after it stays. C0 AF, an overlong "/", must not become a slash, and a lone AB is
    // dropped although AB is also the code of a half.
    const TextCase cases[] = {
        {"ASCII", "aZ ~", {"a", "Z", " ", "~"}},
        {"Zo\u00EB: e with diaeresis is 137", "Zo\xC3\xAB", {"Z", "o", "\x89"}},
        {"e acute, sharp s, n tilde", "\xC3\xA9\xC3\x9F\xC3\xB1", {"\x82", "\xE1", "\xA4"}},
        {"a half, a full block, a no-break space", "\xC2\xBD\xE2\x96\x88\xC2\xA0", {"\xAB", "\xDB", "\xFF"}},
        {"the euro and a CJK letter are not in it", "\xE2\x82\xAC\xE6\x97\xA5x", {"x"}},
        {"an emoji (four bytes) is not either", "\xF0\x9F\x98\x80x", {"x"}},
        {"the glyphs of the control codes and of 127 type nothing", "\xE2\x98\xBA\xE2\x8C\x82x", {"x"}},
        {"control characters type nothing", "\t\x7Fx", {"x"}},
        {"a cut sequence, an overlong one and a stray byte are dropped", "\xC3x\xC0\xAFy\xABz", {"x", "y", "z"}},
        {"nothing", "", {}},
    };
    // Comparing whole lists checks the order and number of the keys too.
    for (const TextCase& c : cases) EXPECT_EQ(keyCodesOfText(c.utf8), c.codes) << c.what;
}

}  // namespace
