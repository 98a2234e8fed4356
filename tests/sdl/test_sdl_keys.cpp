// Tests of the window's key translation, SDL key and modifiers to key code, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"

namespace {

std::string ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    std::string code;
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
        std::string where = std::string(SDL_GetKeyName(c.key)) + " with modifiers " + std::to_string(c.mod);
        EXPECT_EQ(keyCodeOfPress(c.key, c.mod), c.code) << where;
        EXPECT_EQ(pressHidesItsText(c.key, c.mod), c.hidesText) << where;
    }
}

TEST(SdlKeys, TheWindowKeepsItsOwnKeys) {
    EXPECT_EQ(windowKeyOf(SDLK_F11, KMOD_NONE), WindowKey::TOGGLE_FULLSCREEN);
    EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_LALT), WindowKey::TOGGLE_FULLSCREEN);
    EXPECT_EQ(windowKeyOf(SDLK_KP_ENTER, KMOD_RALT), WindowKey::TOGGLE_FULLSCREEN);
    EXPECT_EQ(windowKeyOf(SDLK_F12, KMOD_NONE), WindowKey::SCREENSHOT);
    EXPECT_EQ(windowKeyOf(SDLK_RETURN, KMOD_NONE), WindowKey::NONE);
    EXPECT_EQ(windowKeyOf(SDLK_q, KMOD_LALT), WindowKey::NONE);
}

TEST(SdlKeys, TextGivesOneKeyPerPrintableCharacter) {
    EXPECT_EQ(keyCodesOfText("aZ ~"), (std::vector<std::string>{"a", "Z", " ", "~"}));
    EXPECT_EQ(keyCodesOfText("\xC3\xA9x"), (std::vector<std::string>{"x"}));  // e acute is dropped
    EXPECT_TRUE(keyCodesOfText("").empty());
}

}  // namespace
