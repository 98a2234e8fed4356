// Breadth-first search over the states of a level, each step made by movePlayer, the game's own move.
#include "game/level_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/move_rules.h"
#include "kit/tile_kinds.h"

namespace {

constexpr int MASK_WORDS = (BOARD_CELLS + 1 + 63) / 64;
constexpr std::int32_t EMPTY_SLOT = -1;

// One state of the search, and the move that first reached it.
struct SearchNode {
    std::array<std::uint64_t, MASK_WORDS> used{};  // bit n: cell n has been used up
    float lives = 0;
    float swim = 0;
    std::int16_t cell = 0;
    std::int8_t lastMove = static_cast<std::int8_t>(Direction::NONE);
    std::int8_t swimPaid = 0;
    std::int32_t parent = -1;
    std::int8_t move = static_cast<std::int8_t>(Direction::NONE);
};

// The search: the level, the states found so far in the order found, and an
// open-addressing table of their indexes.
struct Search {
    const Board& board;
    GameState start;
    std::vector<int> usable;  // the cells whose use changes the moves after it: two states that differ
                              // only in the money taken go on alike, so money squares are not among them
    std::vector<SearchNode> nodes;
    std::vector<std::int32_t> slots;
};

bool isUsed(const SearchNode& node, int cell) {
    return (node.used[cell / 64] >> (cell % 64)) & 1;
}

void markUsed(SearchNode& node, int cell) {
    node.used[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

bool sameState(const SearchNode& a, const SearchNode& b) {
    return a.cell == b.cell && a.lastMove == b.lastMove && a.swimPaid == b.swimPaid && a.lives == b.lives &&
           a.swim == b.swim && a.used == b.used;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ULL;
}

std::uint64_t stateHash(const SearchNode& node) {
    std::uint64_t h = mix(0, static_cast<std::uint64_t>(node.cell) << 16 | node.lastMove << 8 | node.swimPaid);
    h = mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(node.lives)) << 32 |
                   static_cast<std::uint32_t>(static_cast<std::int32_t>(node.swim)));
    for (std::uint64_t word : node.used) h = mix(h, word);
    return h ^ (h >> 31);
}

void placeInTable(std::vector<std::int32_t>& slots, const std::vector<SearchNode>& nodes, std::int32_t index) {
    std::size_t mask = slots.size() - 1;
    std::size_t slot = stateHash(nodes[index]) & mask;
    while (slots[slot] != EMPTY_SLOT) slot = (slot + 1) & mask;
    slots[slot] = index;
}

void growTable(Search& search) {
    search.slots.assign(search.slots.size() * 2, EMPTY_SLOT);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(search.nodes.size()); ++i) {
        placeInTable(search.slots, search.nodes, i);
    }
}

// Adds the state unless it is known already; false when it was known.
bool addState(Search& search, const SearchNode& node) {
    if (search.nodes.size() * 2 >= search.slots.size()) growTable(search);
    std::size_t mask = search.slots.size() - 1;
    for (std::size_t slot = stateHash(node) & mask;; slot = (slot + 1) & mask) {
        std::int32_t index = search.slots[slot];
        if (index == EMPTY_SLOT) {
            search.slots[slot] = static_cast<std::int32_t>(search.nodes.size());
            search.nodes.push_back(node);
            return true;
        }
        if (sameState(search.nodes[index], node)) return false;
    }
}

SearchNode nodeOfState(const GameState& game) {
    SearchNode node;
    node.lives = game.lives;
    node.swim = game.swim;
    node.cell = static_cast<std::int16_t>(game.playerCell);
    node.lastMove = static_cast<std::int8_t>(game.lastMove);
    node.swimPaid = static_cast<std::int8_t>(game.swimPaid);
    return node;
}

// The board and game state of a node, as the game would hold them.
void restoreState(const Search& search, const SearchNode& node, Board& board, GameState& game) {
    board = search.board;
    for (int cell : search.usable) {
        if (isUsed(node, cell)) board.cells[cell] = TILE_WAY;
    }
    game = search.start;
    game.lives = node.lives;
    game.swim = node.swim;
    game.playerCell = node.cell;
    game.lastMove = static_cast<Direction>(node.lastMove);
    game.swimPaid = node.swimPaid;
    game.tileBehind = board.cells[node.cell] == TILE_WATER ? TILE_WATER : TILE_WAY;
}

