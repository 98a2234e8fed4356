// Draws the high-score screen: heading, place labels, the random-coloured frame, column headings and the places.
#include "scores/high_score_screen.h"

#include <array>
#include <string>

#include "kit/keys.h"
#include "kit/number_text.h"
#include "platform/platform.h"
#include "scores/high_score_file.h"
#include "screen/font_text.h"
#include "screen/graphics.h"

namespace {

constexpr float TABLE_TOP_ROW = 14;

struct Caption {
    const char* text;
    float column;
};

constexpr std::array<Caption, 4> COLUMN_HEADINGS = {{{"POINTS", 15}, {"NAME", 34}, {"DATE", 53.5f}, {"TIME", 65}}};

// The frame in squares of 4 x 4 pixels: the left edges (in squares) of the five
// vertical bars and the tops of the three horizontal ones.
constexpr std::array<float, 5> BAR_COLUMNS = {22, 45, 96, 121, 142};
constexpr std::array<float, 3> BAR_ROWS = {30.5f, 34.5f, 116.5f};
constexpr float FRAME_FIRST_COLUMN = 22, FRAME_LAST_COLUMN = 142;
constexpr float FRAME_FIRST_ROW = 30.5f, FRAME_LAST_ROW = 116.5f;

constexpr float SCORE_END_COLUMN = 22.5f;  // the column after a score's last character
constexpr float NAME_COLUMN = 25, DATE_COLUMN = 50.5f, TIME_COLUMN = 63;

ColourSet placeColours(int place) {
    return place == 1 ? FIRST_PLACE_COLOURS : LABEL_COLOURS;
}

float placeRow(int place) {
    return TABLE_TOP_ROW + 4 + place;
}

void drawPlaceLabels() {
    for (int place = 1; place <= HIGHSCORE_ENTRIES; ++place) {
        drawFontText(numberText(place) + ".", placeRow(place), 8, placeColours(place));
    }
}

void drawFrameSquare(float a, float b, int colour) {
    drawBevelBox(4 * a, 4 * b, 4 * a + 3, 4 * b + 3, colour, colour + 8, 8);
}

void drawFrame(int colour) {
    for (float b = FRAME_FIRST_ROW; b <= FRAME_LAST_ROW; ++b) {
        for (float a : BAR_COLUMNS) drawFrameSquare(a, b, colour);
    }
    for (float a = FRAME_FIRST_COLUMN; a <= FRAME_LAST_COLUMN; ++a) {
        for (float b : BAR_ROWS) drawFrameSquare(a, b, colour);
    }
}

void drawColumnHeadings() {
    for (const Caption& caption : COLUMN_HEADINGS) {
        drawFontText(caption.text, TABLE_TOP_ROW + 3, caption.column, VALUE_COLOURS);
    }
}

// Every field as the file holds it; the score without its trailing blanks,
// ending in the same column for every place.
void drawPlace(int place, const HighScoreEntry& entry) {
    ColourSet colours = placeColours(place);
    float row = placeRow(place);
    std::string score = entry.score.substr(0, entry.score.find_last_not_of(' ') + 1);
    drawFontText(score, row, SCORE_END_COLUMN - static_cast<float>(score.size()), colours);
    drawFontText(entry.name, row, NAME_COLUMN, colours);
    drawFontText(entry.date, row, DATE_COLUMN, colours);
    drawFontText(entry.time, row, TIME_COLUMN, colours);
}

void drawTable(const HighScoreTable& table) {
    for (int place = 1; place <= HIGHSCORE_ENTRIES; ++place) drawPlace(place, table[place - 1]);
}

}  // namespace

int frameColour(double secondsOfDay) {
    // A small generator: the seed scrambled by an integer hash, so that
    // neighbouring seconds give unrelated colours, then taken to [0, 1).
    std::uint32_t x = static_cast<std::uint32_t>(secondsOfDay) * 2654435761u + 12345u;
    x ^= x >> 16;
    x *= 2246822519u;
    x ^= x >> 13;
    double random = static_cast<double>(x >> 8) / 16777216.0;  // [0, 1)
    return static_cast<int>(random * 7 + 1);
}

MenuWayIn showHighScoreScreen(HighScoreMode mode, const std::string& playerName, float money) {
    clearBelowBanner();
    platformScreenNamed("High scores");
    std::string date = todayText();
    drawFontText("HIGHSCORES", TABLE_TOP_ROW + 1, 36, HEADING_COLOURS);
    drawPlaceLabels();
    drawFrame(frameColour(platformSecondsOfDay()));
    drawColumnHeadings();
    if (mode == HighScoreMode::INSERT) insertHighScore(money, playerName, date);
    drawTable(readHighScoreTable());
    waitForKey();
    return MenuWayIn::MENU_AREA;
}
