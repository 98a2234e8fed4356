// The direction of a key code, read off the table of directions.
#include "game/directions.h"

#include <optional>

Direction directionOfKey(const std::string& key) {
    std::optional<PcKey> pcKey = pcKeyOfCode(key);
    for (const DirectionRow& row : DIRECTION_ROWS) {
        if (pcKey == row.key) return row.direction;
    }
    return Direction::NONE;
}
