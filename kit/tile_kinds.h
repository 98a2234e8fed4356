// The tile kinds, one row each: code, level-file character, picture, editor name, legend and what entering it does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using TileCode = std::int16_t;

constexpr TileCode TILE_WALL = 0;
constexpr TileCode TILE_MONEY_10 = 1;
constexpr TileCode TILE_PLAYER = 2;
constexpr TileCode TILE_WAY = 3;
constexpr TileCode TILE_LIFE_MINUS = 4;
constexpr TileCode TILE_LIFE_PLUS = 5;
constexpr TileCode TILE_SWIM_PLUS = 6;
constexpr TileCode TILE_WATER = 7;
constexpr TileCode TILE_EXIT = 8;
constexpr TileCode TILE_PLAYER_SWIMMING = 9;
constexpr TileCode TILE_MONEY_100 = 10;
constexpr TileCode TILE_MYSTERY_LIFE_PLUS = 11;
constexpr TileCode TILE_MYSTERY_LIFE_MINUS = 12;
constexpr TileCode TILE_UNDERGROUND = 13;
constexpr TileCode TILE_MONEY_1000 = 14;

// The counter a tile changes when it is entered.
enum class TileCounter { NONE, MONEY, LIVES, SWIM };

// The counters, NONE among them: a table indexed by TileCounter has this many rows.
constexpr std::size_t TILE_COUNTER_COUNT = static_cast<std::size_t>(TileCounter::SWIM) + 1;

// The kind's picture when it has no sprite: a plain square of light grey.
constexpr int NO_SPRITE = -1;

// Where a kind stands on the information screen: a column (0 left, 1 right)
// and a line (0 to 5) of the legend.
struct LegendPlace {
    int column = -1;  // -1: not on the information screen
    int line = 0;
};

// Everything the program knows of one tile kind. A new kind is a row of
// TILE_KINDS below (and its sprite on the sheet); its code is its place there.
// Water takes its charge only on the first square of a stretch, the exit ends
// the level and the underground way carries the player on: those three the
// move rules handle by their codes.
struct TileKind {
    TileCode code;
    char character;           // its character in level files
    int sprite;               // its picture in the sprite sheet, or NO_SPRITE
    const char* editorName;   // its name in the editor's selection; nullptr: never offered
    const char* legend;       // its caption on the information screen; nullptr: none
    LegendPlace legendPlace;
    TileCounter counter;      // the counter entering it changes
    float change;             // by how much
    bool becomesWay;          // entering it turns its square into way
    const char* message;      // the message its effect shows; nullptr: none
};

constexpr LegendPlace NOT_IN_LEGEND = {};
constexpr TileCounter NO_COUNTER = TileCounter::NONE;

