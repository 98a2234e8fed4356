// Checking a level file's bytes and writing what was found as one line.
#include "game/level_check.h"

#include <cstdio>

#include "game/level_file.h"
#include "game/level_start.h"
#include "kit/number_text.h"
#include "kit/tile_kinds.h"

namespace {

// Turns a level file's raw bytes into a LevelCheck and that into one line of text, and separately
// replays a given list of moves. Both paths set up through beginLevel, so the board is decoded the
// same way for each. checkLevel counts starts and stray characters in the text but exits and money
// on the decoded board, then searches for a way out; checkLine words the findings.
constexpr std::size_t STRAY_CELLS_SHOWN = 5;

void countSquares(const Board& board, LevelCheck& check) {
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        TileCode code = board.cells[n];
        if (code == TILE_EXIT) ++check.exits;
        check.money += tileMoney(code);
    }
}

// Starts are counted in the text, not on the board, because placePlayer may add a start square to
// a level that has none; such a level still reports 0. The text must hold at least 280 characters.
void findStrayCharacters(const std::string& text, LevelCheck& check) {
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        char c = text[n - 1];
        if (c == TILE_KINDS[TILE_PLAYER].character) ++check.starts;
        if (!tileCodeOfCharacter(c)) {
            check.strayCells.push_back(n);
            check.strayCharacters += c;
        }
    }
}

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string shownCharacter(char c) {
    if (c >= 0x21 && c <= 0x7E && c != '"') return std::string("\"") + c + "\"";
    char hex[8];
    // Where char is signed, the byte 0xE4 without this cast would widen to 0xFFFFFFE4 and be cut
    // short by the buffer.
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
    return hex;
}

std::string strayText(const LevelCheck& check) {
    if (check.strayCells.empty()) return "no other characters";
    std::string text = plural(static_cast<int>(check.strayCells.size()), "other character", "other characters") + " (";
    for (std::size_t i = 0; i < check.strayCells.size() && i < STRAY_CELLS_SHOWN; ++i) {
        if (i > 0) text += ", ";
        text += "cell " + std::to_string(check.strayCells[i]) + " " + shownCharacter(check.strayCharacters[i]);
    }
    // Seven stray cells give five entries and then the dots; exactly five give no dots.
    if (check.strayCells.size() > STRAY_CELLS_SHOWN) text += ", ...";
    return text + ")";
}

std::string reachableText(const SearchResult& search) {
    switch (search.verdict) {
        case SearchVerdict::WON:
            return "reachable: yes, " + plural(static_cast<int>(search.keys.size()), "key", "keys") + " (" +
                   plural(static_cast<int>(search.states), "state", "states") + " searched)";
        case SearchVerdict::NO_WAY:
            return "reachable: no (" + plural(static_cast<int>(search.states), "state", "states") + " searched)";
        case SearchVerdict::OVER_BUDGET: break;
    }
    return "reachable: unknown, over the budget of " + std::to_string(SEARCH_STATE_BUDGET) + " states";
}

}  // namespace

void beginLevel(const std::string& text, float lives, float swim, Board& board, GameState& game) {
    // decodeLevel skips characters that are no tile, so the walls laid here are what stays in
    // those cells.
    board = wallBoard();
    game = GameState{};
    game.lives = lives;
    game.swim = swim;
    resetMoveFields(game);
    // The decoding is an argument, so it is finished before placePlayer looks for a square to
    // stand on.
    placePlayer(board, game, decodeLevel(text, board));
}

LevelCheck checkLevel(const std::string& bytes, float lives, float swim, long budget) {
    LevelCheck check;
    check.size = bytes.size();
    check.isLevel = bytes.size() >= static_cast<std::size_t>(LEVEL_TEXT_LENGTH);
    // Too few bytes leave the other fields at their defaults, and the substring below is then sure
    // to be full length.
    if (!check.isLevel) return check;
    std::string text = bytes.substr(0, LEVEL_TEXT_LENGTH);
    Board board;
    GameState game;
    beginLevel(text, lives, swim, board, game);
    findStrayCharacters(text, check);
    countSquares(board, check);
    check.search = searchLevel(board, game, budget);
    return check;
}

// A search that went over its budget counts as not winnable here, while checkLine reports it as
// unknown.
bool levelWinnable(const LevelCheck& check) {
    return check.isLevel && check.search.verdict == SearchVerdict::WON;
}

std::string checkLine(const std::string& name, const LevelCheck& check) {
    if (!check.isLevel) return name + ": " + noLevelWords(check.size);
    std::string line = name + ": " + std::to_string(check.size) + (check.size == 1 ? " byte" : " bytes");
    return line + ", a level; " + plural(check.starts, "start", "starts") + ", " +
           plural(check.exits, "exit", "exits") + ", money" + numberText(check.money) + ", " + strayText(check) +
           "; " + reachableText(check.search);
}

WayCheck checkWay(const std::string& text, const std::vector<Direction>& moves) {
    Board board;
    GameState game;
    beginLevel(text, 1, 0, board, game);
    WayCheck check;
    for (Direction d : moves) {
        ++check.keys;
        bool exited = movePlayer(board, game, d).kind == MoveKind::EXITED;
        check.money = game.money;
        if (exited) {
            check.verdict = check.keys == moves.size() ? WayVerdict::WINS : WayVerdict::PAST_EXIT;
            return check;
        }
        check.limit = brokenCounterLimit(game);
        if (check.limit != CounterLimitBroken::NONE) {
            check.verdict = WayVerdict::LOST;
            return check;
        }
    }
    return check;
}
