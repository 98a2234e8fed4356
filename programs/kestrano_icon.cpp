// kestrano-icon: draws the player's figure as a square PNG icon of a given size, on a transparent ground.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/tile_kinds.h"
#include "platform/headless/headless.h"
#include "platform/screen/palette.h"
#include "platform/pictures/screen_image.h"
#include "platform/screen/screen_state.h"
#include "programs/tool_files.h"
#include "screen/graphics.h"
#include "screen/tiles.h"

namespace {

const std::vector<int> ICON_SIZES = {32, 64, 128, 192, 256, 512};  // 192 and 512 for the page
constexpr std::uint8_t OPAQUE = 255;

// The player's tile as palette indices, row by row.
std::vector<std::uint8_t> playerTile() {
    headlessStart(HeadlessSetup{});
    enterGraphicsMode();
    drawTile(0, 0, TILE_PLAYER);
    const IndexedSurface& surface = screenState().surface;
    std::vector<std::uint8_t> tile;
    for (int y = 0; y < TILE_SIZE; ++y) {
        for (int x = 0; x < TILE_SIZE; ++x) tile.push_back(surface.pixels[y * SURFACE_WIDTH + x]);
    }
    return tile;
}

// The ground: the pixels of the corner's colour that reach the tile's edge through that colour alone.
// Those of the colour inside the figure (its eyes) stay.
std::vector<bool> groundOf(const std::vector<std::uint8_t>& tile) {
    std::vector<bool> ground(tile.size(), false);
    std::vector<int> open;
    for (int i = 0; i < TILE_SIZE; ++i) {
        int last = TILE_SIZE - 1;
        open.insert(open.end(), {i, last * TILE_SIZE + i, i * TILE_SIZE, i * TILE_SIZE + last});
    }
    while (!open.empty()) {
        int at = open.back();
        open.pop_back();
        if (ground[at] || tile[at] != tile[0]) continue;
        ground[at] = true;
        int x = at % TILE_SIZE, y = at / TILE_SIZE;
        if (x > 0) open.push_back(at - 1);
        if (x < TILE_SIZE - 1) open.push_back(at + 1);
        if (y > 0) open.push_back(at - TILE_SIZE);
        if (y < TILE_SIZE - 1) open.push_back(at + TILE_SIZE);
    }
    return ground;
}

// The figure's pixels in the palette's colours, each a square of size / 32 pixels; the ground clear.
std::vector<std::uint8_t> iconPixels(int size) {
    std::vector<std::uint8_t> tile = playerTile();
    std::vector<bool> ground = groundOf(tile);
    int scale = size / TILE_SIZE;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int from = (y / scale) * TILE_SIZE + x / scale;
            const Rgb& colour = PALETTE[tile[from] & 15];
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, ground[from] ? std::uint8_t{0} : OPAQUE});
        }
    }
    return rgba;
}

bool isIconSize(const std::string& text) {
    for (int size : ICON_SIZES) {
        if (text == std::to_string(size)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !isIconSize(argv[1])) {
        std::fputs("usage: kestrano-icon 32|64|128|192|256|512 OUT.png\n", stderr);
        return 2;
    }
    int size = std::stoi(argv[1]);
    std::string bytes;
    std::string why = encodeRgbaPng(size, size, iconPixels(size), bytes)
                          ? fileStepFailure([&] { writeFileExactly(argv[2], bytes); })
                          : shownText(argv[2]) + ": libpng could not make the picture: " + pngProblem();
    if (!why.empty()) {
        std::fprintf(stderr, "kestrano-icon: the icon is not written: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
