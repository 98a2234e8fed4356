// The information screen: twelve tiles with their captions below the banner, until a key.
#include "info/information_screen.h"

#include <array>

#include "game/tile_codes.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/tiles.h"
#include "kit/keys.h"

namespace {

struct LegendRow {
    TileCode code;
    float tileX, tileY;
    const char* caption;
    float captionRow, captionColumn;
};

constexpr std::array<LegendRow, 12> LEGEND = {{
    {TILE_PLAYER, 150, 151, "PLAYER", 21.5f, 25},
    {TILE_LIFE_MINUS, 150, 199, "- 1 LIFE", 27.5f, 25},
    {TILE_LIFE_PLUS, 150, 247, "+ 1 LIFE", 33.5f, 25},
    {TILE_MONEY_10, 150, 295, "+ 10 MONEY", 39.5f, 25},
    {TILE_MONEY_100, 150, 343, "+ 100 MONEY", 45.5f, 25},
    {TILE_MONEY_1000, 150, 391, "+ 1000 MONEY", 51.5f, 25},
    {TILE_WALL, 350, 151, "WALL", 21.5f, 50},
    {TILE_WATER, 350, 199, "WATER (-1 SWIM)", 27.5f, 50},
    {TILE_EXIT, 350, 247, "EXIT (NEXT LEVEL)", 33.5f, 50},
    {TILE_SWIM_PLUS, 350, 295, "+ 1 SWIM", 39.5f, 50},
    {TILE_MYSTERY_LIFE_PLUS, 350, 343, "+ OR - 1 LIFE", 45.5f, 50},
    {TILE_UNDERGROUND, 350, 391, "UNDERGROUND WAY", 51.5f, 50},
}};

void drawLegend() {
    for (const LegendRow& row : LEGEND) {
        drawTile(row.tileX, row.tileY, row.code);
        drawFontText(row.caption, row.captionRow, row.captionColumn, 15, 11, 3);
    }
}

}  // namespace

MenuWayIn showInformationScreen() {
    drawBevelBox(0, 100, 639, 479, 0, 0, 0);
    drawLegend();
    waitForKey();
    return WAY_IN_MENU_AREA;
}
