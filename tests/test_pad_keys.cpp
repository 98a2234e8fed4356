// Tests of the gamepad's translation into PC key codes: buttons, repeats, the stick's dead zone, name entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys/key_names.h"
#include "platform/keys/pad_keys.h"

namespace {

std::string names(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : " ") + keyNameForCode(code);
    return text;
}

using B = PadButton;

TEST(PadKeys, EachButtonGivesItsKeyOutsideAndInATextField) {
    struct Case {
        PadButton button;
        const char* outside;
        const char* inField;  // in a field holding "AB"
    };
    const Case cases[] = {
        {B::UP, "UP", "BKSP \"C\""},
        {B::DOWN, "DOWN", "BKSP \"A\""},
        {B::LEFT, "LEFT", "BKSP"},
        {B::RIGHT, "RIGHT", "\"B\""},
        {B::SOUTH, "ENTER", "ENTER"},
        {B::EAST, "ESC", "ESC"},
        {B::WEST, "", ""},
        {B::NORTH, "F1", ""},
        {B::START, "ENTER", "ENTER"},
        {B::BACK, "ESC", "ESC"},
        {B::LEFT_SHOULDER, "\"-\"", ""},
        {B::RIGHT_SHOULDER, "\"+\"", ""},
    };
    for (const Case& c : cases) {
        PadKeys pad;
        EXPECT_EQ(names(padPress(pad, c.button, 0)), c.outside) << static_cast<int>(c.button);
        PadKeys field;
        padTextFieldWaiting(field, "AB", false);
        EXPECT_EQ(names(padPress(field, c.button, 0)), c.inField) << static_cast<int>(c.button);
    }
}

// Held, a direction or a shoulder repeats after 250 ms and then each 33 ms,
// until let go; ENTER and the like do not repeat, and stop any repeat.
TEST(PadKeys, HeldKeysRepeatAtTheKeyboardsRate) {
    PadKeys pad;
    EXPECT_EQ(names(padPress(pad, B::RIGHT, 1000)), "RIGHT");
    EXPECT_EQ(padNextRepeatMs(pad), 1250u);
    EXPECT_EQ(names(padRepeat(pad, 1249)), "");
    EXPECT_EQ(names(padRepeat(pad, 1250)), "RIGHT");
    EXPECT_EQ(names(padRepeat(pad, 1282)), "");
    EXPECT_EQ(names(padRepeat(pad, 1283)), "RIGHT");
    EXPECT_EQ(names(padRepeat(pad, 5000)), "RIGHT");  // a busy program gets one key, not a burst
    EXPECT_EQ(padNextRepeatMs(pad), 5033u);
    padRelease(pad, B::RIGHT);
    EXPECT_FALSE(padNextRepeatMs(pad));
    EXPECT_EQ(names(padRepeat(pad, 9000)), "");

    padPress(pad, B::RIGHT_SHOULDER, 0);
    EXPECT_EQ(names(padRepeat(pad, 250)), "\"+\"");
    EXPECT_EQ(names(padPress(pad, B::SOUTH, 260)), "ENTER");
    EXPECT_FALSE(padNextRepeatMs(pad));
    padPress(pad, B::DOWN, 300);
    padReleaseAll(pad);  // the pad pulled out
    EXPECT_FALSE(padNextRepeatMs(pad));
}

// The stick points past its dead zone along its further axis, keeps pointing
// until it falls back under the release zone, and repeats like the d-pad.
TEST(PadKeys, TheStickPointsPastItsDeadZone) {
    struct Move {
        bool vertical;
        int value;
        const char* keys;
    };
    // clang-format off
    const std::vector<Move> moves = {
        {false, 15000, ""},        // within the dead zone
        {false, 20000, "RIGHT"},   // past it
        {false, 30000, ""},        // further the same way
        {false, 12000, ""},        // back, but not under the release zone
        {false, 9000, ""},         // let go
        {false, 12000, ""},        // not yet past the dead zone again
        {true, -20000, "UP"},
        {false, -25000, "LEFT"},   // the further axis wins
        {false, 0, "UP"},
        {true, 0, ""},
        {true, 32767, "DOWN"},
    };
    // clang-format on
    PadKeys pad;
    for (const Move& move : moves) {
        EXPECT_EQ(names(padStickAxis(pad, move.vertical, move.value, 0)), move.keys)
            << (move.vertical ? "y " : "x ") << move.value;
    }
    EXPECT_EQ(names(padRepeat(pad, 250)), "DOWN");
    padPress(pad, B::DOWN, 260);  // the d-pad the same way
    padStickAxis(pad, true, 0, 270);
    EXPECT_EQ(names(padRepeat(pad, 510)), "DOWN");  // the d-pad still holds it
    padRelease(pad, B::DOWN);
    EXPECT_FALSE(padNextRepeatMs(pad));
}

// Name entry: up and down step the last character through blank, A-Z, 0-9 and
// the other printable characters; right copies it; left takes it away. The pad
// keeps its own account while the field has keys still to take.
TEST(PadKeys, NameEntryStepsTheLastCharacter) {
    struct Case {
        const char* text;
        std::vector<PadButton> presses;
        const char* keys;
    };
    const Case cases[] = {
        {"", {B::UP}, "\"A\""},
        {"", {B::DOWN}, "\"~\""},
        {"", {B::RIGHT}, "\"A\""},
        {"", {B::LEFT}, "BKSP"},
        {"Z", {B::UP}, "BKSP \"0\""},
        {"9", {B::UP}, "BKSP \"!\""},
        {"~", {B::UP}, "BKSP \" \""},
        {" ", {B::DOWN}, "BKSP \"~\""},
        {"A", {B::DOWN}, "BKSP \" \""},
        {"a", {B::UP}, "BKSP \"b\""},
        {"JO", {B::UP, B::UP, B::RIGHT, B::DOWN}, "BKSP \"P\" BKSP \"Q\" \"Q\" BKSP \"P\""},
        {"AB", {B::LEFT, B::UP}, "BKSP BKSP \"B\""},
        {"AB", {B::LEFT, B::LEFT, B::UP}, "BKSP BKSP \"A\""},
    };
    for (const Case& c : cases) {
        PadKeys pad;
        padTextFieldWaiting(pad, c.text, false);
        std::vector<std::string> keys;
        for (PadButton button : c.presses) {
            for (const std::string& key : padPress(pad, button, 0)) keys.push_back(key);
            padTextFieldWaiting(pad, "not yet taken", true);
        }
        EXPECT_EQ(names(keys), c.keys) << c.text;
    }
    EXPECT_EQ(padCharacterCycle().size(), 95u);
    EXPECT_EQ(padCharacterCycle().substr(0, 38), " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!");
}

// Once the field has taken every key its word counts, and the field's end
// gives the buttons their meaning outside it again.
TEST(PadKeys, TheFieldsOwnTextCountsOnceItsKeysAreTaken) {
    PadKeys pad;
    padTextFieldWaiting(pad, "AB", false);
    padPress(pad, B::UP, 0);
    padTextFieldWaiting(pad, "A", true);
    padTextFieldWaiting(pad, "XY", false);  // a key typed meanwhile
    EXPECT_EQ(names(padPress(pad, B::UP, 0)), "BKSP \"Z\"");
    padTextFieldDone(pad);
    EXPECT_EQ(names(padPress(pad, B::UP, 0)), "UP");
    EXPECT_EQ(names(padPress(pad, B::RIGHT_SHOULDER, 0)), "\"+\"");
}

}  // namespace
