// kestrano-icon: draws the player's figure as a square PNG icon, clear around it or (maskable) on black, or as a
// Windows .ico.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/tile_kinds.h"
#include "platform/headless/headless.h"
#include "platform/screen/palette.h"
#include "platform/pictures/screen_image.h"
#include "platform/screen/screen_state.h"
#include "programs/command_line.h"
#include "programs/tool_files.h"
#include "screen/graphics.h"
#include "screen/tiles.h"

namespace {

const std::vector<int> ICON_SIZES = {32, 64, 128, 192, 256, 512};  // 192 and 512 for the page
// One .ico for Explorer, the taskbar and the title bar: 16 and 24 px for small icons and lists, 48 for large icons.
const std::vector<int> WINDOWS_ICON_SIZES = {16, 24, 32, 48, 64, 128, 256};
constexpr std::uint8_t OPAQUE = 255;
constexpr int ICO_HEADER_BYTES = 6;
constexpr int ICO_ENTRY_BYTES = 16;
constexpr int ICO_LARGEST_BYTE_SIZE = 255;  // a size past it is written as 0 in an .ico entry
// A maskable icon is cut to any shape that holds the circle of this share of its size around its middle;
// the figure stays inside it, on a ground that fills the whole square.
constexpr double SAFE_ZONE_RADIUS = 0.4;
const Rgb MASKABLE_GROUND = PALETTE[0];

// Where the tile lies in the icon: each of its pixels a square of `scale` pixels, its top left corner at
// (offset, offset); `opaque`, the ground filled.
struct Placement {
    int scale;
    int offset;
    bool opaque;
};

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

// Whether every pixel of the figure, placed so in an icon of `size`, lies inside the maskable safe circle.
bool insideSafeZone(const std::vector<bool>& ground, int size, const Placement& at) {
    double middle = size / 2.0;
    double radius = SAFE_ZONE_RADIUS * size;
    for (int i = 0; i < TILE_SIZE * TILE_SIZE; ++i) {
        if (ground[i]) continue;
        for (int corner = 0; corner < 4; ++corner) {
            double x = at.offset + (i % TILE_SIZE + corner % 2) * at.scale - middle;
            double y = at.offset + (i / TILE_SIZE + corner / 2) * at.scale - middle;
            if (x * x + y * y > radius * radius) return false;
        }
    }
    return true;
}

// The tile filling the icon; maskable, the largest whole scale that keeps the figure in the safe circle, centred.
Placement placementOf(const std::vector<bool>& ground, int size, bool maskable) {
    if (!maskable) return {size / TILE_SIZE, 0, false};
    Placement at{1, (size - TILE_SIZE) / 2, true};
    for (int scale = 2; scale <= size / TILE_SIZE; ++scale) {
        Placement bigger{scale, (size - TILE_SIZE * scale) / 2, true};
        if (!insideSafeZone(ground, size, bigger)) break;
        at = bigger;
    }
    return at;
}

// The figure's pixels in the palette's colours, each a square of the placement's scale; the ground clear,
// or black where the icon is opaque.
std::vector<std::uint8_t> iconPixels(int size, bool maskable) {
    std::vector<std::uint8_t> tile = playerTile();
    std::vector<bool> ground = groundOf(tile);
    Placement at = placementOf(ground, size, maskable);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int tx = (x - at.offset) / at.scale, ty = (y - at.offset) / at.scale;
            bool onTile = x >= at.offset && y >= at.offset && tx < TILE_SIZE && ty < TILE_SIZE;
            int from = ty * TILE_SIZE + tx;
            bool figure = onTile && !ground[from];
            const Rgb& colour = onTile && (figure || !at.opaque) ? PALETTE[tile[from] & 15] : MASKABLE_GROUND;
            std::uint8_t alpha = figure || at.opaque ? OPAQUE : 0;
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, alpha});
        }
    }
    return rgba;
}

// The icon of `size` drawn at `from`, the next whole multiple of the tile's size, and shrunk: each pixel
// the average of the pixels it covers there, weighted by their share of it and their opacity.
std::vector<std::uint8_t> shrunkIcon(int size, int from) {
    std::vector<std::uint8_t> large = iconPixels(from, false);
    std::vector<std::uint8_t> rgba;
    double step = static_cast<double>(from) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int ly = static_cast<int>(y * step); ly < (y + 1) * step; ++ly) {
                double high = std::min(ly + 1.0, (y + 1) * step) - std::max(static_cast<double>(ly), y * step);
                for (int lx = static_cast<int>(x * step); lx < (x + 1) * step; ++lx) {
                    double wide = std::min(lx + 1.0, (x + 1) * step) - std::max(static_cast<double>(lx), x * step);
                    const std::uint8_t* pixel = &large[4 * (static_cast<std::size_t>(ly) * from + lx)];
                    double weight = high * wide * pixel[3];
                    for (int c = 0; c < 3; ++c) sum[c] += weight * pixel[c];
                    sum[3] += weight;
                }
            }
            for (int c = 0; c < 3; ++c)
                rgba.push_back(sum[3] > 0 ? static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5) : 0);
            rgba.push_back(static_cast<std::uint8_t>(sum[3] / (step * step) + 0.5));
        }
    }
    return rgba;
}

