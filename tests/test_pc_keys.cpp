// The PC's key table that the window and the page share: codes alone and with SHIFT, CTRL and ALT.
#include <gtest/gtest.h>

#include "platform/keys/key_names.h"
#include "platform/keys/pc_keys.h"

namespace {

// The expected code depends on key and modifiers together: SHIFT turns F1 from ';' into '\x54' and
// TAB from a plain "\t" into an extended code, while CTRL turns ENTER's "\r" into "\n". DELETE
// with all three held settles which modifier wins: its code is the one for ALT.
TEST(PcKeys, CodesAloneAndWithModifiers) {
    struct Case { PcKey key; PcModifiers modifiers; std::string code; };
    // The braces run SHIFT, CTRL, ALT, so a new set must keep that order.
    const PcModifiers none, shift{true, false, false}, ctrl{false, true, false}, alt{false, false, true};
    const PcModifiers all{true, true, true};
    const Case cases[] = {
        {PcKey::UP, none, extendedKey('H')},          {PcKey::DOWN, shift, extendedKey('P')},
        {PcKey::LEFT, ctrl, extendedKey('\x73')},     {PcKey::RIGHT, alt, extendedKey('\x9D')},
        {PcKey::F1, none, extendedKey(';')},          {PcKey::F1, shift, extendedKey('\x54')},
        {PcKey::F10, alt, extendedKey('\x71')},       {PcKey::ENTER, none, "\r"},
        {PcKey::ENTER, ctrl, "\n"},                   {PcKey::KEYPAD_ENTER, alt, extendedKey('\xA6')},
        {PcKey::ENTER, alt, extendedKey('\x1C')},     {PcKey::ESC, shift, "\x1b"},
        {PcKey::BACKSPACE, none, "\b"},               {PcKey::BACKSPACE, ctrl, "\x7f"},
        {PcKey::TAB, none, "\t"},                     {PcKey::TAB, shift, extendedKey('\x0F')},
        {PcKey::DELETE, all, extendedKey('\xA3')},    {PcKey::PAGE_DOWN, ctrl, extendedKey('\x76')},
        {PcKey::F11, none, extendedKey('\x85')},      {PcKey::F12, alt, extendedKey('\x8C')},
    };
    for (const Case& c : cases) {
        // A failure names the expected key, since the codes themselves hold control bytes that
        // print badly.
        EXPECT_EQ(pcKeyCode(c.key, c.modifiers), c.code) << keyNameForCode(c.code);
    }
}

// Scan codes follow the rows of the keyboard, not the alphabet, so Q is 16 and A is 30; either
// case of a letter is accepted.
TEST(PcKeys, AltWithALetterGivesTheLetterKeysScanCode) {
    EXPECT_EQ(pcAltLetterCode('a'), extendedKey(30));
    EXPECT_EQ(pcAltLetterCode('Q'), extendedKey(16));
    EXPECT_EQ(pcAltLetterCode('z'), extendedKey(44));
    // '@' and '[' stand right beside 'A' and 'Z' in ASCII, '`' and '{' beside 'a' and 'z', so a
    // range check off by one fails here.
    for (char other : {'1', ' ', '@', '[', '`', '{'}) EXPECT_EQ(pcAltLetterCode(other), "") << other;
}

}  // namespace
