// kestrano-icon: draws the player's tile picture as a square PNG icon of a given size, for the desktop.
#include <cstdio>
#include <string>

#include "kit/tile_kinds.h"
#include "platform/headless/headless.h"
#include "platform/screen_image.h"
#include "platform/screen_state.h"
#include "screen/graphics.h"
#include "screen/tiles.h"

namespace {

// The tile's pixels, each made a square of `scale` pixels.
RgbImage iconImage(int scale) {
    headlessStart(HeadlessSetup{});
    enterGraphicsMode();
    drawTile(0, 0, TILE_PLAYER);
    RgbImage screen = imageOfSurface(screenState().surface);
    RgbImage icon;
    icon.width = icon.height = TILE_SIZE * scale;
    icon.rgb.resize(static_cast<std::size_t>(icon.width) * icon.height * 3);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            std::size_t from = (static_cast<std::size_t>(y / scale) * screen.width + x / scale) * 3;
            std::size_t to = (static_cast<std::size_t>(y) * icon.width + x) * 3;
            for (int k = 0; k < 3; ++k) icon.rgb[to + k] = screen.rgb[from + k];
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    std::string size = argc == 3 ? argv[1] : "";
    if (size != "32" && size != "64") {
        std::fputs("usage: kestrano-icon 32|64 OUT.png\n", stderr);
        return 2;
    }
    if (!writePngFile(argv[2], iconImage(std::stoi(size) / TILE_SIZE))) {
        std::fprintf(stderr, "kestrano-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
