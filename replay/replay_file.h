// Replay files: a game as the program read it (each level's 384 bytes, the keys) and how it ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/game_inputs.h"

constexpr std::string_view REPLAY_MAGIC = "KSREPLAY";
constexpr std::uint16_t REPLAY_FORMAT_VERSION = 1;
constexpr std::size_t REPLAY_SIZE_LIMIT = 16u << 20;   // a longer file is refused unread
constexpr std::size_t REPLAY_LEVELS_LIMIT = 9999;      // LEVEL9999.KSL at the most
constexpr std::size_t REPLAY_VERSION_TEXT_LIMIT = 32;  // the program version's characters

// How a game ended, as the game decided it.
enum class GameHow : std::uint8_t {
    WON = 1,                // the next level file gave no level
    LOST_ESC = 2,           // ESC in the key loop
    LOST_NO_LIFE = 3,       // lives below 1
    LOST_LIVES_OVER = 4,    // lives above 999
    LOST_NO_CHARGE = 5,     // swim below 0: water entered without a charge
    LOST_CHARGES_OVER = 6,  // swim above 999
};

// What the game had when it ended.
struct GameOutcome {
    GameHow how = GameHow::LOST_ESC;
    float score = 0;  // money
    int levels = 0;   // levels started, the last one the one it ended on
    float lives = 0;
    float swim = 0;
};

// A level's text and the keys taken on it, as a game's inputs read them (kit/game_inputs.h).
using ReplayLevel = LevelInputs;

struct Replay {
    std::string programVersion;   // the release that recorded it ("1.0.0")
    std::string date;             // when the game ended: "yyyy-mm-dd", by the program's clock
    std::string time;             // "hh:mm:ss"
    std::uint32_t drawSeed = 0;   // the seconds since midnight then: the high-score screen's random draw's seed
    std::uint8_t drawColour = 1;  // the frame colour the high-score screen draws from that seed, 1 to 7
    GameOutcome outcome;
    // The board as the game found it: 280 tile characters, all walls unless a
    // game or the editor left it otherwise. A level cell whose character is no
    // tile character keeps what the board held, so the first level may need it.
    std::string startBoard = std::string(280, '0');
    std::vector<ReplayLevel> levels;  // in the order the game read them
};

// The file's bytes. The levels and key codes must be within the limits above.
std::string encodeReplay(const Replay& replay);

enum class ReplayFault {
    READ,
    NOT_A_REPLAY,     // the magic is missing
    UNKNOWN_VERSION,  // a format version this program cannot read
    TRUNCATED,        // it ends inside a field
    OVERSIZED,        // longer than REPLAY_SIZE_LIMIT, or bytes past its end
    MALFORMED,        // a field out of its range
};

struct ReplayRead {
    ReplayFault fault = ReplayFault::NOT_A_REPLAY;
    Replay replay;
    std::string message;  // one line saying what is wrong, when not read
};

// Reads a replay from a file's bytes (at most REPLAY_SIZE_LIMIT + 1 of them
// need be given: one more says that the file is longer).
ReplayRead decodeReplay(std::string_view bytes);

// The replay in the named file (a path taken as written), or nothing, with the
// one line that says why in `why`, the file named in it. Its head is read first, so that a file that
// is no replay is told at once whatever its size; then the whole of it, at
// most REPLAY_SIZE_LIMIT bytes.
std::optional<Replay> loadReplayFile(const std::string& path, std::string& why);

// The outcome and first level of a replay read from the head of its file (its
// first REPLAY_HEAD_BYTES), without its keys; false when it is no replay this
// program reads.
constexpr std::size_t REPLAY_HEAD_BYTES = 1024;
struct ReplayHead {
    GameOutcome outcome;
    std::string firstLevel;  // empty for a game without a level
};
bool decodeReplayHead(std::string_view bytes, ReplayHead& head);

// The total of key codes of all levels.
std::size_t replayKeyCount(const Replay& replay);

// "won", "lost (ESC)", "lost (no life left)", ...: the outcome in words.
std::string outcomeWords(GameHow how);
