// Tests of code page 437's table: against a table made apart from it, and read both ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/characters/code_page_437.h"

namespace {

constexpr int FIRST_PRINTABLE = 32;
constexpr int PRINTABLE_CODES = 256 - FIRST_PRINTABLE;  // 224
constexpr int HOUSE_CODE = 127;                         // the PC draws a house for it

// Each character's Unicode code point and UTF-8 bytes, from 32 to 255, as Python's cp437 codec
// decodes them: one "code point, hex bytes" line each, made as the test runs.
struct Decoded {
    unsigned long codePoint = 0;
    std::string utf8Hex;
};

std::vector<Decoded> decodedByPython() {
    const char* command =
        "python3 -c 'for b in range(32, 256): c = bytes([b]).decode(\"cp437\"); print(ord(c), c.encode().hex())'";
    std::vector<Decoded> table;
    std::FILE* out = popen(command, "r");
    if (!out) return table;
    unsigned long codePoint = 0;
    char hex[16];
    while (std::fscanf(out, "%lu %15s", &codePoint, hex) == 2) table.push_back({codePoint, hex});
    pclose(out);
    return table;
}

std::string hexOf(const std::string& bytes) {
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// Every printable character against the codec; 127, which the codec decodes as the control
// character DEL, is the house the PC shows (U+2302).
TEST(CodePage437, EveryPrintableCharacterIsTheOneAnIndependentTableGives) {
#if defined(_WIN32)
    GTEST_SKIP() << "the independent table is python3's, a program of the build machine (the codec's table is the same "
                    "on every system)";
#endif
    std::vector<Decoded> python = decodedByPython();
    ASSERT_EQ(python.size(), static_cast<std::size_t>(PRINTABLE_CODES)) << "python3 and its cp437 codec";
    python[HOUSE_CODE - FIRST_PRINTABLE] = {0x2302, "e28c82"};
    for (int code = FIRST_PRINTABLE; code <= 255; ++code) {
        const Decoded& want = python[static_cast<std::size_t>(code - FIRST_PRINTABLE)];
        std::uint8_t character = static_cast<std::uint8_t>(code);
        EXPECT_EQ(static_cast<unsigned long>(cp437ToUnicode(character)), want.codePoint) << "code " << code;
        EXPECT_EQ(hexOf(cp437ToUtf8(character)), want.utf8Hex) << "code " << code;
    }
}

TEST(CodePage437, EveryPrintableCharacterTypedAsUtf8GivesItsOwnCode) {
    for (int code = FIRST_PRINTABLE; code <= 255; ++code) {
        if (code == HOUSE_CODE) continue;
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
