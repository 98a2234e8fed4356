// Draws the end-of-game boxes over the last picture of the board.
#include "game/end_of_game.h"

#include "screen/font_text.h"
#include "screen/graphics.h"

void drawGameLostBox() {
    drawBevelBox(268, 216, 370, 246, 0, 15, 8);
    drawFontText("YOU LOOSE!", 29.5f, 36, 14, 12, 4);
}

void drawGameWonBox() {
    drawBevelBox(260, 216, 362, 246, 0, 15, 8);
    drawFontText("YOU WIN!", 29.5f, 36, 14, 10, 2);
}
