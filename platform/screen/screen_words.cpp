// The words of the graphics screen: what the program told it drew, taken away by what it draws over them.
#include "platform/screen/screen_words.h"

#include <algorithm>

namespace {

constexpr int SURFACE_WIDTH = 640, SURFACE_HEIGHT = 480;
static_assert(WORD_COLUMNS * WORD_CELL == SURFACE_WIDTH && WORD_ROWS * WORD_CELL == SURFACE_HEIGHT);
static_assert(PICTURE_COLUMNS * PICTURE_CELL == SURFACE_WIDTH && PICTURE_ROWS * PICTURE_CELL == SURFACE_HEIGHT);

bool onSurface(int x, int y) {
    return x >= 0 && x < SURFACE_WIDTH && y >= 0 && y < SURFACE_HEIGHT;
}

// The centre must lie on the surface, or the index can be wrong. Centre (12, 20) is column 1 of
// row 2: 2 * 80 + 1 = 161.
int characterSlot(int centreX, int centreY) {
    return (centreY / WORD_CELL) * WORD_COLUMNS + centreX / WORD_CELL;
}

int pictureSlot(int centreX, int centreY) {
    return (centreY / PICTURE_CELL) * PICTURE_COLUMNS + centreX / PICTURE_CELL;
}

// The whole cells a rectangle may hold the centres of, clipped to the surface.
struct CellSpan {
    int first, last;
};

// First and last cell, both included: pixels -5 to 20 in cells of 8 give 0 to 2.
CellSpan cellSpan(int from, int to, int cell, int limit) {
    return {std::max(from, 0) / cell, std::min(to, limit - 1) / cell};
}

struct Rect {
    int x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

void coverCharacters(ScreenWords& all, const Rect& r) {
    CellSpan rows = cellSpan(r.y1, r.y2, WORD_CELL, SURFACE_HEIGHT),
             columns = cellSpan(r.x1, r.x2, WORD_CELL, SURFACE_WIDTH);
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = columns.first; column <= columns.last && all.charactersInRow[row] > 0; ++column) {
            ShownCharacter& c = all.characters[row * WORD_COLUMNS + column];
            if (c.used && r.holds(c.x + WORD_CELL / 2, c.y + WORD_CELL / 2)) {
                c.used = false;
                --all.charactersInRow[row];
            }
        }
    }
}

void coverPictures(ScreenWords& all, const Rect& r) {
    CellSpan rows = cellSpan(r.y1, r.y2, PICTURE_CELL, SURFACE_HEIGHT);
    CellSpan columns = cellSpan(r.x1, r.x2, PICTURE_CELL, SURFACE_WIDTH);
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = columns.first; column <= columns.last && all.picturesInRow[row] > 0; ++column) {
            ShownPicture& p = all.pictures[row * PICTURE_COLUMNS + column];
            if (p.used && r.holds(p.x + p.size / 2, p.y + p.size / 2)) {
                p.used = false;
                --all.picturesInRow[row];
            }
        }
    }
}

