// Tests of the text entry field: the keys it takes, the ones it ignores, and what it leaves on the screen.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/text_field.h"
#include "tests/support/game_test_support.h"

namespace {

// The field as the name prompt places it: text cell (35.5, 41), pixel (320, 276).
constexpr float ROW = 35.5f, COLUMN = 41;
constexpr int X = 320, Y = 276;

struct FieldRun {
    std::string text;
    bool ended = false;  // false: the keys ran out while the field still waited
};

// Runs the field with `start` over a black screen and the keys of `script`.
FieldRun runField(const std::string& start, int maxLength, const std::string& script) {
    startGraphicsScript(script);
    FieldRun run{start};
    try {
        enterText(maxLength, ROW, COLUMN, run.text);
        run.ended = true;
    } catch (const PlatformQuit&) {
    }
    return run;
}

TEST(TextField, KeysGiveTheTextAndTheScreen) {
    struct Case {
        const char* start;
        int maxLength;
        const char* keys;
        const char* text;
        bool ended;
        const char* shown;  // the first cells of the field afterwards
    };
    const Case cases[] = {
        {"", 23, "", "", false, "_   "},
        {"abc   ", 23, "", "abc", false, "abc_ "},
        {"abc   ", 23, "ENTER", "abc", true, "abc  "},
        {"abc   ", 23, "\"d\" ENTER", "abcd", true, "abcd "},
        {"  ab", 23, "ENTER", "  ab", true, "  ab "},
        {"  ab", 23, "BKSP BKSP BKSP ENTER", " ", true, "     "},
        {"abc", 23, "BKSP", "ab", false, "ab_  "},
        {"Bob", 23, "ESC", "Bob", true, "Bob  "},
        {"", 23, "ESC", "", true, "    "},
        {"", 23, "\"   \" ENTER", "   ", true, "     "},
        {"", 8, "\"123456789\"", "12345678", false, "12345678_ "},
        {"", 8, "\"123456789\" BKSP \"xy\"", "1234567x", false, "1234567x_ "},
        {"ab", 23, "UP DOWN LEFT RIGHT F1 DEL HOME TAB CHR(0) CHR(1) CHR(10) CHR(127) ENTER", "ab", true, "ab  "},
        {"Zo", 23, "CHR(137) CHR(128) CHR(200) CHR(255) ENTER", "Zo\x89\x80\xC8\xFF", true, "Zo"},
        {"", 23, "\"A ~!\" ENTER", "A ~!", true, "A ~! "},
    };
    for (const Case& c : cases) {
        FieldRun run = runField(c.start, c.maxLength, c.keys);
        std::string what = std::string("start \"") + c.start + "\", keys " + c.keys;
        EXPECT_EQ(run.text, c.text) << what;
        EXPECT_EQ(run.ended, c.ended) << what;
        std::string shown = c.shown;
        EXPECT_EQ(screenText(X, Y, static_cast<int>(shown.size())), shown) << what;
        EXPECT_TRUE(colouredAt(X, Y, static_cast<int>(shown.size()), 15, 7, 8)) << what;
    }
}

// BACKSPACE on an empty field draws nothing: a mark beside the cursor stays.
TEST(TextField, BackspaceOnAnEmptyFieldDrawsNothing) {
    auto markedRun = [](const char* keys) {
        startGraphicsScript(keys);
        drawFontText("ZZZ", ROW, COLUMN + 1, 15, 15, 15);
        std::string text;
        try {
            enterText(23, ROW, COLUMN, text);
        } catch (const PlatformQuit&) {
        }
        return screenState().surface.pixels;
    };
    EXPECT_TRUE(markedRun("") == markedRun("BKSP BKSP"));
}

std::vector<std::string> textsAtWaits;

void noteFieldAtWait() {
    const HeadlessTextField& field = headlessTextField();
    textsAtWaits.push_back(field.waiting ? field.text : "(not waiting)");
}

// The field tells the platform at each key wait what it holds, and that it is
// done however the entry ends: ENTER, ESC, or the keys running out.
TEST(TextField, TellsThePlatformItWaitsAndWhenItIsDone) {
    struct Case {
        const char* start;
        const char* keys;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"abc  ", "\"d\" BKSP BKSP ENTER", {"abc", "abcd", "abc", "ab"}},
        {"", "\"x\" ESC", {"", "x"}},
        {"", "\"x\"", {"", "x"}},
        {"12", "\"3456\" ENTER", {"12", "123", "1234", "1234", "1234"}},
    };
    for (const Case& c : cases) {
        textsAtWaits.clear();
        HeadlessSetup setup;
        setup.beforeEachWait = noteFieldAtWait;
        startGraphicsScript(c.keys, std::move(setup));
        std::string text = c.start;
        try {
            enterText(4, ROW, COLUMN, text);
        } catch (const PlatformQuit&) {
        }
        EXPECT_EQ(textsAtWaits, c.texts) << c.keys;
        EXPECT_FALSE(headlessTextField().waiting) << c.keys;
        EXPECT_EQ(headlessTextField().entries, 1) << c.keys;
    }
}

}  // namespace
