// The end of a game after its box: the fresh key, the test against place 40, the name prompt and the table.
#include "scores/high_score_offer.h"

#include "kit/keys.h"
#include "platform/platform.h"
#include "scores/high_score_file.h"
#include "scores/high_score_screen.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/text_field.h"

namespace {

constexpr int NAME_MAX_LENGTH = 23;

void askForName(std::string& name) {
    drawBevelBox(121, 258, 517, 288, PANEL_BOX);
    drawFontText("YOU HAVE REACHED A NEW HIGHSCORE!!!", 34, 23.5f, WARNING_COLOURS);
    drawFontText("PLEASE ENTER YOUR NAME:", 35.5f, 17, HIGHLIGHT_COLOURS);
    platformTextFieldNamed("Your name for the high-score table");
    enterText(NAME_MAX_LENGTH, 35.5f, 41, name);
    if (name.find_first_not_of(' ') == std::string::npos) name = "Noname";
}

}  // namespace

MenuWayIn offerHighScore(float money, SharedState& shared) {
    discardPendingKeys();
    waitForKey();
    if (!qualifiesForHighScore(money)) return MenuWayIn::FULL_MENU;
    askForName(shared.playerName);
    clearScreen();
    drawBanner("KESTRANO", 1.13f, 1.13f);
    return showHighScoreScreen(HighScoreMode::INSERT, shared.playerName, money);
}
