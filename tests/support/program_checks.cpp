// The checks of a run at each key wait, shared by the monkey test and the fuzzer's program runs.
#include "tests/support/program_checks.h"

#include <cmath>
#include <filesystem>

#include "platform/platform.h"
#include "platform/screen/screen_state.h"
#include "scores/high_score_file.h"

namespace {

struct Watch {
    const Program* program = nullptr;
    bool boardHoldsPlayer = false;
    std::string fault;
    int waits = 0;
};

Watch watch;

bool whole(float value) { return std::isfinite(value) && std::floor(value) == value; }

std::string counterFault(const char* name, float value, float low, float high) {
    if (whole(value) && value >= low && value <= high) return "";
    return std::string(name) + " is " + std::to_string(value);
}

int pixel(int x, int y) { return surfaceGetPixel(screenState().surface, x, y); }

// The game's status row: the light left edges of its three boxes.
bool gameStatusRowShown() {
    return screenState().inGraphics && pixel(3, 466) == 15 && pixel(107, 466) == 15 && pixel(435, 466) == 15;
}

// The editor's strip: the light left edges of its two boxes, and no middle box of the game.
bool editorStripShown() {
    return screenState().inGraphics && pixel(35, 466) == 15 && pixel(227, 466) == 15 && pixel(107, 466) != 15;
}

std::string fileFault(const std::filesystem::directory_entry& entry, bool runOver) {
    std::string name = entry.path().filename().string();
    // The chooser's listing lives while the chooser waits for keys.
    if (name == "temp.$$$" && !runOver) return "";
    std::error_code error;
    if (!entry.is_regular_file(error)) return "";  // the tests' own links, FIFOs and folders
    std::uintmax_t size = entry.file_size(error);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".KSL") {
        return size == 384 ? "" : name + " has " + std::to_string(size) + " bytes";
    }
    if (name == HIGHSCORE_FILE_NAME) {
        return size == 0 || size == HIGHSCORE_TABLE_BYTES ? "" : name + " has " + std::to_string(size) + " bytes";
    }
    return "a file " + name + " is left in the folder";
}

}  // namespace

std::string boardCodesFault(const Board& board) {
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        if (board.cells[n] < 0 || board.cells[n] >= TILE_CODE_COUNT) {
            return "cell " + std::to_string(n) + " holds " + std::to_string(board.cells[n]);
        }
    }
    return "";
}

std::string gameFault(const Board& board, const GameState& game, bool onTheBoard) {
    // A broken limit ends the game after the move that broke it: one past the range.
    for (const std::string& fault : {counterFault("lives", game.lives, 0, 1000), counterFault("swim", game.swim, -1, 1000),
                                     counterFault("money", game.money, 0, 16777216.0f),
                                     counterFault("level", game.level, 1, 16777216.0f)}) {
        if (!fault.empty()) return fault;
    }
    if (game.playerCell < 1 || game.playerCell > BOARD_CELLS) {
        return "the player is off the board at " + std::to_string(game.playerCell);
    }
    if (!onTheBoard || !game.playerPlaced) return "";
    // The player's picture is drawn over the board, which keeps the square's
    // own tile: the start square's picture, what an entered tile left, or the
    // exit of the last level under the win box.
    TileCode under = board.cells[game.playerCell];
    for (TileCode standing : {TILE_PLAYER, TILE_WAY, TILE_WATER, TILE_PLAYER_SWIMMING, TILE_EXIT}) {
        if (under == standing) return "";
    }
    return "the player stands on square " + std::to_string(game.playerCell) + ", which holds " + std::to_string(under);
}

std::string folderFault(bool runOver) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        std::string fault = fileFault(entry, runOver);
        if (!fault.empty()) return fault;
    }
    return "";
}

void watchProgram(const Program* program) {
    watch = Watch{};
    watch.program = program;
}

void checkWatchedProgram() {
    ++watch.waits;
    if (!watch.fault.empty() || !watch.program) return;
    if (gameStatusRowShown()) watch.boardHoldsPlayer = true;
    if (editorStripShown() || !screenState().inGraphics) watch.boardHoldsPlayer = false;
    const Program& program = *watch.program;
    for (const std::string& fault : {boardCodesFault(program.board),
                                     gameFault(program.board, program.game, watch.boardHoldsPlayer), folderFault(false)}) {
        if (!fault.empty()) {
            watch.fault = "at key wait " + std::to_string(watch.waits) + ": " + fault;
            return;
        }
    }
}

const std::string& watchedProgramFault() { return watch.fault; }
int watchedKeyWaits() { return watch.waits; }
