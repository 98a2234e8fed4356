// Says what the pictures around the player's show and how far the nearest goal is, from the screen's words.
#include "platform/speech/around_player.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/screen/screen_state.h"
#include "platform/screen/screen_words.h"

namespace {

const ShownPicture* firstOfRole(PictureRole role) {
    for (const ShownPicture* p : shownPictures(screenState().words)) {
        if (p->role == role) return p;
    }
    return nullptr;
}

// The squares beside a picture on the screen, each named by the arrow key
// that points at it; the screen's pixel rows count downwards.
struct Side {
    PcKey key;
    int dx, dy;  // in pictures
};

constexpr std::array<Side, 4> SIDES = {{
    {PcKey::UP, 0, -1},
    {PcKey::DOWN, 0, 1},
    {PcKey::LEFT, -1, 0},
    {PcKey::RIGHT, 1, 0},
}};

// The key's word in the PC key table, "UP" as "Up".
std::string sideWord(PcKey key) {
    std::string said = pcKeyRow(key).word;
    for (std::size_t i = 1; i < said.size(); ++i) said[i] = static_cast<char>(std::tolower(said[i]));
    return said;
}

// The picture beside one on a side; a chosen tile kind shown there is no square of the board.
const ShownPicture* beside(const ShownPicture& from, const Side& side) {
    const ShownPicture* next = pictureAt(screenState().words, from.x + side.dx * from.size,
                                         from.y + side.dy * from.size, from.size);
    return next && next->role != PictureRole::CHOICE ? next : nullptr;
}

std::string squaresAround(const ShownPicture& centre) {
    std::string said;
    for (const Side& side : SIDES) {
        const ShownPicture* next = beside(centre, side);
        said += sideWord(side.key) + ": " + (next ? next->name : std::string("nothing")) + ". ";
    }
    return said;
}

// The editor's cursor: the marked square of the board, and the tile kind chosen beside it.
std::string aroundCursor() {
    const ShownPicture* cursor = nullptr;
    const ShownPicture* chosen = nullptr;
    for (const ShownPicture* p : shownPictures(screenState().words)) {
        if (p->role == PictureRole::CHOICE) chosen = p;
        else if (p->marked && !cursor) cursor = p;
    }
    if (!cursor) return "No player on the screen.";
    std::string said = "Cursor: " + cursor->name + ", column " + std::to_string(cursor->x / cursor->size + 1) +
                       ", row " + std::to_string(cursor->y / cursor->size + 1) + ". " + squaresAround(*cursor);
    if (chosen) said += "Tile chosen: " + chosen->name + ".";
    if (said.back() == ' ') said.pop_back();
    return said;
}

const ShownPicture* nearestGoal(const ShownPicture& player) {
    const ShownPicture* nearest = nullptr;
    int best = 0;
    for (const ShownPicture* p : shownPictures(screenState().words)) {
        int distance = std::abs(p->x - player.x) + std::abs(p->y - player.y);
        if (p->role == PictureRole::GOAL && (!nearest || distance < best)) nearest = p, best = distance;
    }
    return nearest;
}

// "3 right, 2 down": the squares of the player's size between the two.
std::string wayTo(const ShownPicture& player, const ShownPicture& goal) {
    int across = (goal.x - player.x) / player.size, down = (goal.y - player.y) / player.size;
    std::string said;
    if (across != 0) said += std::to_string(std::abs(across)) + (across > 0 ? " right" : " left");
    if (down != 0) said += (said.empty() ? "" : ", ") + std::to_string(std::abs(down)) + (down > 0 ? " down" : " up");
    return said.empty() ? "here" : said;
}

}  // namespace

bool isWhereKey(const std::string& code) {
    return code == pcKeyCode(WHERE_KEY);
}

std::string describeAround() {
    if (!screenState().inGraphics) return "No player on the screen.";
    const ShownPicture* player = firstOfRole(PictureRole::PLAYER);
    if (!player) return aroundCursor();
    std::string said = squaresAround(*player);
    const ShownPicture* goal = nearestGoal(*player);
    if (goal) said += goal->name + ": " + wayTo(*player, *goal) + ".";
    if (!said.empty() && said.back() == ' ') said.pop_back();
    return said;
}

std::string besidePlayer(const std::string& code) {
    const ShownPicture* player = screenState().inGraphics ? firstOfRole(PictureRole::PLAYER) : nullptr;
    if (!player) return "";
    for (const Side& side : SIDES) {
        if (code != pcKeyCode(side.key)) continue;
        const ShownPicture* next = beside(*player, side);
        return next ? next->name : "the edge of the board";
    }
    return "";
}
