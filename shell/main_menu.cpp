// The main menu's items, markers and keys, and the loop that runs the modes.
#include "shell/main_menu.h"

#include <array>

#include "editor/level_editor.h"
#include "game/game_play.h"
#include "info/information_screen.h"
#include "kit/keys.h"
#include "platform/platform.h"
#include "replay/recorder.h"
#include "scores/high_score_offer.h"
#include "scores/high_score_screen.h"
#include "screen/font_text.h"
#include "screen/graphics.h"

namespace {

constexpr int MENU_ITEMS = 5;

// A game, recorded where the command line asked for it, then the offer of a place in the table for its money.
MenuWayIn runGame(Program& program) {
    GameInputs& inputs = program.shared.inputs;
    GameRecording recording = startRecording(program.record, program.board, inputs);
    GameResult result = playGame(program.board, program.game, inputs);
    finishRecording(recording, inputs, result, program.game);
    return offerHighScore(result.money, program.shared);
}

MenuWayIn runEditor(Program& program) {
    return runLevelEditor(program.board);
}

MenuWayIn runInformation(Program&) {
    return showInformationScreen();
}

MenuWayIn runHighScores(Program& program) {
    return showHighScoreScreen(HighScoreMode::VIEW, program.shared.playerName, program.game.money);
}

struct MenuItem {
    const char* caption;
    float row;
    float column;
    MenuWayIn (*run)(Program&);  // nullptr: "EXIT GAME" ends the program
};

const std::array<MenuItem, MENU_ITEMS> MENU = {{
    {"START GAME", 24, 34, runGame},
    {"LEVEL EDITOR", 30, 34, runEditor},
    {"INFORMATION", 36, 34, runInformation},
    {"HIGHSCORES", 42, 34, runHighScores},
    {"EXIT GAME", 48, 34, nullptr},
}};

// A marker's bevelled box colours.
constexpr ColourSet MARKER_NOT_SELECTED = {7, 15, 8};
constexpr ColourSet MARKER_SELECTED = {4, 12, 8};

void drawMarker(int item, ColourSet look) {
    float top = 176 + 48 * item;
    drawBevelBox(230, top, 250, top + 20, look);
}

void drawFullMenuTop() {
    clearScreen();
    drawBanner("KESTRANO", 1.13f, 1.13f);
}

void drawMenuArea() {
    clearBelowBanner();
    platformScreenNamed("Main menu");
    for (const MenuItem& item : MENU) drawFontText(item.caption, item.row, item.column, LABEL_COLOURS);
}

// Four grey markers, each followed by the red one of the selection, whose
// item the platform is told is the chosen one.
void drawMarkers(int selection) {
    for (int k = 0; k < MENU_ITEMS; ++k) {
        if (k == selection) continue;
        drawMarker(k, MARKER_NOT_SELECTED);
        drawMarker(selection, MARKER_SELECTED);
    }
    platformTextChosen(MENU[selection].caption);
}

// Moves the mark with Up and Down until Enter; gives the item to run.
int chooseItem(int& selection) {
    for (;;) {
        drawMarkers(selection);
        std::string key = waitForKey();
        if (key == KEY_UP) {
            selection = (selection + MENU_ITEMS - 1) % MENU_ITEMS;
        } else if (key == KEY_DOWN) {
            selection = (selection + 1) % MENU_ITEMS;
        } else if (key == KEY_ENTER) {
            return selection;
        }
    }
}

}  // namespace

void drawMenuScreen(int selection) {
    drawFullMenuTop();
    drawMenuArea();
    drawMarkers(selection);
}

void runMainMenu(Program& program) {
    MenuWayIn wayIn = MenuWayIn::FULL_MENU;
    for (;;) {
        if (wayIn == MenuWayIn::FULL_MENU) drawFullMenuTop();
        drawMenuArea();
        const MenuItem& item = MENU[chooseItem(program.shared.menuSelection)];
        if (!item.run) {
            enterTextMode();
            return;
        }
        wayIn = item.run(program);
    }
}