Rect ordered(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

void wordsClear(ScreenWords& all) {
    for (int row = 0; row < WORD_ROWS; ++row) {
        if (all.charactersInRow[row] == 0) continue;
        for (int column = 0; column < WORD_COLUMNS; ++column) all.characters[row * WORD_COLUMNS + column].used = false;
        all.charactersInRow[row] = 0;
    }
    for (int row = 0; row < PICTURE_ROWS; ++row) {
        if (all.picturesInRow[row] == 0) continue;
        for (int column = 0; column < PICTURE_COLUMNS; ++column)
            all.pictures[row * PICTURE_COLUMNS + column].used = false;
        all.picturesInRow[row] = 0;
    }
    all.chosen.clear();
    all.name.clear();
    all.fresh = true;
}

void wordsCovered(ScreenWords& all, int x1, int y1, int x2, int y2) {
    Rect r = ordered(x1, y1, x2, y2);
    if (r.x2 < 0 || r.y2 < 0 || r.x1 >= SURFACE_WIDTH || r.y1 >= SURFACE_HEIGHT) return;
    coverCharacters(all, r);
    coverPictures(all, r);
}

void wordsOutlined(ScreenWords& all, int x1, int y1, int x2, int y2) {
    Rect r = ordered(x1, y1, x2, y2);
    if (!onSurface(r.x1, r.y1) || !onSurface(r.x2, r.y2)) return;
    // The same centre as wordsPicture computes: corners (64, 32) and (95, 63) give size 32, centre
    // (80, 48) and slot 1 * 20 + 2 = 22.
    ShownPicture& p = all.pictures[pictureSlot(r.x1 + (r.x2 - r.x1 + 1) / 2, r.y1 + (r.y2 - r.y1 + 1) / 2)];
    if (p.used && p.x == r.x1 && p.y == r.y1 && r.x2 - r.x1 + 1 == p.size && r.y2 - r.y1 + 1 == p.size) {
        p.marked = true;
    }
}

std::vector<WordLine> wordLines(const ScreenWords& all) {
    std::vector<const ShownCharacter*> shown;
    for (const ShownCharacter& c : all.characters) {
        if (c.used) shown.push_back(&c);
    }
    // Slot order is not reading order: texts at y = 0 and y = 3 share a row of cells and lie mixed
    // until sorted by pixel row.
    std::stable_sort(shown.begin(), shown.end(), [](const ShownCharacter* a, const ShownCharacter* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::vector<WordLine> lines;
    for (const ShownCharacter* c : shown) {
        if (lines.empty() || lines.back().y != c->y) lines.push_back({c->y, {}});
        std::vector<WordRun>& runs = lines.back().runs;
        // A run of 2 characters from x = 8 goes on only at x = 24; a gap starts a new run, while a
        // drawn blank keeps it whole.
        bool follows = !runs.empty() && runs.back().x + WORD_CELL * static_cast<int>(runs.back().text.size()) == c->x;
        if (!follows) runs.push_back({c->x, ""});
        runs.back().text += static_cast<char>(c->code);
    }
    return lines;
}

const ShownPicture* pictureAt(const ScreenWords& all, int x, int y, int size) {
    int centreX = x + size / 2, centreY = y + size / 2;
    if (!onSurface(centreX, centreY)) return nullptr;
    const ShownPicture& p = all.pictures[pictureSlot(centreX, centreY)];
    // The corner must match exactly; the size asked for only helps find the slot.
    return p.used && p.x == x && p.y == y ? &p : nullptr;
}

std::vector<const ShownPicture*> shownPictures(const ScreenWords& all) {
    std::vector<const ShownPicture*> shown;
    for (const ShownPicture& p : all.pictures) {
        if (p.used) shown.push_back(&p);
    }
    return shown;
}

void wordsText(ScreenWords& all, const std::string& cp437, int x, int y) {
    ++all.textsTold;
    all.lastText = cp437;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        int left = x + WORD_CELL * static_cast<int>(i);
        int centreX = left + WORD_CELL / 2, centreY = y + WORD_CELL / 2;
        if (!onSurface(centreX, centreY)) continue;
        ShownCharacter& c = all.characters[characterSlot(centreX, centreY)];
        if (!c.used) ++all.charactersInRow[centreY / WORD_CELL];
        c = {true, left, y, static_cast<std::uint8_t>(cp437[i])};
    }
}

void wordsPicture(ScreenWords& all, int x, int y, int size, const std::string& name, PictureRole role) {
    int centreX = x + size / 2, centreY = y + size / 2;
    if (size <= 0 || !onSurface(centreX, centreY)) return;
    ShownPicture& p = all.pictures[pictureSlot(centreX, centreY)];
    if (!p.used) ++all.picturesInRow[centreY / PICTURE_CELL];
    p.used = true;
    p.x = x, p.y = y, p.size = size;
    p.name.assign(name);  // into the room the name before it had
    p.role = role;
    p.marked = false;
}

void wordsChosen(ScreenWords& all, const std::string& cp437) {
    all.chosen = cp437;
}

// Goes after wordsClear, which would empty the name; the characters and pictures stay.
void wordsNamed(ScreenWords& all, const std::string& name) {
    all.name = name;
    all.chosen.clear();
    all.fresh = true;
}