SearchNode nodeAfterMove(const Search& search, const SearchNode& from, const Board& board, const GameState& game) {
    SearchNode node = nodeOfState(game);
    node.used = from.used;
    for (int cell : search.usable) {
        if (board.cells[cell] != search.board.cells[cell]) markUsed(node, cell);
    }
    return node;
}

std::vector<Direction> movesTo(const Search& search, std::int32_t index, Direction last) {
    std::vector<Direction> keys = {last};
    for (; search.nodes[index].parent >= 0; index = search.nodes[index].parent) {
        keys.push_back(static_cast<Direction>(search.nodes[index].move));
    }
    std::reverse(keys.begin(), keys.end());
    return keys;
}

// The game state at the end of the keys, made again move by move.
GameState stateAfter(const Board& level, const GameState& start, const std::vector<Direction>& keys) {
    Board board = level;
    GameState game = start;
    for (Direction d : keys) movePlayer(board, game, d);
    return game;
}

enum class Expansion {
    EXPANDED,        // the moves that keep the game going were added
    EXIT_ENTERED,    // one of the moves enters an exit
    NO_MOVE_ALLOWED, // every move is refused: a dead end
};

// Tries the four moves from one state, adding the states they lead to.
Expansion expand(Search& search, std::int32_t index, SearchResult& result) {
    Board here;
    GameState game;
    restoreState(search, search.nodes[index], here, game);
    bool moved = false;
    for (const DirectionRow& row : DIRECTION_ROWS) {  // tried in the table's order
        Direction d = row.direction;
        Board board = here;
        GameState next = game;
        MoveOutcome outcome = movePlayer(board, next, d);
        if (outcome.kind == MoveKind::REFUSED) continue;
        moved = true;
        if (outcome.kind == MoveKind::EXITED) {
            result.keys = movesTo(search, index, d);
            return Expansion::EXIT_ENTERED;
        }
        if (brokenCounterLimit(next) != CounterLimitBroken::NONE) continue;
        SearchNode node = nodeAfterMove(search, search.nodes[index], board, next);
        node.parent = index;
        node.move = static_cast<std::int8_t>(d);
        addState(search, node);
    }
    return moved ? Expansion::EXPANDED : Expansion::NO_MOVE_ALLOWED;
}

Search startSearch(const Board& board, const GameState& start) {
    Search search{board, start, {}, {}, std::vector<std::int32_t>(1024, EMPTY_SLOT)};
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        if (tileUseChangesLaterMoves(board.cells[cell])) search.usable.push_back(cell);
    }
    if (start.playerPlaced) addState(search, nodeOfState(start));
    return search;
}

}  // namespace

SearchResult searchLevel(const Board& board, const GameState& start, long budget) {
    SearchResult result;
    if (!findTile(board, TILE_EXIT)) return result;  // no exit, no way: nothing to search
    Search search = startSearch(board, start);
    for (std::size_t next = 0; next < search.nodes.size(); ++next) {
        if (static_cast<long>(search.nodes.size()) > budget) {
            result.verdict = SearchVerdict::OVER_BUDGET;
            break;
        }
        if (expand(search, static_cast<std::int32_t>(next), result) == Expansion::EXIT_ENTERED) {
            result.verdict = SearchVerdict::WON;
            result.end = stateAfter(board, start, result.keys);
            break;
        }
    }
    result.states = static_cast<long>(search.nodes.size());
    return result;
}

DeadEndSearch findDeadEnd(const Board& board, const GameState& start, long budget) {
    Search search = startSearch(board, start);
    DeadEndSearch found;
    SearchResult unused;
    for (std::size_t next = 0; next < search.nodes.size(); ++next) {
        if (static_cast<long>(search.nodes.size()) > budget) {
            found.overBudget = true;
            break;
        }
        if (expand(search, static_cast<std::int32_t>(next), unused) == Expansion::NO_MOVE_ALLOWED) {
            const SearchNode& node = search.nodes[next];
            found.deadEnd = true;
            if (node.parent >= 0) found.keys = movesTo(search, node.parent, static_cast<Direction>(node.move));
            break;
        }
    }
    found.states = static_cast<long>(search.nodes.size());
    return found;
}

std::string keyWords(const std::vector<Direction>& keys) {
    std::string text;
    for (Direction d : keys) {
        if (!text.empty()) text += ' ';
        text += pcKeyRow(directionRow(d).key).word;
    }
    return text;
}