// A Windows icon image: the figure at a whole scale where the size is a multiple of the tile's, else shrunk.
std::vector<std::uint8_t> windowsIconPixels(int size) {
    if (size % TILE_SIZE == 0) return iconPixels(size, false);
    return shrunkIcon(size, (size / TILE_SIZE + 1) * TILE_SIZE);
}

bool isIconSize(const std::string& text) {
    for (int size : ICON_SIZES) {
        if (text == std::to_string(size)) return true;
    }
    return false;
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The directory of an .ico: its header, then an entry for each image (its size, and where its PNG lies).
std::string icoDirectory(const std::vector<std::string>& pngs) {
    std::string ico;
    appendLittleEndian(ico, 0, 2);  // reserved
    appendLittleEndian(ico, 1, 2);  // an icon, not a cursor
    appendLittleEndian(ico, static_cast<std::uint32_t>(pngs.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(ICO_HEADER_BYTES + ICO_ENTRY_BYTES * pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        int size = WINDOWS_ICON_SIZES[i];
        std::uint32_t side = size > ICO_LARGEST_BYTE_SIZE ? 0 : static_cast<std::uint32_t>(size);
        appendLittleEndian(ico, side, 1);  // width
        appendLittleEndian(ico, side, 1);  // height
        appendLittleEndian(ico, 0, 2);     // no palette, reserved
        appendLittleEndian(ico, 1, 2);     // planes
        appendLittleEndian(ico, 32, 2);    // bits per pixel
        appendLittleEndian(ico, static_cast<std::uint32_t>(pngs[i].size()), 4);
        appendLittleEndian(ico, offset, 4);
        offset += static_cast<std::uint32_t>(pngs[i].size());
    }
    return ico;
}

// A Windows .ico holding the icon at each of WINDOWS_ICON_SIZES, each image a PNG file; false when libpng fails.
bool encodeIco(std::string& ico) {
    std::vector<std::string> pngs(WINDOWS_ICON_SIZES.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        int size = WINDOWS_ICON_SIZES[i];
        if (!encodeRgbaPng(size, size, windowsIconPixels(size), pngs[i])) return false;
    }
    ico = icoDirectory(pngs);
    for (const std::string& png : pngs) ico += png;
    return true;
}

// Writes what was made to the file; the status of the program.
int writeIcon(bool made, const char* path, const std::string& bytes) {
    std::string why = made ? fileStepFailure([&] { writeFileExactly(path, bytes); })
                           : shownText(path) + ": libpng could not make the picture: " + pngProblem();
    if (why.empty()) return EXIT_DONE;
    std::fprintf(stderr, "kestrano-icon: the icon is not written: %s\n", why.c_str());
    return EXIT_FAILED;
}

// The sizes in words: "32, 64, ..., 512".
std::string sizeList() {
    std::string list;
    for (int size : ICON_SIZES) list += (list.empty() ? "" : ", ") + std::to_string(size);
    return list;
}

const CommandTable& iconTable() {
    static const std::string sizes = "the icon's size in pixels: " + sizeList() + ", or ico: a Windows .ico";
    static const CommandTable table = {
        .program = "kestrano-icon",
        .usage = {"[--maskable] SIZE OUT.png", "ico OUT.ico"},
        .about =
            "Draws the player's figure as a square PNG icon, clear around it or (--maskable) on black, or as\n"
            "a Windows .ico holding it at 32, 64, 128 and 256 pixels. The build's helper for the icons.",
        .options = {{.name = "--maskable", .help = "the figure inside the middle circle of a black square"}},
        .arguments = {{.name = "SIZE", .help = sizes}, {.name = "OUT", .help = "the picture written"}},
    };
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    CommandReading reading = readCommandLine(iconTable(), argc, argv);
    if (!reading.run) return endReading(reading);
    std::string kind = reading.line.argument(0), out = reading.line.argument(1), bytes;
    bool maskable = reading.line.has("--maskable");
    if (kind == "ico" && !maskable) return writeIcon(encodeIco(bytes), out.c_str(), bytes);
    if (kind == "ico") return refuseCommandLine(iconTable(), "--maskable takes a SIZE, not ico");
    if (!isIconSize(kind)) return refuseCommandLine(iconTable(), "the SIZE needs a value of " + sizeList() + " or ico");
    int size = std::stoi(kind);
    return writeIcon(encodeRgbaPng(size, size, iconPixels(size, maskable), bytes), out.c_str(), bytes);
}
