// Draws the end-of-game boxes over the last picture of the board.
#include "game/end_of_game.h"

#include "screen/font_text.h"
#include "screen/graphics.h"

void drawGameLostBox() {
    drawBevelBox(268, 216, 370, 246, PANEL_BOX);
    drawFontText("YOU LOOSE!", 29.5f, 36, WARNING_COLOURS);
}

void drawGameWonBox() {
    drawBevelBox(260, 216, 362, 246, PANEL_BOX);
    drawFontText("YOU WIN!", 29.5f, 36, HIGHLIGHT_COLOURS);
}
