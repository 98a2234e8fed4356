// The information screen: twelve tiles with their captions below the banner, until a key.
#include "info/information_screen.h"

#include "kit/keys.h"
#include "kit/tile_kinds.h"
#include "platform/platform.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/tiles.h"

namespace {

// The legend's two columns of six lines: where a line's tile and caption stand.
constexpr float FIRST_TILE_X = 150, FIRST_TILE_Y = 151, TILE_COLUMN_STEP = 200, TILE_LINE_STEP = 48;
constexpr float FIRST_CAPTION_ROW = 21.5f, FIRST_CAPTION_COLUMN = 25, CAPTION_COLUMN_STEP = 25, CAPTION_LINE_STEP = 6;

void drawLegendLine(const TileKind& kind) {
    float column = static_cast<float>(kind.legendPlace.column), line = static_cast<float>(kind.legendPlace.line);
    drawTile(FIRST_TILE_X + TILE_COLUMN_STEP * column, FIRST_TILE_Y + TILE_LINE_STEP * line, kind.code);
    drawFontText(kind.legend, FIRST_CAPTION_ROW + CAPTION_LINE_STEP * line,
                 FIRST_CAPTION_COLUMN + CAPTION_COLUMN_STEP * column, LABEL_COLOURS);
}

constexpr int LEGEND_COLUMNS = 2, LEGEND_LINES = 6;

// The left column top to bottom, then the right.
void drawLegend() {
    for (int place = 0; place < LEGEND_COLUMNS * LEGEND_LINES; ++place) {
        for (const TileKind& kind : TILE_KINDS) {
            LegendPlace here = {place / LEGEND_LINES, place % LEGEND_LINES};
            if (kind.legend && kind.legendPlace.column == here.column && kind.legendPlace.line == here.line) {
                drawLegendLine(kind);
            }
        }
    }
}

}  // namespace

MenuWayIn showInformationScreen() {
    clearBelowBanner();
    platformScreenNamed("Information");
    drawLegend();
    waitForKey();
    return MenuWayIn::MENU_AREA;
}
