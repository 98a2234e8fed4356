// Tests of code page 437's table read both ways: each printable character comes back as typed text.
#include <gtest/gtest.h>

#include "platform/characters/code_page_437.h"

namespace {

TEST(CodePage437, EveryPrintableCharacterTypedAsUtf8GivesItsOwnCode) {
    for (int code = 32; code <= 255; ++code) {
        if (code == 127) continue;
        std::string utf8 = cp437ToUtf8(static_cast<std::uint8_t>(code));
        EXPECT_EQ(cp437OfTypedText(utf8.c_str()), std::string(1, static_cast<char>(code))) << "code " << code;
        EXPECT_EQ(cp437OfTypedCharacter(utf8.c_str()), code) << "code " << code;
    }
}

TEST(CodePage437, AKeyNamesOneCharacterOrNone) {
    struct KeyCase {
        const char* key;
        int code;
    };
    const KeyCase cases[] = {
        {"a", 'a'},           {"\xC3\xAB", 137},                // e with diaeresis
        {"\xC3\x9C", 154},                                      // capital U with diaeresis
        {"\xE2\x82\xAC", -1},                                   // the euro is not in it
        {"Dead", -1},                                           // a dead key's name
        {"ab", -1},           {"", -1},          {"\xC3", -1},  // a cut sequence
        {"\x7F", -1},                                           // 127 is no printable character
        {"\xE2\x98\xBA", -1},                                   // a control code's glyph
    };
    for (const KeyCase& c : cases) EXPECT_EQ(cp437OfTypedCharacter(c.key), c.code) << c.key;
}

}  // namespace