// One row per tile code, in the order of the codes.
// clang-format off
inline constexpr auto TILE_KINDS = std::to_array<TileKind>({
    {TILE_WALL, '0', 0, "WALL", "WALL", {1, 0}, NO_COUNTER, 0, false, nullptr},
    {TILE_MONEY_10, '1', 1, "+ 10 MONEY", "+ 10 MONEY", {0, 3}, TileCounter::MONEY, 10, true,
     " OH, A LITTE BIT MONEY! "},
    {TILE_PLAYER, '2', 2, "PLAYER STARTPOINT", "PLAYER", {0, 0}, NO_COUNTER, 0, false, nullptr},
    {TILE_WAY, '3', NO_SPRITE, "WAY", nullptr, NOT_IN_LEGEND, NO_COUNTER, 0, false, nullptr},
    {TILE_LIFE_MINUS, '4', 3, "- 1 LIVE", "- 1 LIFE", {0, 1}, TileCounter::LIVES, -1, true,
     " DAMN, I LOST ONE LIFE! "},
    {TILE_LIFE_PLUS, '5', 4, "+ 1 LIVE", "+ 1 LIFE", {0, 2}, TileCounter::LIVES, 1, true,
     " YEAH, ONE MORE LIFE!   "},
    {TILE_SWIM_PLUS, '6', 5, "+ 1 SWIM", "+ 1 SWIM", {1, 3}, TileCounter::SWIM, 1, true,
     " NOW I AM READY TO SWIM!"},
    {TILE_WATER, '7', 6, "WATER (-1 SWIM)", "WATER (-1 SWIM)", {1, 1}, TileCounter::SWIM, -1, false,
     " I LIKE SWIMMING!       "},
    {TILE_EXIT, '8', 7, "EXIT (NEXT LEVEL)", "EXIT (NEXT LEVEL)", {1, 2}, NO_COUNTER, 0, false, nullptr},
    {TILE_PLAYER_SWIMMING, '9', 8, nullptr, nullptr, NOT_IN_LEGEND, NO_COUNTER, 0, false, nullptr},
    {TILE_MONEY_100, 'A', 9, "+ 100 MONEY", "+ 100 MONEY", {0, 4}, TileCounter::MONEY, 100, true,
     " SOME NICE MONEY!       "},
    {TILE_MYSTERY_LIFE_PLUS, 'B', 10, "+ 1 LIVE", "+ OR - 1 LIFE", {1, 4}, TileCounter::LIVES, 1, true,
     " YEAH, ONE MORE LIFE!   "},
    {TILE_MYSTERY_LIFE_MINUS, 'C', 10, "- 1 LIVE", nullptr, NOT_IN_LEGEND, TileCounter::LIVES, -1, true,
     " DAMN, I LOST ONE LIFE! "},
    {TILE_UNDERGROUND, 'D', 11, "UNDERGROUND WAY", "UNDERGROUND WAY", {1, 5}, NO_COUNTER, 0, true, nullptr},
    {TILE_MONEY_1000, 'E', 12, "+ 1000 MONEY", "+ 1000 MONEY", {0, 5}, TileCounter::MONEY, 1000, true,
     " I WANT MORE OF THIS!   "},
});
// clang-format on

constexpr int TILE_CODE_COUNT = static_cast<int>(TILE_KINDS.size());

constexpr bool rowsInCodeOrder() {
    for (std::size_t i = 0; i < TILE_KINDS.size(); ++i) {
        if (TILE_KINDS[i].code != static_cast<TileCode>(i)) return false;
    }
    return true;
}
static_assert(rowsInCodeOrder(), "one row per tile code, in the order of the codes");

// The row of a tile code, or nullptr for a code that is none.
constexpr const TileKind* tileKind(int code) {
    return code >= 0 && code < TILE_CODE_COUNT ? &TILE_KINDS[static_cast<std::size_t>(code)] : nullptr;
}

// The code of each level-file character, from the table (where two rows share
// a character, the first one's), or -1 for a character that is none.
inline constexpr std::array<int, 256> CODES_OF_CHARACTERS = [] {
    std::array<int, 256> codes{};
    codes.fill(-1);
    for (std::size_t i = TILE_KINDS.size(); i-- > 0;) {
        codes[static_cast<unsigned char>(TILE_KINDS[i].character)] = static_cast<int>(TILE_KINDS[i].code);
    }
    return codes;
}();

// The code of a level-file character, or nothing for any other character.
// Inline: a level's decoding asks it for each of its squares.
inline std::optional<TileCode> tileCodeOfCharacter(char c) {
    int code = CODES_OF_CHARACTERS[static_cast<unsigned char>(c)];
    if (code < 0) return std::nullopt;
    return static_cast<TileCode>(code);
}

// The money a square of the code holds: what entering it adds to money.
float tileMoney(TileCode code);

// Whether using up a square of the code can change the moves after it. Money
// squares turn into way too, but way admits the same moves as money; lives,
// swimming charges and the underground way change what later moves may do.
bool tileUseChangesLaterMoves(TileCode code);

// What a person who cannot see the board is told a tile's picture shows: its
// caption on the information screen, or that of the kind whose picture it
// shares (the two mystery lives look alike), or its name in the editor (the
// way); the swimming player is the player. "" for a code that is none.
std::string tilePictureName(TileCode code);
