// Finds the way a recorded level was won by among its key codes.
#include "replay/level_ways.h"

#include "game/level_check.h"
#include "replay/level_link.h"

namespace {

// The arrow keys among a level's packed key codes (one character, or a zero
// and a scan code), in their order.
std::vector<Direction> arrowsOf(const std::string& keys) {
    std::vector<Direction> moves;
    for (std::size_t at = 0; at < keys.size(); at += keys[at] == '\0' ? 2 : 1) {
        Direction d = directionOfKey(keys.substr(at, keys[at] == '\0' ? 2 : 1));
        if (d != Direction::NONE) moves.push_back(d);
    }
    return moves;
}

}  // namespace

std::optional<RecordedWay> wonWayOf(const ReplayLevel& level) {
    std::vector<Direction> moves = arrowsOf(level.keys);
    WayCheck way = checkWay(level.text, moves);
    bool exited = way.verdict == WayVerdict::WINS || way.verdict == WayVerdict::PAST_EXIT;
    if (!exited || way.keys > LINK_MOVES_LIMIT) return std::nullopt;
    moves.resize(way.keys);
    return RecordedWay{moves, way.money};
}
