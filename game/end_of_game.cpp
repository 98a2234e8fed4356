// Draws the end-of-game boxes and hands the score on towards the high-score table.
#include "game/end_of_game.h"

#include "screen/font_text.h"
#include "screen/graphics.h"
#include "shell/keys.h"

MenuWayIn endGameLost(Program& program) {
    drawBevelBox(268, 216, 370, 246, 0, 15, 8);
    drawFontText("YOU LOOSE!", 29.5f, 36, 14, 12, 4);
    return offerHighScore(program);
}

MenuWayIn endGameWon(Program& program) {
    drawBevelBox(260, 216, 362, 246, 0, 15, 8);
    drawFontText("YOU WIN!", 29.5f, 36, 14, 10, 2);
    return offerHighScore(program);
}

MenuWayIn offerHighScore(Program& program) {
    (void)program;
    discardPendingKeys();
    waitForKey();
    return WAY_IN_FULL_MENU;
}
